# SPDX-License-Identifier: ISC
# What is released, as the CTest tests labelled packaging (tests/checks.cmake
# includes this): the manual page, the Debian and RPM packages and what they
# hold, the packaged binary, reproducible packages, the packager's flags, the
# source tarball and the README's commands from it, and builds without
# rpmbuild and without GoogleTest. They install nothing: a missing tool fails
# its test, named.
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE arch OUTPUT_STRIP_TRAILING_WHITESPACE)
set(deb ${bin}/rerer_${PROJECT_VERSION}_${arch}.deb)
set(rpm ${bin}/rerer-${PROJECT_VERSION}-1.${CMAKE_SYSTEM_PROCESSOR}.rpm)
set(root ${work}/root)  # the .deb unpacked
set(home HOME=${work}/home)  # where rpm keeps its database, and not root's home
file(MAKE_DIRECTORY ${work}/home)

# mandoc holds every manual to the style of the BSD systems' own, whose .Os
# has no argument: ours names RERER and its version, and that one message
# is waived by linting the page without them.
check(man_page_lint packaging COMMAND ${sh} [[sed "s/^\.Os RERER ${2//./\\.}\$/.Os/" "$1" | mandoc -Tlint -W all]] bash ${bin}/RERER.1
      ${PROJECT_VERSION})
check(packages_build packaging SETS packages ENV ${home}
      COMMAND ${sh} [[rm -f "$1"/rerer_*.deb "$1"/rerer-*.rpm && cmake --build "$1" --target packages]] bash ${bin})
check(deb_lintian packaging NEEDS packages COMMAND lintian --fail-on error,warning ${deb})
# Where rpmlint checks spelling (through enchant), the tool's own words go
# into the personal word list, so that every other word is still checked.
configure_file(packaging/words ${work}/enchant/en_US.dic COPYONLY)
check(rpm_rpmlint packaging NEEDS packages ENV ENCHANT_CONFIG_DIR=${work}/enchant ${home}
      COMMAND rpmlint --strict -c ${src}/packaging/rpmlint.toml ${rpm})
