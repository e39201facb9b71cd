# Resident memory stays flat over 100 round trips through every activity: opened as its menu
# button does, closed with back (the input lock opened first, as after a deal). Within 2 MiB of
# what it was after the tenth round trip.
source "$(dirname "$0")/lib/common.bash"
if [[ -n "${TAPLAND_SANITIZE:-}" ]]; then
    echo "SKIP: under the sanitizers resident memory holds their quarantine, not the game's"
    exit 0
fi
rounds=100
awk -v rounds=$rounds 'BEGIN {
    t = 7  # after the title has handed over to the menu (6.2 s)
    for (r = 1; r <= rounds; r++) {
        for (n = 1; n <= 16; n++) {
            printf "%.3f call / Global level_fun %d\n", t, n; t += 0.35
            # Some boards hold the input lock while they deal; back waits for it, so it is opened.
            printf "%.3f call / Global MouseEnable_fun_true\n", t
            printf "%.3f call / Global back_level\n", t; t += 0.35
        }
        printf "%.3f memory\n", t; t += 0.05
    }
}' > "$WORK/script.txt"
timeout 280 "$TAPLAND" --headless --window 320x180 --invariants --script "$WORK/script.txt" --log "$LOG" 2> "$ERR"
STATUS=$?
expect_status 0
mapfile -t rss < <(grep -o 'memory rss_kib=[0-9]*' "$LOG" | cut -d= -f2)
if ((${#rss[@]} != rounds)); then
    fail "expected $rounds memory lines, got ${#rss[@]}"
else
    tenth=${rss[9]} last=${rss[rounds - 1]}
    echo "resident memory: round 1 ${rss[0]} KiB, round 10 $tenth KiB, round $rounds $last KiB"
    ((last - tenth <= 2048)) || fail "resident memory grew by $((last - tenth)) KiB from round 10 to round $rounds"
fi
expect_count 0 "error:"
finish
