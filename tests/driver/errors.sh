# Bad command lines, scripts, paths and content: exit status 2 and one clear line on standard
# error, never a crash, and nothing of the script runs after the bad line.
source "$(dirname "$0")/lib/common.bash"

# check NAME EXPECTED_TEXT [options...] < script: status 2, one line holding the text.
check() {
    WANT=2 check_run --headless "$@"
}

# WANT=N check_run [options...] NAME EXPECTED_TEXT [options...] < script: status N, one line
# holding the text (the options before NAME come first on the command line). The game runs
# under `env "${RUN_ENV[@]}"` and writes its standard output to $OUT.
RUN_ENV=()
OUT=/dev/null
check_run() {
    local first=()
    while [[ $1 == --* ]]; do first+=("$1"); shift; done
    local name=$1 expected=$2
    shift 2
    cat > "$WORK/script.txt"
    env "${RUN_ENV[@]}" timeout 60 "$TAPLAND" "${first[@]}" --content "$CONTENT" "$@" > "$OUT" 2> "$ERR"
    STATUS=$?
    if [[ $STATUS != "$WANT" ]]; then fail "$name: exit status $STATUS, expected $WANT: $(head -c 300 "$ERR")"; return; fi
    local lines
    lines=$(wc -l < "$ERR")
    [[ $lines == 1 ]] || fail "$name: $lines lines on standard error, expected 1: $(cat "$ERR")"
    grep -qF -- "$expected" "$ERR" || fail "$name: standard error lacks \"$expected\": $(cat "$ERR")"
}
S=$WORK/script.txt

# --- the command line ---
check "unknown option" "--bogus" --bogus < /dev/null
check "bad window size" "--window" --window 12x < /dev/null
check "unknown platform" "--platform" --platform wii < /dev/null
check "bad seconds" "--seconds" --seconds soon < /dev/null
check "negative seconds" "--seconds" --seconds -1 < /dev/null
check "bad seed" "--seed" --seed many < /dev/null
check "missing script" "cannot read \"/no/such/script\"" --script /no/such/script < /dev/null
check "missing content folder" "no folder \"/no/such/content\"" --content /no/such/content < /dev/null
check "a window larger than any screen" "--window: width and height must be from 1 to 8192" --window 50000x50000 < /dev/null
check "an empty window size" "--window: expected WIDTHxHEIGHT" --window "" < /dev/null
check "seconds in hexadecimal" "--seconds" --seconds 0x10 < /dev/null
check "a folder as the script" "is a folder, not a script" --script "$WORK" < /dev/null

check "an empty script path" "--script: expected a file, got an empty value" --script "" < /dev/null
check "an empty content path" "--content: expected a folder, got an empty value" --content "" < /dev/null
check "an empty log path" "--log: expected a file or \"-\", got an empty value" --log "" < /dev/null
check "an empty dump path" "--dump-scene: expected a file or \"-\", got an empty value" --dump-scene "" < /dev/null
check "a script that never ends" "--script: cannot read \"/dev/zero\": larger than 64 MiB" --script /dev/zero < /dev/null
check "a script that cannot be read" "--script: cannot read \"/proc/self/mem\": Input/output error" --script /proc/self/mem < /dev/null
check "a newline in the window size" 'got "12\nx"' --window $'12\nx' < /dev/null
check "a newline in the seconds" 'got "1\n2"' --seconds $'1\n2' < /dev/null
check "a dump to a full disk" "--dump-scene: cannot write \"/dev/full\": No space left on device" --dump-scene /dev/full < /dev/null
# A log that loses lines (a full disk) ends the run with one line and status 2, the game's own
# lines having run; so does one whose standard output is full, and a dump there. (Not through a
# wrapper that moves the log and keeps the game's output to print it after.)
if [[ -z ${BOTH_REAL:-} ]]; then
    check "a log on a full disk" "--log: lines were lost writing \"/dev/full\": No space left on device" \
        --script "$S" --log /dev/full --trace <<< "0 dump piece"
    OUT=/dev/full check "a log to standard output that is full" "--log: lines were lost writing to standard output" \
        --script "$S" --log - --trace <<< "0 dump piece"
    OUT=/dev/full check "a dump to standard output that is full" "--dump-scene: cannot write to standard output" --dump-scene - < /dev/null
fi

# A window with no display to open: status 1 and one line saying so, not a game nobody sees.
for display in unset "" ":77" "not a display"; do
    RUN_ENV=(-u WAYLAND_DISPLAY -u SDL_VIDEODRIVER)
    if [[ $display == unset ]]; then RUN_ENV+=(-u DISPLAY); else RUN_ENV+=(DISPLAY="$display"); fi
    WANT=1 check_run "no display ($display)" "tapland: cannot open a display (DISPLAY" --seconds 1 < /dev/null
