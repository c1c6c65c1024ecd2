# SPDX-License-Identifier: ISC
# What is released, as the CTest tests labelled packaging (tests/checks.cmake
# includes this): the manual page, the Debian package and what it holds, the
# packaged binary, reproducible packages, the packager's flags, the source
# tarball and the README's run command from it, and builds without
# dpkg-shlibdeps and without GoogleTest. They install nothing: a missing
# tool fails its test, named.
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE arch OUTPUT_STRIP_TRAILING_WHITESPACE)
set(deb ${bin}/rerer_${PROJECT_VERSION}_${arch}.deb)
set(root ${work}/root)  # the .deb unpacked

# mandoc holds every manual to the style of the BSD systems' own, whose .Os
# has no argument: ours names RERER and its version, and that one message
# is waived by linting the page without them.
check(man_page_lint packaging COMMAND ${sh} [[sed "s/^\.Os RERER ${2//./\\.}\$/.Os/" "$1" | mandoc -Tlint -W all]] bash ${bin}/RERER.1
      ${PROJECT_VERSION})
# The manual is dated the day of NEWS's newest entry, as dpkg reads it.
check(man_page_date packaging COMMAND ${sh} [[test "$(sed -n 's/^\.Dd //p' "$1")" = \
  "$(LC_ALL=C date -u -d "$(dpkg-parsechangelog -l "$2" -S Date)" '+%B %-d, %Y')"]] bash ${bin}/RERER.1 ${src}/NEWS)
check(packages_build packaging SETS packages COMMAND ${sh} [[rm -f "$1"/rerer_*.deb && cmake --build "$1" --target packages]]
      bash ${bin})
# lintian reads the changelog, NEWS as written, and fails on its syntax.
check(deb_lintian packaging NEEDS packages COMMAND lintian --fail-on error,warning ${deb})
check(deb_changelog packaging NEEDS packages COMMAND ${sh} [[dpkg-deb --fsys-tarfile "$1" |
  tar -xOf - ./usr/share/doc/rerer/changelog.gz | zcat | cmp - "$2"]] bash ${deb} ${src}/NEWS)
check(deb_unpacked packaging NEEDS packages SETS unpacked
      COMMAND ${sh} [[rm -rf "$2" && dpkg-deb -x "$1" "$2"]] bash ${deb} ${root})
# Every file is compiled with -fcf-protection, but Debian's C start files
# carry no CET property, so the linked binary cannot claim it. Branch
# protection (BTI and PAC) is arm64's; Debian 13's hardening-check asks for
# it on every processor, and Debian 12's has no such option.
set(waive --nocfprotection)
execute_process(COMMAND hardening-check --help OUTPUT_VARIABLE help ERROR_VARIABLE help)
if(NOT CMAKE_SYSTEM_PROCESSOR STREQUAL aarch64 AND help MATCHES "--nobranchprotection")
  list(APPEND waive --nobranchprotection)
endif()
check(binary_hardened packaging NEEDS unpacked COMMAND hardening-check ${waive} ${root}/usr/bin/RERER)
check(binary_needs_only_libc packaging NEEDS unpacked COMMAND ${sh}
      [[test "$(readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')" = libc.so.6]] bash ${root}/usr/bin/RERER)
check(man_page_packaged packaging NEEDS unpacked
      COMMAND ${sh} [[zcat "$1" | cmp - "$2"]] bash ${root}/usr/share/man/man1/RERER.1.gz ${bin}/RERER.1)

