# ピタロ as an installed desktop game: the program, its desktop entry, icons, AppStream metadata,
# manual page and Debian documentation, and CPack's Debian package of all of it.

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(GZIP gzip REQUIRED)

# The icon is drawn once, as a vector; every bitmap size is made from it here.
set(icon_source ${CMAKE_CURRENT_SOURCE_DIR}/packaging/pitaro.svg)
set(icon_sizes 16 24 32 48 64 128 256)
set(icon_pngs "")
set(large_icon_pngs "")
foreach(size IN LISTS icon_sizes)
  set(png ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}/pitaro.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}
    COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${icon_source}
    DEPENDS ${icon_source} VERBATIM)
  list(APPEND icon_pngs ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  if(size GREATER 32)
    list(APPEND large_icon_pngs ${png})
  endif()
endforeach()
install(FILES ${icon_source} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The window offers the sizes above its own 32-pixel icon, compiled in as pixels ready to show.
add_executable(pitaro_embed_icons packaging/embed_icons.cpp)
target_link_libraries(pitaro_embed_icons PRIVATE Qt6::Gui)
set(icons_source ${CMAKE_CURRENT_BINARY_DIR}/large_icons.cpp)
add_custom_command(OUTPUT ${icons_source}
  COMMAND pitaro_embed_icons ${icons_source} ${large_icon_pngs}
  DEPENDS pitaro_embed_icons ${large_icon_pngs} VERBATIM)
target_sources(pitaro_form PRIVATE ${icons_source})
add_custom_target(pitaro_icons ALL DEPENDS ${icon_pngs})

set(PITARO_MAINTAINER "ピタロ developers <pitaro@example.org>" CACHE STRING "Maintainer named in the Debian package")
set(CPACK_PACKAGE_CONTACT "${PITARO_MAINTAINER}")

configure_file(packaging/pitaro.metainfo.xml ${CMAKE_CURRENT_BINARY_DIR}/pitaro.metainfo.xml @ONLY)
configure_file(packaging/changelog.in ${CMAKE_CURRENT_BINARY_DIR}/changelog @ONLY)
# -n keeps the name and time out of the archive, so that the same sources make the same package.
function(gzip_for_package source output)
  add_custom_command(OUTPUT ${output} COMMAND ${GZIP} -9nc ${source} > ${output} DEPENDS ${source})
endfunction()
gzip_for_package(${CMAKE_CURRENT_BINARY_DIR}/changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
gzip_for_package(${CMAKE_CURRENT_SOURCE_DIR}/packaging/pitaro.6 ${CMAKE_CURRENT_BINARY_DIR}/pitaro.6.gz)
add_custom_target(pitaro_documents ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz ${CMAKE_CURRENT_BINARY_DIR}/pitaro.6.gz)

install(TARGETS pitaro RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES packaging/pitaro.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/pitaro.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/pitaro.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES packaging/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pitaro)
set(CPACK_PACKAGE_VENDOR "ピタロ developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "disc-flipping board game against the computer")
set(CPACK_PACKAGE_DESCRIPTION "ピタロ plays the disc-flipping board game on an 8x8 board, one player
against the computer, in one small window with Japanese texts. A disc
placed so that it brackets a line of the opponent's discs turns that line
over. The computer answers about a second after each move.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Without a font for Japanese every text of the window is empty boxes.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic | fonts-noto-cjk | fonts-vlgothic")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/packaging/stage_package.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/packaging/finish_package.cmake)
set(CPACK_PITARO_STRIP ${CMAKE_STRIP})
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
                  OUTPUT_VARIABLE PITARO_COMMIT_TIME OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
if(NOT PITARO_COMMIT_TIME)
  # Outside a git checkout: the release date in the AppStream metadata, 2026-12-16.
  set(PITARO_COMMIT_TIME 1797379200)
endif()
configure_file(packaging/package_config.cmake.in ${CMAKE_CURRENT_BINARY_DIR}/package_config.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/package_config.cmake)
include(CPack)
