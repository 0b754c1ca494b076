# Run by CPack on each Debian package it made. The modes in the headers of the package's archive
# members come from the umask it was made under; they become those that dpkg-deb writes, 100644, so
# that the same sources make the same package under any umask.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  set(mode "${CPACK_TEMPORARY_DIRECTORY}/archive-member-mode")
  file(WRITE "${mode}" "100644  ")
  file(SIZE "${package}" length)
  set(header 8)  # after the archive's magic, "!<arch>\n"
  while(header LESS length)
    math(EXPR size_at "${header} + 48")
    file(READ "${package}" size OFFSET ${size_at} LIMIT 10)
    string(STRIP "${size}" size)
    math(EXPR mode_at "${header} + 40")
    execute_process(COMMAND dd "of=${package}" bs=1 seek=${mode_at} conv=notrunc status=none
                    INPUT_FILE "${mode}" COMMAND_ERROR_IS_FATAL ANY)
    # Each member's data is padded to an even length.
    math(EXPR header "${header} + 60 + ${size} + ${size} % 2")
  endwhile()
  file(REMOVE "${mode}")
endforeach()