done
RUN_ENV=()

# --- script lines rejected before the game starts ---
check "bad time" "$S:2: expected TIME" --script "$S" <<'SCRIPT'
0 dump piece
soon dump piece
SCRIPT
check "unknown command" "$S:1: unknown command \"jump\"" --script "$S" <<< "0 jump piece"
check "decreasing time" "$S:2: time 0.5 is before the previous command's time 1" --script "$S" <<'SCRIPT'
1 dump piece
0.5 dump piece
SCRIPT
check "tap without path" "$S:1: tap: missing PATH" --script "$S" <<< "0 tap"
check "tap-at with one number" "$S:1: tap-at: expected X Y" --script "$S" <<< "0 tap-at 10"
check "tap-at with a word" "$S:1: tap-at: X and Y must be numbers" --script "$S" <<< "0 tap-at 10 up"
check "drag without seconds" "$S:1: drag: SECONDS" --script "$S" <<< "0 drag piece slot soon"
check "call without operation" "$S:1: call: expected PATH COMPONENT OPERATION" --script "$S" <<< "0 call piece DriverProbe"
check "unknown app state" "$S:1: app: expected" --script "$S" <<< "0 app sideways"
check "up with an argument" "$S:1: up: takes no arguments" --script "$S" <<< "0 up now"
check "open quote" "$S:1: unterminated quote" --script "$S" <<< '0 tap "Play Button'
check "a time no run reaches" "$S:1: time 1e308 is beyond 86400 seconds" --script "$S" <<< "1e308 quit"
check "a time in hexadecimal" "$S:1: expected TIME" --script "$S" <<< "0x10 quit"

# --- script lines that fail when they run; earlier lines did run, later ones do not ---
check "tap at a missing path" "$S:2: no object at path \"nowhere\"" --script "$S" --log "$LOG" <<'SCRIPT'
0 dump piece
0.5 tap nowhere
1 dump slot
SCRIPT
grep -qF "dump piece" "$LOG" || fail "the line before the bad one did not run"
grep -qF "dump slot" "$LOG" && fail "a line after the bad one ran"
check "dump at a missing path" "$S:1: no object at path \"level4/board/b3\"" --script "$S" <<< "0 dump level4/board/b3"
check "drag to a missing path" "$S:1: no object at path \"nowhere\"" --script "$S" <<< "0 drag piece nowhere 1"
check "list of a missing path" "$S:1: no object at path \"ghost\"" --script "$S" <<< "0 list ghost"
check "call of a missing component" "$S:1: no component \"Global\" on \"piece\"" --script "$S" <<< "0 call piece Global Play_Sound good job"
check "call of a missing operation" "$S:1: component \"AudioSource\" has no operation \"Sing\"" --script "$S" <<< "0 call sound AudioSource Sing"
check "call with an argument it does not take" "$S:1: call ObjectSwitch.Show: this operation takes no argument" --script "$S" <<< "0 call hidden ObjectSwitch Show 3"
check "get of a missing field" "$S:1: component \"AudioSource\" has no field \"colour\"" --script "$S" <<< "0 get sound AudioSource colour"
check "screenshot into a missing folder" "$S:1: cannot write screenshot \"/no/such/dir/shot.png\"" --script "$S" <<< "0 screenshot /no/such/dir/shot.png"
check "screenshot onto a full disk" "$S:1: cannot write screenshot \"/dev/full\"" --script "$S" <<< "0 screenshot /dev/full"

# --- bad content ---
mkdir -p "$WORK/empty"
check "content without a scene list" "scenes.json" --content "$WORK/empty" < /dev/null
cp -r "$CONTENT" "$WORK/content"
printf '{"name": "Canvas", "children": [{"name": "x", "components": [{"type": "Image", "size": "big"}]}]}\n' > "$WORK/content/driver.json"
check "a field of the wrong kind" "driver.json: x: field Image.size" --content "$WORK/content" < /dev/null
printf '{"app_id": 7}\n' > "$WORK/content/settings.json"
cp "$CONTENT/driver.json" "$WORK/content/driver.json"
check "a bad app id setting" "settings.json: field app_id: expected a text" --content "$WORK/content" < /dev/null
printf '{"first_picture": ["bg.svg"]}\n' > "$WORK/content/settings.json"
check "a bad first picture setting" "settings.json: field first_picture: expected a picture's path" --content "$WORK/content" < /dev/null

finish
