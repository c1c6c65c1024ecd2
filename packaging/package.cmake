# SPDX-License-Identifier: ISC
# Packages: cpack in the build folder, or `cmake --build build --target
# package`, builds the Debian package; `--target dist` the source tarball.
set(CPACK_PACKAGE_NAME rerer)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION [[
RERER shows the console face of an archive create/update utility: it
prints a banner, creates the archive named by its first argument with the
extension .vuv appended, and announces each further argument as a file
being added, pausing briefly for each.

The files named are never opened or read. The archive holds exactly one
pseudo-random byte, which depends only on the number of files announced.]])
set(CPACK_STRIP_FILES ON)

set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# cpack installs the one component, so that its list of the files goes to
# install_manifest_Unspecified.txt, not over the list that root's install left.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_CURRENT_BINARY_DIR};${PROJECT_NAME};Unspecified;/")
# For stage.cmake, which cpack runs before it packs and again after.
set(CPACK_RERER_DOCS ${CMAKE_CURRENT_SOURCE_DIR}/packaging/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog)
set(CPACK_RERER_GZIP ${CMAKE_INSTALL_MANDIR}/man1/RERER.1 share/doc/${CPACK_PACKAGE_NAME}/changelog)
set(CPACK_RERER_SOURCE_DATE_EPOCH ${RERER_SOURCE_DATE_EPOCH})
set(CPACK_RERER_FINISH ${CMAKE_CURRENT_SOURCE_DIR}/packaging/finish)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/packaging/stage.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/packaging/stage.cmake)

# The source tarball holds exactly the files that git tracks, as committed;
# only a git checkout can make one.
if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/.git)
  set(dist rerer-${PROJECT_VERSION})
  add_custom_target(dist
    COMMAND git -C ${CMAKE_CURRENT_SOURCE_DIR} archive --format=tar.gz --prefix=${dist}/
            -o ${CMAKE_CURRENT_BINARY_DIR}/${dist}.tar.gz HEAD
    COMMENT "Writing ${dist}.tar.gz from the last commit"
    VERBATIM)
endif()
include(CPack)
# The source tarball is dist's alone: no package_source target.
file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/CPackSourceConfig.cmake)
