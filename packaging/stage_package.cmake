# Run by CPack on the staged files before it makes the Debian package.

set(staged "${CPACK_TEMPORARY_DIRECTORY}")

# Debian keeps games apart from other programs, in /usr/games, where a plain install puts the
# program in bin/.
file(MAKE_DIRECTORY "${staged}/usr/games")
file(RENAME "${staged}/usr/bin/pitaro" "${staged}/usr/games/pitaro")
file(REMOVE_RECURSE "${staged}/usr/bin")

# Debian strips more than CPack does: the compiler's notes serve no one at run time.
execute_process(COMMAND "${CPACK_PITARO_STRIP}" --remove-section=.comment --remove-section=.note
                        "${staged}/usr/games/pitaro" COMMAND_ERROR_IS_FATAL ANY)

# Modes fixed whatever the umask the files were made under.
file(GLOB_RECURSE entries LIST_DIRECTORIES true "${staged}/*")
foreach(entry IN LISTS entries)
  if(IS_DIRECTORY "${entry}" OR entry STREQUAL "${staged}/usr/games/pitaro")
    file(CHMOD "${entry}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                      WORLD_READ WORLD_EXECUTE)
  else()
    file(CHMOD "${entry}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endif()
endforeach()
