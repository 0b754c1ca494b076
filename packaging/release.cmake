# The release, written in one place, debian/changelog: its latest entry's upstream version is the
# program's, and the date of the entry that brought that version is the release's. An epoch, a
# Debian revision, a binNMU's +b1, an NMU's +nmu1 or a stable update's +deb13u1 belong to the
# package, and so do the dates of the entries that add them. dpkg reads the entries; where dpkg is
# missing, their first lines give the versions and their last lines the dates.
#
# Sets PITARO_VERSION (dotted numbers, as project() takes them) and PITARO_RELEASE_DATE (YYYY-MM-DD).
set(changelog ${CMAKE_CURRENT_LIST_DIR}/../debian/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})

# The upstream part of a Debian version: dotted numbers after any epoch, before anything else.
function(pitaro_upstream_version version out)
  if(version MATCHES "^([0-9]+:)?([0-9]+(\\.[0-9]+)*)")
    set(${out} "${CMAKE_MATCH_2}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# Every entry's version and date, newest first, into the lists 'versions' and 'dates' (YYYY-MM-DD).
find_program(DPKG_PARSECHANGELOG dpkg-parsechangelog)
set(versions "")
set(dates "")
if(DPKG_PARSECHANGELOG)
  execute_process(COMMAND ${DPKG_PARSECHANGELOG} -l ${changelog} --all --format rfc822
                  OUTPUT_VARIABLE entries COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "(^|\n)(Version|Timestamp): [^\n]*" fields "${entries}")
  set(environment_date "$ENV{SOURCE_DATE_EPOCH}")
  foreach(field ${fields})
    string(STRIP "${field}" field)
    if(field MATCHES "^Version: (.*)")
      list(APPEND versions "${CMAKE_MATCH_1}")
    elseif(field MATCHES "^Timestamp: (.*)")
      set(ENV{SOURCE_DATE_EPOCH} "${CMAKE_MATCH_1}")
      string(TIMESTAMP date "%Y-%m-%d" UTC)
      list(APPEND dates "${date}")
    endif()
  endforeach()
  if(environment_date STREQUAL "")
    unset(ENV{SOURCE_DATE_EPOCH})
  else()
    set(ENV{SOURCE_DATE_EPOCH} "${environment_date}")
  endif()
else()
  message(STATUS "dpkg-parsechangelog not found: the release is read from debian/changelog's own lines")
  file(STRINGS ${changelog} headings ENCODING UTF-8 REGEX "^[a-z0-9][^ ]* \\(")
  file(STRINGS ${changelog} trailers ENCODING UTF-8 REGEX "^ -- ")
  foreach(heading ${headings})
    string(REGEX MATCH "\\(([^)]+)\\)" found "${heading}")
    list(APPEND versions "${CMAKE_MATCH_1}")
  endforeach()
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  foreach(trailer ${trailers})
    string(REGEX MATCH "([0-9][0-9]?) (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) ([0-9][0-9][0-9][0-9])" found
           "${trailer}")
    list(FIND months "${CMAKE_MATCH_2}" month)
    # The hundreds give the leading zeros.
    math(EXPR month "${month} + 101")
    math(EXPR day "${CMAKE_MATCH_1} + 100")
    string(SUBSTRING ${month} 1 2 month)
    string(SUBSTRING ${day} 1 2 day)
    list(APPEND dates "${CMAKE_MATCH_3}-${month}-${day}")
  endforeach()
endif()

list(GET versions 0 latest)
pitaro_upstream_version("${latest}" PITARO_VERSION)
if(PITARO_VERSION STREQUAL "")
  message(FATAL_ERROR "debian/changelog's version ${latest} has no upstream version of dotted numbers")
endif()
# The oldest of the newest entries that share the latest upstream version brought it.
list(LENGTH versions count)
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
  list(GET versions ${index} version)
  pitaro_upstream_version("${version}" upstream)
  if(NOT upstream STREQUAL PITARO_VERSION)
    break()
  endif()
  list(GET dates ${index} PITARO_RELEASE_DATE)
endforeach()