file(WRITE ${work}/rpm-files "/usr/bin/RERER \n/usr/share/licenses/rerer \n/usr/share/licenses/rerer/LICENSE l
/usr/share/man/man1/RERER.1.gz d\n(none)\n")  # each file with its flags (l: licence), and no prefix to relocate
check(rpm_files packaging NEEDS packages ENV ${home} COMMAND ${sh} [[rpm -qp --qf '[%{FILENAMES} %{FILEFLAGS:fflags}\n]%{PREFIXES}\n' "$1" |
  cmp - "$2"]] bash ${rpm} ${work}/rpm-files)
# The packages of tests/news/NEWS, whose notes hold rpm's macros.
check(two_releases_packages packaging SETS two_releases ENV ${home} COMMAND ${sh} [[rm -rf "$2"
  mkdir -p "$2"
  git -C "$1" ls-files -z | tar -C "$1" --null -T - -cf - | tar -xf - -C "$2"
  cp "$1/tests/news/NEWS" "$2"
  sed -i 's/^project(RERER VERSION [^ ]*/project(RERER VERSION 9.1/' "$2/CMakeLists.txt"
  cmake -S "$2" -B "$2/build" -DBUILD_TESTING=OFF
  cmake --build "$2/build" --target packages]] bash ${src} ${work}/news)
# changelogs(PREFIX FIXTURE DEB RPM WANT): the packages DEB and RPM that
# FIXTURE builds hold the changelogs that news.cmake writes, as the folder
# WANT holds them; rpm prints its days in local time.
function(changelogs prefix fixture deb rpm want)
  check(${prefix}deb_changelog packaging NEEDS ${fixture} COMMAND ${sh} [[dpkg-deb --fsys-tarfile "$1" |
    tar -xOf - ./usr/share/doc/rerer/changelog.gz | zcat | cmp - "$2/changelog"]] bash ${deb} ${want})
  check(${prefix}rpm_changelog packaging NEEDS ${fixture} ENV TZ=UTC ${home}
        COMMAND ${sh} [[rpm -qp --changelog "$1" | cmp - <(sed 's/%%/%/g' "$2/rpm-changelog")]] bash ${rpm} ${want})
endfunction()
changelogs("" packages ${deb} ${rpm} ${bin})
changelogs(two_releases_ two_releases ${work}/news/build/rerer_9.1_${arch}.deb
           ${work}/news/build/rerer-9.1-1.${CMAKE_SYSTEM_PROCESSOR}.rpm ${src}/tests/news)
# The manual is dated the newest release's day (man_page_packaged: as packaged).
check(two_releases_manual_date packaging NEEDS two_releases COMMAND grep -qx "\\.Dd February 3, 2031" ${work}/news/build/RERER.1)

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
check(binary_runs packaging NEEDS unpacked COMMAND ${sh} [[status=0 && "$1" '?' >"$2" || status=$?
  test "$status" = 1 && grep -qx "RERER Create/Update Utility  Version $3" "$2"]] bash ${root}/usr/bin/RERER
  ${work}/usage ${PROJECT_VERSION})
check(man_page_packaged packaging NEEDS unpacked
      COMMAND ${sh} [[zcat "$1" | cmp - "$2"]] bash ${root}/usr/share/man/man1/RERER.1.gz ${bin}/RERER.1)

# Reproducible: two copies, in folders of other names, under umask 022 and
# 077, without SOURCE_DATE_EPOCH.
foreach(copy_umask one:022 two/deeper:077)
  string(REPLACE ":" ";" copy_umask "${copy_umask}")
  list(GET copy_umask 0 dir)
  list(GET copy_umask 1 mask)
  check(reproducible_${mask} packaging SETS reproducible ENV ${home} COMMAND ${sh} [[umask "$3"
    unset SOURCE_DATE_EPOCH
    rm -rf "$2" "$4"
    mkdir -p "$2"
    git -C "$1" ls-files -z | tar -C "$1" --null -T - -cf - | tar -xf - -C "$2"
    cd "$2"
    cmake -S . -B build -DBUILD_TESTING=OFF
    cmake --build build --target packages
    cmake -S . -B debug -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build debug
    sha256sum build/*.deb build/*.rpm debug/RERER >"$4"]] bash ${src} ${work}/${dir} ${mask} ${work}/sums-${mask})
endforeach()
check(reproducible packaging NEEDS reproducible
      COMMAND ${CMAKE_COMMAND} -E compare_files ${work}/sums-022 ${work}/sums-077)

# The packager's flags win, at the first configure and at a later one.
check(packager_flags_win packaging COMMAND ${sh} [[rm -rf "$2"
  CXXFLAGS=-D_FORTIFY_SOURCE=3 cmake -S "$1" -B "$2/first" -DBUILD_TESTING=OFF
  cmake -S "$1" -B "$2/later" -DBUILD_TESTING=OFF
  cmake -S "$1" -B "$2/later" -DCMAKE_CXX_FLAGS=-D_FORTIFY_SOURCE=3
  for build in first later
  do
    jq -r '.[] | select(.file | endswith("/rerer.cpp")) | .command' "$2/$build/compile_commands.json" >"$2/line"
    test "$(grep -o -- '-[DU]_FORTIFY_SOURCE[=0-9]*' "$2/line")" = -D_FORTIFY_SOURCE=3
    cmake --build "$2/$build" --target RERER
  done]] bash ${src} ${work}/flags)

# The source tarball holds exactly the files that git tracks, none of them
# compressed; the README's run and install commands work from it, in a
# folder whose name holds a blank and a comma, and find everything installed.
check(dist packaging SETS dist COMMAND ${sh} [[rm -rf "$1/rerer-$3.tar.gz" "$2"
  cmake --build "$1" --target dist
  mkdir "$2"
  tar -xzf "$1/rerer-$3.tar.gz" -C "$2"
  tar -tzf "$1/rerer-$3.tar.gz" | sed "s|^rerer-$3/||" | grep -v '/$' | grep . | LC_ALL=C sort >"$2/tarred"
  diff <(git -C "$4" ls-files | LC_ALL=C sort) "$2/tarred"
  ! grep -E '\.(gz|xz|bz2|zst|Z)$' "$2/tarred"]] bash ${bin} "${work}/a b,c" ${PROJECT_VERSION} ${src})
check(readme_from_tarball packaging NEEDS dist COMMAND ${sh} [[cd "$1"
  ./install-deps --check
  run=$(tests/readme run)
  out=$(sh -c "$run")
  test "${out##*$'\n'}" = "exit status: 1"
  grep -qx "RERER Create/Update Utility  Version $2" <<<"$out"
  tests/readme test | grep -qE '(^|[;&|({] *)ctest [^#]*--no-tests=error'  # which fails when no test ran
  sh -c "$(tests/readme install | sed 's/sudo //; s|--prefix /usr/local|--prefix "$1"|')" sh "$PWD/prefix"
  ls prefix/bin/RERER prefix/share/man/man1/RERER.1]] bash "${work}/a b,c/rerer-${PROJECT_VERSION}" ${PROJECT_VERSION})

check(without_rpmbuild packaging COMMAND ${sh} [[rm -rf "$2"
  mkdir -p "$2/path"
  ln -s /usr/bin/* "$2/path/"
  rm "$2/path/rpmbuild"
  cmake -S "$1" -B "$2/build" -DBUILD_TESTING=OFF
  PATH=$2/path cmake --build "$2/build" --target packages | tee "$2/log"
  grep -q 'RPM skipped: rpmbuild not found' "$2/log" && ls "$2/build/$3" && ! ls "$2"/build/*.rpm]]
      bash ${src} ${work}/norpm rerer_${PROJECT_VERSION}_${arch}.deb)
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
