# SPDX-License-Identifier: ISC
# cpack runs this before it packs the staging folder, and again once the
# .deb is written (CPACK_PACKAGE_FILES set). Before: it refuses what would
# give a wrong package, dates the members, adds the copyright and the
# changelog, and compresses the changelog and the manual page (gzip -9n, so
# that they do not change with the time). After: packaging/finish.
if(CPACK_PACKAGE_FILES)
  execute_process(COMMAND ${CPACK_RERER_FINISH} ${CPACK_PACKAGE_FILES} ${CPACK_TOPLEVEL_DIRECTORY}/finish COMMAND_ERROR_IS_FATAL ANY)
  return()
endif()
if(CPACK_TEMPORARY_DIRECTORY MATCHES "\\[")
  message(FATAL_ERROR "cannot pack in ${CPACK_TEMPORARY_DIRECTORY}: CPack reads its [ as a pattern, "
                      "and would pack no file; build in a folder whose path holds no [")
endif()
find_program(shlibdeps dpkg-shlibdeps NO_CMAKE_SYSTEM_PATH)  # PATH, as a shell looks
if(NOT shlibdeps)
  message(FATAL_ERROR "no dpkg-shlibdeps on PATH, which finds the libraries that the .deb depends on: install dpkg-dev")
endif()
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})  # a builder's wins; CPack reads it as it packs
  set(ENV{SOURCE_DATE_EPOCH} ${CPACK_RERER_SOURCE_DATE_EPOCH})
endif()
set(root ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
file(COPY ${CPACK_RERER_DOCS} DESTINATION ${root}/share/doc/${CPACK_PACKAGE_NAME}
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
# The folders that cpack and file(COPY) make have the umask's mode.
file(CHMOD ${root} ${root}/share/doc ${root}/share/doc/${CPACK_PACKAGE_NAME}
     DIRECTORY_PERMISSIONS ${CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
list(TRANSFORM CPACK_RERER_GZIP PREPEND ${root}/)
execute_process(COMMAND gzip -9n ${CPACK_RERER_GZIP} COMMAND_ERROR_IS_FATAL ANY)
