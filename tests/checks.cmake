# SPDX-License-Identifier: ISC
# The slow checks, as CTest tests in a build of their own (tests/checks
# configures it with RERER_CHECKS), each labelled with its stage: quality
# and cross here, packaging in packaging/checks.cmake, the README's animation
# (quality) in docs/recording.cmake; a check's shell is in a script that
# ShellCheck reads. Each runs alone with ctest -R '^NAME$'. Their work goes into
# checks/ in the build folder.
set(src ${PROJECT_SOURCE_DIR})
set(bin ${PROJECT_BINARY_DIR})
set(work ${bin}/checks)
# check(NAME LABEL [NEEDS FIXTURE...] [SETS FIXTURE] [ENV VAR=VALUE...] COMMAND...)
function(check name label)
  cmake_parse_arguments(PARSE_ARGV 2 c "" "SETS" "NEEDS;ENV;COMMAND")
  add_test(NAME ${name} COMMAND ${c_COMMAND})
  set_tests_properties(${name} PROPERTIES LABELS ${label} TIMEOUT 900 ENVIRONMENT "${c_ENV}"
                       FIXTURES_REQUIRED "${c_NEEDS}" FIXTURES_SETUP "${c_SETS}")
endfunction()

# The quality stage: formatting, the analysers, the suite under ASan, LSan
# and UBSan, and the end-to-end cases under valgrind memcheck.
file(GLOB sources ${src}/src/*.cpp ${src}/src/*.h ${src}/tests/*.cpp ${src}/tests/*.h ${src}/bench/*.c*)
check(clang_format quality COMMAND clang-format --dry-run -Werror ${sources})

# release(VAR NAME PROVEN STRICT LENIENT): VAR is the analyser NAME's options
# STRICT when its release is one that this code is proven clean with (PROVEN,
# releases or their starts joined by |: 19 is 19.1.7 too), or is not named
# by its --version; else LENIENT, which keep its findings from failing:
# another release may bring checks that are new to unchanged code. Adopting a release means mending or
# waiving its findings and adding it here. An analyser that could not read
# the code fails on every release (the tests' FAIL_REGULAR_EXPRESSION).
function(release var name proven strict lenient)
  execute_process(COMMAND ${name} --version OUTPUT_VARIABLE out ERROR_VARIABLE out)
  string(REGEX MATCH "[0-9]+(\\.[0-9]+)+" version "${out}")
  if(version STREQUAL "" OR version MATCHES "^(${proven})(\\.|$)")
    set(${var} ${strict} PARENT_SCOPE)
  else()
    message(WARNING "${name} ${version} is not among the releases that this code is proven clean with "
                   "(${proven}): its findings fail nothing; ctest --test-dir ${bin} -V -R '^${name}' shows them")
    set(${var} ${lenient} PARENT_SCOPE)
  endif()
endfunction()
set(unreadable "\\[(syntaxError|internalAstError|clang-diagnostic-error)\\]")

# With the build's own definitions and include paths, and every branch where
# the release can be told to (it limits them, and says so, otherwise).
release(options cppcheck "2.10|2.17" --error-exitcode=1 "")
execute_process(COMMAND cppcheck --help OUTPUT_VARIABLE help ERROR_QUIET)
if(help MATCHES "--check-level")
  list(APPEND options --check-level=exhaustive)
endif()
check(cppcheck quality COMMAND cppcheck --quiet --enable=warning,performance,portability --std=c++20
      "--template={file}:{line}:{column}: {severity}: {message} [{id}]" ${options}
      --project=${bin}/compile_commands.json)
# .clang-tidy makes every finding an error, and clang-tidy's status 1.
release(options clang-tidy "14|19" "" --warnings-as-errors=-*)
file(GLOB units RELATIVE ${src} ${src}/src/*.cpp ${src}/tests/*.cpp ${src}/bench/*.c*)
foreach(unit IN LISTS units)
  check(clang-tidy:${unit} quality COMMAND clang-tidy --quiet ${options} -p ${bin} ${src}/${unit})
  set_tests_properties(clang-tidy:${unit} PROPERTIES FAIL_REGULAR_EXPRESSION "${unreadable}")
endforeach()
set_tests_properties(cppcheck PROPERTIES FAIL_REGULAR_EXPRESSION "${unreadable}")

# ShellCheck over every tracked file that begins with a shell's #! line; on
# another release, only its errors (a script it cannot parse among them).
execute_process(COMMAND git grep -n -E "^#!(/usr/bin/env |/bin/|/usr/bin/)(ba)?sh$" COMMAND sed -n "s/:1:#!.*//p"
                WORKING_DIRECTORY ${src} OUTPUT_VARIABLE scripts COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\n" ";" scripts "${scripts}")
release(options shellcheck "0.9" "" --severity=error)
check(shellcheck quality COMMAND shellcheck -f gcc ${options} ${scripts})
set_tests_properties(shellcheck PROPERTIES WORKING_DIRECTORY ${src})

# Without GoogleTest, the checks that run the suite run, and fail with, the test that
# names the package to install; so the suite's options are in the environment.
set(suite $<TARGET_FILE:rerer_tests>)
if(NOT TARGET rerer_tests)
  set(suite ${CMAKE_CTEST_COMMAND} --test-dir ${bin} -R ^googletest_missing$ --output-on-failure --no-tests=error)
endif()
check(sanitize_suite quality ENV MAKEFLAGS=-j2 COMMAND ${CMAKE_CTEST_COMMAND} --build-and-test ${src} ${work}/sanitize
      --build-generator ${CMAKE_GENERATOR} --build-noclean --build-options -DRERER_SANITIZE=ON
      --test-command ${CMAKE_CTEST_COMMAND} --output-on-failure --no-tests=error -j2)
check(valgrind_end_to_end quality ENV "RERER_TEST_WRAPPER=valgrind -q --vgdb=no --log-fd=9 --error-exitcode=99 \
--leak-check=full --errors-for-leak-kinds=definite,indirect" GTEST_BRIEF=1
      GTEST_FILTER=Binary.*:-Binary.RealPauses*:Binary.Signals* COMMAND ${suite})

# The cross stage: the tool and its test stand-in cross-built with Debian's
# cross compilers, and the end-to-end, fault and property tests run against
# each foreign binary under qemu-user: the same output, errors, exit status,
# archive byte and pauses as the native build.
foreach(triple aarch64-linux-gnu i686-linux-gnu s390x-linux-gnu)
  string(REGEX REPLACE "-.*" "" processor ${triple})
  string(REPLACE i686 i386 qemu ${processor})  # qemu-i386 runs i686's binaries
  set(out ${work}/${triple})
  check(cross_build_${triple} cross SETS ${triple} ENV MAKEFLAGS=-j2 COMMAND ${CMAKE_CTEST_COMMAND} --build-and-test
        ${src} ${out} --build-generator ${CMAKE_GENERATOR} --build-noclean --build-options -DCMAKE_SYSTEM_NAME=Linux
        -DCMAKE_SYSTEM_PROCESSOR=${processor} -DCMAKE_CXX_COMPILER=${triple}-g++ -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON)
  foreach(tests Binary Property)  # one suite a test: a filter that selects none fails
    check(cross_${tests}_${triple} cross NEEDS ${triple}
          ENV "RERER_TEST_WRAPPER=qemu-${qemu} -L /usr/${triple}" RERER_TEST_BIN=${out}/RERER
              RERER_TEST_FAST_BIN=${out}/tests/rerer_fast GTEST_BRIEF=1 GTEST_FILTER=${tests}.* COMMAND ${suite})
  endforeach()
endforeach()
# arm64's code has branch protection (BTI and PAC), as Debian's arm64 builds
# have. The binary's note claims it only when the C start files' notes do,
# which Debian 12's do not.
foreach(object RERER.dir/src/main.cpp RERER.dir/src/pause.cpp rerer_core.dir/src/rerer.cpp)
  get_filename_component(name ${object} NAME)
  check(branch_protection:${name} cross NEEDS aarch64-linux-gnu
        COMMAND readelf -n ${work}/aarch64-linux-gnu/CMakeFiles/${object}.o)
  set_tests_properties(branch_protection:${name} PROPERTIES PASS_REGULAR_EXPRESSION "AArch64 feature: BTI, PAC\n")
endforeach()

include(packaging/checks.cmake)
include(docs/recording.cmake)
