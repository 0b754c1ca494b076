# The release read from debian/changelog whatever entries follow the one that brought its upstream
# version: binNMUs, NMUs, Debian revisions, stable updates and an epoch, dated later as dch writes
# them, leave the version and the date as they were, with dpkg and without it; a new upstream
# version brings its own date.
#
# cmake -DSOURCE=<the source tree> -DWORK=<an empty folder> -P release_versions.cmake
set(probe ${WORK}/probe)
file(MAKE_DIRECTORY ${probe}/packaging ${probe}/debian)
file(COPY ${SOURCE}/packaging/release.cmake DESTINATION ${probe}/packaging)
file(WRITE ${probe}/CMakeLists.txt [[
cmake_minimum_required(VERSION 3.25)
include(packaging/release.cmake)
project(probe VERSION ${PITARO_VERSION} LANGUAGES NONE)
message(STATUS "probe: release ${PROJECT_VERSION} of ${PITARO_RELEASE_DATE}")
]])
# Where no program can be found, as on a system without dpkg, but the build tool, given beforehand.
find_program(make_program NAMES make gmake REQUIRED)
file(WRITE ${WORK}/without-dpkg.cmake "set(CMAKE_IGNORE_PATH /usr/bin /bin /usr/local/bin /usr/sbin /sbin CACHE STRING \"\")
set(CMAKE_MAKE_PROGRAM ${make_program} CACHE FILEPATH \"\")\n")

# One changelog entry as dch writes it: "version|date", the date as the trailer has it.
function(entry line out)
  string(REPLACE "|" ";" parts "${line}")
  list(GET parts 0 version)
  list(GET parts 1 date)
  set(fields "urgency=medium")
  set(change "New release.")
  if(version MATCHES "\\+b[0-9]+$")
    set(fields "urgency=medium, binary-only=yes")
    set(change "Binary-only non-maintainer upload for amd64; no source changes.")
  elseif(version MATCHES "\\+nmu[0-9]+$")
    set(change "Non-maintainer upload.")
  endif()
  set(${out} "pitaro (${version}) unstable; ${fields}\n\n  * ${change}\n\n -- A Developer <a@example.org>  ${date} +0000\n\n"
      PARENT_SCOPE)
endfunction()

set(released "2.3|Mon, 02 Mar 2026 10:00:00")
set(later "Tue, 17 Nov 2026 08:30:00")
set(latest "Wed, 16 Dec 2026 23:59:59")
# Each case: the entries newest first, separated by "&", then "=>" and the release they give.
set(cases
  "${released} => 2.3 of 2026-03-02"
  "2.3+b1|${later} & ${released} => 2.3 of 2026-03-02"
  "2.3+nmu1|${later} & ${released} => 2.3 of 2026-03-02"
  "2.3+deb13u1|${later} & ${released} => 2.3 of 2026-03-02"
  "2.3-2|${later} & 2.3-1|Mon, 02 Mar 2026 10:00:00 => 2.3 of 2026-03-02"
  "1:2.3-1|${later} & ${released} => 2.3 of 2026-03-02"
  "2.3+nmu1+b1|${latest} & 2.3+nmu1|${later} & ${released} => 2.3 of 2026-03-02"
  "2.4|${later} & ${released} => 2.4 of 2026-11-17"
  "2.4+b1|${latest} & 2.4|${later} & ${released} => 2.4 of 2026-11-17"
  "3.0.1-1|${latest} & 2.3+b1|${later} & ${released} => 3.0.1 of 2026-12-16")
foreach(case ${cases})
  string(REGEX MATCH "^(.*) => (.*)$" found "${case}")
  set(expected "probe: release ${CMAKE_MATCH_2}")
  string(REPLACE " & " ";" entries "${CMAKE_MATCH_1}")
  set(changelog "")
  foreach(line ${entries})
    entry("${line}" text)
    string(APPEND changelog "${text}")
  endforeach()
  file(WRITE ${probe}/debian/changelog "${changelog}")
  foreach(dpkg with without)
    file(REMOVE_RECURSE ${probe}/build)
    set(options "")
    if(dpkg STREQUAL "without")
      set(options -C ${WORK}/without-dpkg.cmake)
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -G "Unix Makefiles" -S ${probe} -B ${probe}/build ${options}
                    OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE failed)
    string(REGEX MATCH "probe: release [^\n]*" release "${said}")
    if(failed OR NOT release)
      message(FATAL_ERROR "the changelog ${entries} does not configure ${dpkg} dpkg:\n${said}")
    endif()
    if(dpkg STREQUAL "without" AND NOT said MATCHES "dpkg-parsechangelog not found")
      message(FATAL_ERROR "dpkg-parsechangelog was found where it was hidden:\n${said}")
    endif()
    if(NOT release STREQUAL expected)
      message(FATAL_ERROR "the changelog ${entries} ${dpkg} dpkg gives ${release}, not ${expected}")
    endif()
    message(STATUS "${entries} ${dpkg} dpkg: ${release}")
  endforeach()
endforeach()
