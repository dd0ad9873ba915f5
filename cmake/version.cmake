# The version lives in the public header, where callers can test it. Both
# builds, the program's and the WebAssembly one, read it here, before their
# project() call, into LUMO_VERSION ("MAJOR.MINOR.PATCH").
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../include/lumo/lumo.h LUMO_VERSION_LINES
  REGEX "^#define LUMO_VERSION_(MAJOR|MINOR|PATCH) ")
string(REGEX REPLACE "[^;]*MAJOR ([0-9]+);[^;]*MINOR ([0-9]+);[^;]*PATCH ([0-9]+)" "\\1.\\2.\\3"
  LUMO_VERSION "${LUMO_VERSION_LINES}")
if(NOT LUMO_VERSION MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+$")
  message(FATAL_ERROR "include/lumo/lumo.h defines no LUMO_VERSION_MAJOR, _MINOR and _PATCH")
endif()
