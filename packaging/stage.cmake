# SPDX-License-Identifier: ISC
# cpack runs this before it packs the staging folder, and again once the
# .deb is written (CPACK_PACKAGE_FILES set). Before: it refuses what would
# give a wrong package, dates the members, adds the copyright and the
# changelog, and compresses the changelog and the manual page (gzip -9n, so
# that they do not change with the time). After: packaging/finish.
if(CPACK_PACKAGE_FILES)
  foreach(deb IN LISTS CPACK_PACKAGE_FILES)
    execute_process(COMMAND ${CPACK_RERER_FINISH} ${CPACK_TOPLEVEL_DIRECTORY}/finish ${deb} COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
  return()
endif()
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  message(FATAL_ERROR "cpack -G ${CPACK_GENERATOR}: RERER is packed as a Debian package alone (DEB)")
endif()
if(CPACK_TEMPORARY_DIRECTORY MATCHES "\\[")
  message(FATAL_ERROR "cannot pack in ${CPACK_TEMPORARY_DIRECTORY}: CPack reads its [ as a pattern, "
                      "and would pack no file; build in a folder whose path holds no [")
endif()
find_program(shlibdeps dpkg-shlibdeps NO_CMAKE_SYSTEM_PATH)  # PATH, as a shell looks
if(NOT shlibdeps)
  message(FATAL_ERROR "no dpkg-shlibdeps on PATH, which finds the libraries that the .deb depends on: install dpkg-dev")
endif()
if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")  # a builder's wins; CPack reads it as it packs
  set(ENV{SOURCE_DATE_EPOCH} ${CPACK_RERER_SOURCE_DATE_EPOCH})
endif()
set(root ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
file(COPY ${CPACK_RERER_DOCS} DESTINATION ${root}/share/doc/${CPACK_PACKAGE_NAME}
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
# Every staged folder 0755: cpack and file(COPY) make theirs with the umask's mode.
execute_process(COMMAND find ${root} -type d -exec chmod 0755 {} + COMMAND_ERROR_IS_FATAL ANY)
list(TRANSFORM CPACK_RERER_GZIP PREPEND ${root}/)
execute_process(COMMAND gzip -9n ${CPACK_RERER_GZIP} COMMAND_ERROR_IS_FATAL ANY)
