# How a run ends and what it reports: the end of a headless script, --seconds, quit, app state,
# scene switches (and a failed one), --dump-scene, and where the log goes.
source "$(dirname "$0")/lib/common.bash"

# --seconds earlier than the script cuts it: the drag's release at 0.517 never comes.
run_game --seconds 0.3 <<'SCRIPT'
0 drag piece slot 0.5
SCRIPT
expect_status 0
expect_count 1 "probe piece pressed"
expect_count 0 "probe piece released"

# quit ends the game at once: the later command never runs.
run_game <<'SCRIPT'
0.5 quit
2.0 dump piece
SCRIPT
expect_status 0
expect_count 1 "trace: quit"
expect_count 0 "dump piece"

# Application-state notifications are logged.
run_game <<'SCRIPT'
0.5 app background
0.6 app foreground
SCRIPT
expect_status 0
expect_line "app background"
expect_line "app foreground"

# Scene switches happen between frames; a scene that fails to load is reported and the game
# stays on the scene it had.
run_game <<'SCRIPT'
0.5 call / sceneManager LoadNextScene
0.6 list /
0.7 call / sceneManager LoadNextScene
0.8 list /
SCRIPT
expect_status 0
expect_line "trace: scene load 1"
expect_line "trace: scene load 2"
expect_count 2 "list / = [second]"
expect_line 'error: tests/driver/scenes/broken.json: /: field type: unknown component type "NoSuchType"'

# --dump-scene writes the flattened scene and exits without running a frame.
timeout 60 "$TAPLAND" --content "$CONTENT" --dump-scene "$WORK/dump.json" 2> "$ERR"
STATUS=$?
expect_status 0
grep -qF '"Play Button"' "$WORK/dump.json" || fail "--dump-scene did not write the scene"

# Without --log only warnings and errors reach standard error, with their time prefix.
printf '0.5 call / sceneManager LoadNextScene\n0.6 call / sceneManager LoadNextScene\n' > "$WORK/script.txt"
timeout 60 "$TAPLAND" --headless --content "$CONTENT" --script "$WORK/script.txt" > "$WORK/stdout.txt" 2> "$ERR"
STATUS=$?
expect_status 0
[[ ! -s $WORK/stdout.txt ]] || fail "standard output is not empty without --log -"
grep -qE '^\[ +0\.6[0-9]*\] error: .*NoSuchType' "$ERR" || fail "the error did not reach standard error: $(cat "$ERR")"
grep -qF 'scene load' "$ERR" && fail "trace lines reached standard error without --trace"

# --log - writes the whole log to standard output.
printf '0 dump label\n' > "$WORK/script.txt"
timeout 60 "$TAPLAND" --headless --content "$CONTENT" --script "$WORK/script.txt" --log - > "$WORK/stdout.txt" 2> "$ERR"
grep -qE '^\[ +0\.000\] dump label active=true/true ' "$WORK/stdout.txt" || fail "--log - did not write to standard output"

finish
