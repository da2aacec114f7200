# Run by CPack on the staged files, before it packs them. The install made
# their folders through the builder's umask (0750 under umask 027) and does
# not change them after; a package must bring 0755 folders to every system,
# or /usr/share/metainfo, say, comes out unreadable to users.
file(GLOB_RECURSE folders LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(folder IN LISTS folders)
  if(IS_DIRECTORY "${folder}")
    file(CHMOD "${folder}" DIRECTORY_PERMISSIONS
      OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  endif()
endforeach()
