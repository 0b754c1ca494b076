# The release, written in one place, debian/changelog: its latest entry's version and date are the
# program's. Only the upstream part of the version is the program's: an epoch, a Debian revision, a
# binNMU's +b1, an NMU's +nmu1 or a stable update's +deb13u1 belong to the package. dpkg reads the
# entry; where dpkg is missing, the entry's first line gives the version and its last the date.
#
# Sets PITARO_VERSION (dotted numbers, as project() takes them) and PITARO_RELEASE_DATE (YYYY-MM-DD).
set(changelog ${CMAKE_CURRENT_LIST_DIR}/../debian/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})
find_program(DPKG_PARSECHANGELOG dpkg-parsechangelog)
if(DPKG_PARSECHANGELOG)
  foreach(field Version Timestamp)
    execute_process(COMMAND ${DPKG_PARSECHANGELOG} -l ${changelog} -S ${field}
                    OUTPUT_VARIABLE release_${field} OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
  set(environment_date "$ENV{SOURCE_DATE_EPOCH}")
  set(ENV{SOURCE_DATE_EPOCH} ${release_Timestamp})
  string(TIMESTAMP PITARO_RELEASE_DATE "%Y-%m-%d" UTC)
  if(environment_date STREQUAL "")
    unset(ENV{SOURCE_DATE_EPOCH})
  else()
    set(ENV{SOURCE_DATE_EPOCH} "${environment_date}")
  endif()
else()
  message(STATUS "dpkg-parsechangelog not found: the release is read from debian/changelog's first lines")
  file(STRINGS ${changelog} heading ENCODING UTF-8 LIMIT_COUNT 1 REGEX "^[a-z0-9][^ ]* \\(")
  file(STRINGS ${changelog} trailer ENCODING UTF-8 LIMIT_COUNT 1 REGEX "^ -- ")
  string(REGEX MATCH "\\(([^)]+)\\)" found "${heading}")
  set(release_Version "${CMAKE_MATCH_1}")
  string(REGEX MATCH "([0-9][0-9]?) (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) ([0-9][0-9][0-9][0-9])" found
         "${trailer}")
  set(day ${CMAKE_MATCH_1})
  set(year ${CMAKE_MATCH_3})
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(FIND months "${CMAKE_MATCH_2}" month)
  math(EXPR month "${month} + 101")
  math(EXPR day "${day} + 100")
  # The hundreds give the leading zeros.
  string(SUBSTRING ${month} 1 2 month)
  string(SUBSTRING ${day} 1 2 day)
  set(PITARO_RELEASE_DATE "${year}-${month}-${day}")
endif()
string(REGEX MATCH "^([0-9]+:)?([0-9]+(\\.[0-9]+)*)" found "${release_Version}")
if(NOT found)
  message(FATAL_ERROR "debian/changelog's version ${release_Version} has no upstream version of dotted numbers")
endif()
set(PITARO_VERSION "${CMAKE_MATCH_2}")
