# SPDX-License-Identifier: ISC
# cpack runs this in the Debian package's staging folder before it builds. It
# adds the copyright and the changelog, and compresses the changelog and the
# manual page (gzip -9n, so that the package does not change with the time).
set(root ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
set(doc ${root}/share/doc/${CPACK_PACKAGE_NAME})
file(COPY ${CPACK_RERER_DOCS}
     DESTINATION ${doc} FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(GLOB_RECURSE pages ${root}/share/man/*.1)
execute_process(COMMAND gzip -9n ${pages} ${doc}/changelog COMMAND_ERROR_IS_FATAL ANY)
