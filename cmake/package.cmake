# Debian packages, built with cpack -G DEB from an existing build tree:
#   lumo      the program, its manual page and completions
#   lumo-dev  the static library, its header, CMake and pkg-config files,
#             and the manual page lumo(3)
#   lumo-serve  the HTTP server, its manual page and systemd unit
# Both carry the machine-readable copyright and the changelog; the program's
# package also its lintian overrides. packaging/deb_stage.cmake finishes the
# staged trees (compressed manual pages, stripped archive, fixed file times)
# and packaging/cpack_project.cmake makes the packages reproducible.
set(LUMO_HOMEPAGE "https://lumo.example.org/" CACHE STRING "Homepage field of the packages")
set(LUMO_MAINTAINER "The lumo developers <lumo-devel@lists.example.org>" CACHE STRING
  "Maintainer field of the packages")

set(CPACK_PACKAGE_NAME lumo)
set(CPACK_PACKAGE_VENDOR "The lumo developers")
set(CPACK_PACKAGE_CONTACT "${LUMO_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${LUMO_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${LUMO_HOMEPAGE}")
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL Runtime Development)
if(LUMO_SERVE)
  list(APPEND CPACK_COMPONENTS_ALL Serve)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/packaging/deb_stage.cmake)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/packaging/cpack_project.cmake)
# Read by the two scripts above (CPack hands them every CPACK_ variable).
set(CPACK_LUMO_SOURCE_DIR ${CMAKE_SOURCE_DIR})
set(CPACK_LUMO_RELEASE_EPOCH ${LUMO_RELEASE_EPOCH})
set(CPACK_LUMO_STRIP ${CMAKE_STRIP})
set(CPACK_LUMO_COMPONENTS ${CPACK_COMPONENTS_ALL})
set(CPACK_LUMO_PACKAGES lumo lumo-dev lumo-serve)

# lumo_app is linked statically: Debian names the source packages whose code
# it holds, with their versions, in Built-Using (for their licences) and
# Static-Built-Using. CPack has no field for them, so they follow the Source
# field on lines of their own.
# The Debian source package, with its version, that owns the file at `path`,
# in `out`; empty when no package owns it.
function(lumo_source_package path out)
  file(REAL_PATH ${path} path)
  execute_process(COMMAND ${LUMO_DPKG_QUERY} -S ${path}
    OUTPUT_VARIABLE owner RESULT_VARIABLE failed OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  set(source "")
  if(NOT failed)
    string(REGEX REPLACE ":.*" "" owner "${owner}")
    execute_process(COMMAND ${LUMO_DPKG_QUERY} -W
      "-f=\${source:Package} (= \${source:Version})" ${owner}
      OUTPUT_VARIABLE source OUTPUT_STRIP_TRAILING_WHITESPACE)
  endif()
  set(${out} "${source}" PARENT_SCOPE)
endfunction()

set(LUMO_BUILT_USING "")
set(LUMO_SERVE_BUILT_USING "")
find_program(LUMO_DPKG_QUERY dpkg-query)
if(LUMO_STATIC AND LUMO_DPKG_QUERY)
  foreach(path libc.a libstdc++.a)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${path}
      OUTPUT_VARIABLE LUMO_STATIC_PATH OUTPUT_STRIP_TRAILING_WHITESPACE)
    lumo_source_package(${LUMO_STATIC_PATH} LUMO_SOURCE)
    if(NOT LUMO_SOURCE)
      message(WARNING "No Debian package owns ${LUMO_STATIC_PATH}: the package lumo will "
        "lack Built-Using.")
      continue()
    endif()
    list(APPEND LUMO_BUILT_USING "${LUMO_SOURCE}")
  endforeach()
  # lumo_serve also holds zlib, for its gzip answers.
  set(LUMO_SERVE_BUILT_USING ${LUMO_BUILT_USING})
  if(ZLIB_LIBRARIES)
    list(GET ZLIB_LIBRARIES 0 LUMO_ZLIB_PATH)
    lumo_source_package(${LUMO_ZLIB_PATH} LUMO_SOURCE)
    if(LUMO_SOURCE)
      list(APPEND LUMO_SERVE_BUILT_USING "${LUMO_SOURCE}")
    endif()
  endif()
endif()

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME lumo)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION text)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SHLIBDEPS ON)
if(LUMO_BUILT_USING)
  list(JOIN LUMO_BUILT_USING ", " LUMO_BUILT_USING)
  set(CPACK_DEBIAN_RUNTIME_PACKAGE_SOURCE
    "lumo\nBuilt-Using: ${LUMO_BUILT_USING}\nStatic-Built-Using: ${LUMO_BUILT_USING}")
endif()
# The first line is the synopsis. No semicolons or quotes: CPack reads them as
# list separators.
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION "search and display the King James Bible
lumo_app lists every verse of the King James Bible that holds all given
words and phrases, and displays passages for references such as
John 3:16-18,20. The whole text is built into the program. Includes the
manual page and completions for bash, zsh and fish.")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME lumo-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SOURCE lumo)
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION "C++ library with the King James Bible, its search and lookup
The library behind lumo_app, with the King James Bible built in, and
its header lumo/lumo.h: verse records, search hits and lookup passages as
values. Includes a CMake package (find_package(lumo)), a pkg-config file
and the manual page lumo(3).")
set(CPACK_DEBIAN_SERVE_PACKAGE_NAME lumo-serve)
set(CPACK_DEBIAN_SERVE_PACKAGE_SECTION net)
set(CPACK_DEBIAN_SERVE_PACKAGE_SHLIBDEPS ON)
if(LUMO_SERVE_BUILT_USING)
  list(JOIN LUMO_SERVE_BUILT_USING ", " LUMO_SERVE_BUILT_USING)
  set(CPACK_DEBIAN_SERVE_PACKAGE_SOURCE
    "lumo\nBuilt-Using: ${LUMO_SERVE_BUILT_USING}\nStatic-Built-Using: ${LUMO_SERVE_BUILT_USING}")
else()
  set(CPACK_DEBIAN_SERVE_PACKAGE_SOURCE lumo)
endif()
set(CPACK_DEBIAN_SERVE_DESCRIPTION "King James Bible as a self-hosted HTTP JSON API
lumo_serve answers HTTP requests for verses, passages, searches and
references of the King James Bible with JSON, from the text built into
the program. It keeps no state, runs offline and listens on the loopback
address by default. Includes the manual page and a systemd unit.")
include(CPack)
