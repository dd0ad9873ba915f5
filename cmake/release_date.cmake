# The release's date and version from the newest entry of packaging/changelog
# (Debian changelog format): LUMO_RELEASE_DATE as YYYY-MM-DD for the manual
# pages, LUMO_RELEASE_EPOCH (seconds) for the file times of the packages.
set(LUMO_CHANGELOG ${CMAKE_SOURCE_DIR}/packaging/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${LUMO_CHANGELOG})
file(STRINGS ${LUMO_CHANGELOG} LUMO_CHANGELOG_HEADS REGEX "^lumo \\(" LIMIT_COUNT 1)
file(STRINGS ${LUMO_CHANGELOG} LUMO_CHANGELOG_TRAILERS REGEX "^ -- " LIMIT_COUNT 1)
string(REGEX MATCH "^lumo \\(([^)]+)\\)" _ "${LUMO_CHANGELOG_HEADS}")
set(LUMO_CHANGELOG_VERSION "${CMAKE_MATCH_1}")
if(NOT LUMO_CHANGELOG_VERSION STREQUAL PROJECT_VERSION)
  message(WARNING "The newest entry of packaging/changelog is for ${LUMO_CHANGELOG_VERSION}, "
    "but include/lumo/lumo.h says ${PROJECT_VERSION}: add an entry for the release.")
endif()
# " -- Name <address>  Sun, 13 Dec 2026 12:00:00 +0000"
if(NOT LUMO_CHANGELOG_TRAILERS MATCHES
    ", ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ([0-9:]+) \\+0000$")
  message(FATAL_ERROR "packaging/changelog: no dated trailer line in UTC in the newest entry")
endif()
math(EXPR LUMO_RELEASE_DAY "${CMAKE_MATCH_1}")
set(LUMO_RELEASE_YEAR ${CMAKE_MATCH_3})
set(LUMO_RELEASE_TIME ${CMAKE_MATCH_4})
set(LUMO_MONTHS Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND LUMO_MONTHS ${CMAKE_MATCH_2} LUMO_RELEASE_MONTH)
math(EXPR LUMO_RELEASE_MONTH "${LUMO_RELEASE_MONTH} + 1")

# Seconds since 1970 of that UTC time: days from the civil date (March-based
# years, so that the leap day comes last), then the time of day.
set(LUMO_Y ${LUMO_RELEASE_YEAR})
if(LUMO_RELEASE_MONTH LESS_EQUAL 2)
  math(EXPR LUMO_Y "${LUMO_Y} - 1")
endif()
math(EXPR LUMO_ERA "${LUMO_Y} / 400")
math(EXPR LUMO_YOE "${LUMO_Y} - ${LUMO_ERA} * 400")
math(EXPR LUMO_MP "(${LUMO_RELEASE_MONTH} + 9) % 12")
math(EXPR LUMO_DOY "(153 * ${LUMO_MP} + 2) / 5 + ${LUMO_RELEASE_DAY} - 1")
math(EXPR LUMO_DOE "${LUMO_YOE} * 365 + ${LUMO_YOE} / 4 - ${LUMO_YOE} / 100 + ${LUMO_DOY}")
math(EXPR LUMO_DAYS "${LUMO_ERA} * 146097 + ${LUMO_DOE} - 719468")
string(REGEX REPLACE "^0*([0-9])" "\\1" LUMO_HMS "${LUMO_RELEASE_TIME}")
string(REGEX REPLACE ":0*([0-9])" ";\\1" LUMO_HMS "${LUMO_HMS}")
list(GET LUMO_HMS 0 LUMO_H)
list(GET LUMO_HMS 1 LUMO_M)
list(GET LUMO_HMS 2 LUMO_S)
math(EXPR LUMO_RELEASE_EPOCH
  "${LUMO_DAYS} * 86400 + ${LUMO_H} * 3600 + ${LUMO_M} * 60 + ${LUMO_S}")

foreach(part DAY MONTH)
  if(LUMO_RELEASE_${part} LESS 10)
    set(LUMO_RELEASE_${part} 0${LUMO_RELEASE_${part}})
  endif()
endforeach()
set(LUMO_RELEASE_DATE ${LUMO_RELEASE_YEAR}-${LUMO_RELEASE_MONTH}-${LUMO_RELEASE_DAY})
