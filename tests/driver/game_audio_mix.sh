# The mixed output of the real game, captured by SDL's disk audio driver: a child mashing the
# counting tiles 1 to 26 (which keep no input lock), and all of that started while the sound is
# off and let out at once when it comes back on. The speaker never gets a clipped sample.
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/game.bash"
PEAK="python3 $(dirname "$0")/lib/audio_peak.py"

# capture SCRIPT_FILE RAW: the game with a real clock and audio device, no screen.
capture() {
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$2" SDL_VIDEODRIVER=dummy \
        timeout 120 "$TAPLAND" --content "$CONTENT" --window 320x180 --script "$1" --seconds 12 --log "$LOG" --trace "${RUN_OPTIONS[@]}" 2> "$ERR"
    STATUS=$?
    expect_status 0
    expect_count 0 "no audio device"
}

# expect_no_clipping RAW FROM_S TO_S: no clipped sample there, and the peak under full scale.
expect_no_clipping() {
    local figures
    figures=$($PEAK "$1" f32 44100 2 "$2" "$3")
    echo "mix from $2 s to $3 s: $figures"
    [[ $figures == *" clipped=0 "* ]] || fail "the mix clips: $figures"
    awk -v f="$figures" 'BEGIN { split(f, a, /[= ]/); exit !(a[2] < -0.5) }' || fail "the mix reaches full scale: $figures"
}

# taps FROM_S ROUNDS: every tile, one every 0.05 s.
taps() {
    local t=$1
    for ((r = 0; r < $2; r++)); do
        for k in $(seq 1 26); do
            echo "$t tap level1/lev4/b$k"
            t=$(calc "$t + 0.05")
        done
    done
}

{ echo "6.5 tap Category1/m1"; echo "7.0 call / Global class_room 4"; taps 7.5 2; } > "$WORK/mash.txt"
capture "$WORK/mash.txt" "$WORK/mash.raw"
n=$(grep -cE 'trace: sound play [0-9]+$' "$LOG")
[[ $n == 52 ]] || fail "expected 52 tile words, heard $n"
expect_no_clipping "$WORK/mash.raw" 7.5 10.5

{ echo "6.5 tap Category1/m1"; echo "7.0 call / Global class_room 4"; echo "7.2 call / Global sound_pause"
  taps 7.5 1; echo "9.0 call / Global sound_pause"; } > "$WORK/unmute.txt"
capture "$WORK/unmute.txt" "$WORK/unmute.raw"
expect_line "trace: audio pause off"
expect_no_clipping "$WORK/unmute.raw" 9 12

finish
