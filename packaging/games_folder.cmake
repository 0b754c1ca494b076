# Run by CPack before it makes the Debian package: Debian keeps games apart from other programs, in
# /usr/games, where a plain install puts the program in bin/.
file(MAKE_DIRECTORY "${CPACK_TEMPORARY_DIRECTORY}/usr/games")
file(RENAME "${CPACK_TEMPORARY_DIRECTORY}/usr/bin/pitaro" "${CPACK_TEMPORARY_DIRECTORY}/usr/games/pitaro")
file(REMOVE_RECURSE "${CPACK_TEMPORARY_DIRECTORY}/usr/bin")
