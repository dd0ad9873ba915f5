# Run by cpack on the staged tree of each package before it packs it: the
# finishing steps Debian's own tools would take (dh_compress, dh_strip,
# dh_installdocs, dh_lintian, dh_fixperms), and file times fixed to the
# release so that the packages are reproducible.
set(LUMO_SOURCE ${CPACK_LUMO_SOURCE_DIR}/packaging)
set(LUMO_EPOCH $ENV{SOURCE_DATE_EPOCH})

foreach(component package IN ZIP_LISTS CPACK_LUMO_COMPONENTS CPACK_LUMO_PACKAGES)
  set(root ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/${component})
  if(NOT IS_DIRECTORY ${root})
    continue()
  endif()

  # Manual pages compressed as gzip -9n does: best, without name or time.
  file(GLOB pages ${root}/usr/share/man/man*/*)
  foreach(page ${pages})
    if(NOT page MATCHES "\\.gz$")
      execute_process(COMMAND gzip -9nf ${page} COMMAND_ERROR_IS_FATAL ANY)
    endif()
  endforeach()

  # Static archives without debugging data, comments or notes, and with
  # member headers free of times and owners.
  file(GLOB_RECURSE archives ${root}/usr/lib/*.a)
  foreach(archive ${archives})
    execute_process(COMMAND ${CPACK_LUMO_STRIP} --strip-debug --remove-section=.comment
      --remove-section=.note --enable-deterministic-archives ${archive}
      COMMAND_ERROR_IS_FATAL ANY)
  endforeach()

  # Programs without the compiler's comment and notes, as dh_strip leaves them.
  file(GLOB programs ${root}/usr/bin/*)
  foreach(program ${programs})
    execute_process(COMMAND ${CPACK_LUMO_STRIP} --remove-section=.comment
      --remove-section=.note ${program} COMMAND_ERROR_IS_FATAL ANY)
  endforeach()

  set(doc ${root}/usr/share/doc/${package})
  file(MAKE_DIRECTORY ${doc})
  file(COPY_FILE ${LUMO_SOURCE}/copyright ${doc}/copyright)
  execute_process(COMMAND gzip -9nc ${LUMO_SOURCE}/changelog OUTPUT_FILE ${doc}/changelog.gz
    COMMAND_ERROR_IS_FATAL ANY)
  if(EXISTS ${LUMO_SOURCE}/lintian/${package})
    set(overrides ${root}/usr/share/lintian/overrides)
    file(MAKE_DIRECTORY ${overrides})
    file(COPY_FILE ${LUMO_SOURCE}/lintian/${package} ${overrides}/${package})
  endif()

  # Modes as Debian wants them, whatever the umask of the build: programs
  # 0755, every other file 0644, folders 0755; all times the release's.
  execute_process(COMMAND chmod -R u=rwX,go=rX ${root} COMMAND_ERROR_IS_FATAL ANY)
  foreach(program ${programs})
    execute_process(COMMAND chmod 0755 ${program} COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
  execute_process(COMMAND find ${root} -exec touch -h -d @${LUMO_EPOCH} {} +
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
