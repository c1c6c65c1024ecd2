# SPDX-License-Identifier: ISC
# Run by the install before it copies a file: makes each folder of FOLDERS
# (relative to the prefix, or absolute) and every folder missing above it,
# with the mode CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS names, whatever
# the installer's umask: CMake hands that mode to mkdir, which the umask
# masks (sudo keeps one of 077). Folders that exist stay as they are.
foreach(folder IN LISTS folders)
  get_filename_component(folder "${folder}" ABSOLUTE BASE_DIR "${CMAKE_INSTALL_PREFIX}")
  set(folder "$ENV{DESTDIR}${folder}")
  set(missing "")
  while(NOT folder STREQUAL "" AND NOT EXISTS "${folder}")  # a relative DESTDIR ends in ""
    list(PREPEND missing "${folder}")
    get_filename_component(folder "${folder}" DIRECTORY)
  endwhile()
  foreach(folder IN LISTS missing)
    file(MAKE_DIRECTORY "${folder}")
    file(CHMOD "${folder}" DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
  endforeach()
endforeach()
