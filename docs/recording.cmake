# SPDX-License-Identifier: ISC
# The README's animation: rerer.cast, a run of the tool that asciinema
# recorded with its real timing, and rerer.svg, termtosvg's rendering of it.
# The check holds both to the tool; the target recording remakes both.
set(args "backup notes.txt plan.txt")  # as in the README's transcript; split on blanks
# The end frame held 4 s before the loop; termtosvg keeps runs of blanks.
set(render --loop-delay=4000 --template=window_frame)
set(cast ${src}/docs/rerer.cast)
file(MAKE_DIRECTORY ${work}/recording)
# On the pty, stdout is line buffered: a line goes out whole with its newline.
# The banner and "Creating VUV" go out just before the tool's clock starts the
# first pause, "<tab>Adding FILE: vizido." at the end of its own pause: so the
# k-th such event comes rerer_schedule k microseconds after "Creating VUV".
check(recording quality COMMAND ${sh} [[cd "$1"
  read -ra args <<<"$6"
  "$2" "${args[@]}" >out || test $? = 1
  { echo "\$ RERER $6"; cat out; } >want
  jq -j 'arrays | select(.[1] == "o") | .[2]' "$4" | tr -d '\r' | diff want -
  awk -v run="\$ RERER $6" '$0 == run { on = 1; print; next } on && /^(\$ |```)/ { exit } on' "$5/README.md" | diff want -
  mapfile -t times < <(jq -s '(first(.[] | select(.[2]? // "" | contains("Creating VUV")))[0]) as $zero
    | .[] | select(.[2]? // "" | contains("vizido.")) | (.[0] - $zero) * 1e6 | round' "$4")
  test "${#times[@]}" = $((${#args[@]} - 1))  # the archive, then the files
  for k in "${!times[@]}"; do
    due=$("$3" $((k + 1)))
    echo "line $((k + 1)) after Creating VUV: ${times[k]} us, due at $due us"
    ((times[k] - due <= 50000 && due - times[k] <= 50000))
  done
  termtosvg render "$4" rerer.svg "${@:7}" && cmp rerer.svg "$5/docs/rerer.svg"]]
  bash ${work}/recording $<TARGET_FILE:RERER> $<TARGET_FILE:rerer_schedule> ${cast} ${src} "${args}" ${render})
# The prompt, held a second, then the tool itself; TERM alone in the header.
add_custom_target(recording WORKING_DIRECTORY ${work}/recording VERBATIM
  COMMAND ${CMAKE_COMMAND} -E env ASCIINEMA_CONFIG_HOME=${work}/recording/config TERM=xterm-256color RERER=$<TARGET_FILE:RERER>
          asciinema rec --quiet --overwrite --env=TERM --cols=72 --rows=10
          "--command=printf '$ RERER %s\\n' '${args}'; sleep 1; exec \"$RERER\" ${args}" ${cast}
  COMMAND termtosvg render ${cast} ${src}/docs/rerer.svg ${render}
  COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${bin} -R ^recording$ --output-on-failure --no-tests=error)
add_dependencies(recording RERER rerer_schedule)
