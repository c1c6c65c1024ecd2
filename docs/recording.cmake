# SPDX-License-Identifier: ISC
# The README's animation: rerer.cast, a run of the tool that asciinema
# recorded with its real timing, and rerer.svg, termtosvg's rendering of it.
# The check (docs/recording) holds both to the tool, with the console
# transcripts of the README and the manual; the target recording remakes both.
set(args "backup notes.txt plan.txt")  # as in the README's transcript; split on blanks
# The end frame held 4 s before the loop; termtosvg keeps runs of blanks.
set(render --loop-delay=4000 --template=window_frame)
set(cast ${src}/docs/rerer.cast)
file(MAKE_DIRECTORY ${work}/recording)
check(recording quality COMMAND ${src}/docs/recording ${work}/recording $<TARGET_FILE:RERER>
      $<TARGET_FILE:rerer_schedule> ${cast} ${src} ${bin}/RERER.1 ${render})
# The prompt, held a second, then the tool itself; TERM alone in the header.
add_custom_target(recording WORKING_DIRECTORY ${work}/recording VERBATIM
  COMMAND ${CMAKE_COMMAND} -E env ASCIINEMA_CONFIG_HOME=${work}/recording/config TERM=xterm-256color RERER=$<TARGET_FILE:RERER>
          asciinema rec --quiet --overwrite --env=TERM --cols=72 --rows=10
          "--command=printf '$ RERER %s\\n' '${args}'; sleep 1; exec \"$RERER\" ${args}" ${cast}
  COMMAND termtosvg render ${cast} ${src}/docs/rerer.svg ${render}
  COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${bin} -R ^recording$ --output-on-failure --no-tests=error)
add_dependencies(recording RERER rerer_schedule)
