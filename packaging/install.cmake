# ピタロ as an installed desktop game: the program, its desktop entry, icons, AppStream metadata and
# manual pages, in English and Japanese. The Debian package in debian/ installs these, and its documentation besides.

find_program(RSVG_CONVERT rsvg-convert REQUIRED)

# The icon is drawn once, as a vector; every bitmap size is made from it here.
set(icon_source ${CMAKE_CURRENT_SOURCE_DIR}/packaging/pitaro.svg)
set(icon_sizes 16 24 32 48 64 128 256)
set(icon_pngs "")
set(large_icon_pngs "")
# They lie in the build folder as in the icon theme they install into, so that the program run from
# the build folder finds them beside it as the installed one finds them in the theme.
foreach(size IN LISTS icon_sizes)
  set(png ${CMAKE_CURRENT_BINARY_DIR}/icons/hicolor/${size}x${size}/apps/pitaro.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icons/hicolor/${size}x${size}/apps
    COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${icon_source}
    DEPENDS ${icon_source} VERBATIM)
  list(APPEND icon_pngs ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${icon_source} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
add_custom_target(pitaro_icons ALL DEPENDS ${icon_pngs})
add_dependencies(pitaro pitaro_icons)

# The window offers the sizes above its own 32-pixel icon from the theme's files.
target_compile_definitions(pitaro_platform PRIVATE
  INSTALLED_ICON_THEME="${CMAKE_INSTALL_FULL_DATADIR}/icons/hicolor")

configure_file(packaging/pitaro.metainfo.xml ${CMAKE_CURRENT_BINARY_DIR}/pitaro.metainfo.xml @ONLY)
configure_file(packaging/pitaro.6 ${CMAKE_CURRENT_BINARY_DIR}/pitaro.6 @ONLY)
configure_file(packaging/ja/pitaro.6 ${CMAKE_CURRENT_BINARY_DIR}/ja/pitaro.6 @ONLY)

install(TARGETS pitaro RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES packaging/pitaro.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/pitaro.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/pitaro.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/ja/pitaro.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/ja/man6)
