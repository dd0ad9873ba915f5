# Read by cpack before it builds the packages: without SOURCE_DATE_EPOCH in
# the environment, the release's changelog date stands in, so that two builds
# of one release give the same bytes.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} ${CPACK_LUMO_RELEASE_EPOCH})
endif()
# Each package's description begins with its own synopsis; CPack would put
# the project's one-line description above both.
unset(CPACK_PACKAGE_DESCRIPTION_SUMMARY)
