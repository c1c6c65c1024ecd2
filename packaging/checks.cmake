# SPDX-License-Identifier: ISC
# What is released, as the CTest tests labelled packaging (tests/checks.cmake
# includes this): the manual page, the Debian package by CPack's routes and
# what it holds, the packaged binary, reproducible packages, the packager's
# flags, the install's folders, the source tarball and the README's run
# command from it, and what fails without dpkg-shlibdeps, in a folder
# holding a [ and without GoogleTest.
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE arch OUTPUT_STRIP_TRAILING_WHITESPACE)
set(deb ${bin}/rerer_${PROJECT_VERSION}_${arch}.deb)
# pack(NAME [NEEDS FIXTURE] [SETS FIXTURE]): the check NAME, packaging/checks's
# function of that name, in the folder checks/NAME.
function(pack name)
  check(${name} packaging ${ARGN} ENV SRC=${src} BIN=${bin} WORK=${work}/${name} VERSION=${PROJECT_VERSION}
        NEWS=${src}/NEWS DEB=${deb} ROOT=${work}/package/root COMMAND ${src}/packaging/checks ${name})
endfunction()

pack(man_page)
pack(package SETS package)
# lintian reads the changelog, NEWS as written, and fails on its syntax.
check(deb_lintian packaging NEEDS package COMMAND lintian --fail-on error,warning ${deb})
pack(deb_contents NEEDS package)
# Every file is compiled with -fcf-protection, but Debian's C start files
# carry no CET property, so the linked binary cannot claim it. Branch
# protection (BTI and PAC) is arm64's; Debian 13's hardening-check asks for
# it on every processor, and Debian 12's has no such option.
set(waive --nocfprotection)
execute_process(COMMAND hardening-check --help OUTPUT_VARIABLE help ERROR_VARIABLE help)
if(NOT CMAKE_SYSTEM_PROCESSOR STREQUAL aarch64 AND help MATCHES "--nobranchprotection")
  list(APPEND waive --nobranchprotection)
endif()
check(binary_hardened packaging NEEDS package COMMAND hardening-check ${waive} ${work}/package/root/usr/bin/RERER)
check(reproducible packaging COMMAND ${src}/packaging/reproducible ${src} ${work}/reproducible)
pack(packager_flags_win)
pack(install_folders)
pack(dist SETS dist)
pack(readme_from_tarball NEEDS dist)
pack(news_not_this_version NEEDS dist)
pack(without_shlibdeps)
pack(bracket_folder)
pack(without_googletest)
# Both build targets in the one build folder, which neither may regenerate
# while the other builds.
set_tests_properties(package dist PROPERTIES RESOURCE_LOCK build-folder)