# Reproducible: two copies, in folders of other names, under umask 022 and
# 077, without SOURCE_DATE_EPOCH.
foreach(dir one/022 two/deeper/077)
  get_filename_component(mask ${dir} NAME)
  check(reproducible_${mask} packaging SETS reproducible COMMAND ${sh} [[umask "$3"
    unset SOURCE_DATE_EPOCH
    rm -rf "$2" "$4"
    mkdir -p "$2"
    git -C "$1" ls-files -z | tar -C "$1" --null -T - -cf - | tar -xf - -C "$2"
    cd "$2"
    cmake -S . -B build -DBUILD_TESTING=OFF
    cmake --build build --target packages
    cmake -S . -B debug -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build debug
    sha256sum build/*.deb debug/RERER >"$4"]] bash ${src} ${work}/${dir} ${mask} ${work}/sums-${mask})
endforeach()
check(reproducible packaging NEEDS reproducible
      COMMAND ${CMAKE_COMMAND} -E compare_files ${work}/sums-022 ${work}/sums-077)

# The packager's flags win, at the first configure and at a later one: theirs
# is the only _FORTIFY_SOURCE, and the last -O.
check(packager_flags_win packaging COMMAND ${sh} [[rm -rf "$2"
  CXXFLAGS="-O1 -D_FORTIFY_SOURCE=3" cmake -S "$1" -B "$2/first" -DBUILD_TESTING=OFF
  cmake -S "$1" -B "$2/later" -DBUILD_TESTING=OFF
  cmake -S "$1" -B "$2/later" -DCMAKE_CXX_FLAGS="-O1 -D_FORTIFY_SOURCE=3"
  for build in first later
  do
    jq -r '.[] | select(.file | endswith("/rerer.cpp")) | .command' "$2/$build/compile_commands.json" >"$2/line"
    test "$(grep -o -- '-[DU]_FORTIFY_SOURCE[=0-9]*' "$2/line")" = -D_FORTIFY_SOURCE=3
    test "$(grep -o -- ' -O[0-9a-z]*' "$2/line" | tail -n 1)" = " -O1"
    cmake --build "$2/$build" --target RERER
  done]] bash ${src} ${work}/flags)

# The source tarball holds exactly the files of the last commit, none of them
# compressed; the README's run command works from it as written, in a folder
# whose name holds a blank and a comma.
check(dist packaging SETS dist COMMAND ${sh} [[rm -rf "$1/rerer-$3.tar.gz" "$2"
  cmake --build "$1" --target dist
  mkdir "$2"
  tar -xzf "$1/rerer-$3.tar.gz" -C "$2"
  tar -tzf "$1/rerer-$3.tar.gz" | sed "s|^rerer-$3/||" | grep -v '/$' | grep . | LC_ALL=C sort >"$2/tarred"
  diff <(git -C "$4" ls-tree -r --name-only HEAD | LC_ALL=C sort) "$2/tarred"
  ! grep -E '\.(gz|xz|bz2|zst|Z)$' "$2/tarred"]] bash ${bin} "${work}/a b,c" ${PROJECT_VERSION} ${src})
check(readme_from_tarball packaging NEEDS dist COMMAND ${sh} [[cd "$1"
  ./install-deps --check
  run=$(tests/readme run)
  out=$(sh -c "$run")
  test "${out##*$'\n'}" = "exit status: 1"
  grep -qx "RERER Create/Update Utility  Version $2" <<<"$out"]] bash "${work}/a b,c/rerer-${PROJECT_VERSION}" ${PROJECT_VERSION})
# Configure fails when NEWS's newest entry is not this version.
check(news_not_this_version packaging NEEDS dist COMMAND ${sh} [[rm -rf "$2"
  tar -xzf "$1" -C "${2%/*}"
  sed -i '1s/([^)]*)/(0.9)/' "$2/NEWS"
  ! cmake -S "$2" -B "$2/build" -DBUILD_TESTING=OFF >"$2.log" 2>&1
  grep -q 'NEWS must begin with the entry of release' "$2.log"]]
  bash ${bin}/rerer-${PROJECT_VERSION}.tar.gz ${work}/rerer-${PROJECT_VERSION})

# Without dpkg-shlibdeps, the packages target fails, naming dpkg-dev.
check(without_shlibdeps packaging COMMAND ${sh} [[rm -rf "$2"
  mkdir -p "$2/path"
  ln -s /usr/bin/* "$2/path/"
  rm "$2/path/dpkg-shlibdeps"
  cmake -S "$1" -B "$2/build" -DBUILD_TESTING=OFF
  PATH=$2/path "$3" --build "$2/build" --target packages 2>"$2/log" && exit 1
  grep -q 'install dpkg-dev' "$2/log" && ! ls "$2"/build/*.deb]] bash ${src} ${work}/noshlibdeps ${CMAKE_COMMAND})
check(without_googletest packaging COMMAND ${sh} [[rm -rf "$2"
  cmake -S "$1" -B "$2" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
  cmake --build "$2"
  cmake --install "$2" --prefix "$2/prefix"
  (cd "$2" && cpack -G DEB)
  ! ctest --test-dir "$2" -R googletest_missing --output-on-failure >"$2/log" && grep -q libgtest-dev "$2/log"]]
      bash ${src} ${work}/nogtest)
# Both build targets in the one build folder, which neither may regenerate
# while the other builds.
set_tests_properties(packages_build dist PROPERTIES RESOURCE_LOCK build-folder)
