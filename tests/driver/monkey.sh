# The seeded monkey: short runs over several seeds play the real game with no breach of its
# invariants (20,000 events in all under the sanitizers); a fault planted in the content is
# found, its replay breaches the same way through the driver, and the shrinker cuts the replay
# down to the events that matter.
source "$(dirname "$0")/lib/common.bash"
# Under the sanitizers the 20,000 events are spread over eight seeds that run side by side, so
# the whole stays well inside the test's time on a busy machine.
if [[ -n "${TAPLAND_SANITIZE:-}" ]]; then
    seeds=(1 2 3 4 5 6 7 8)
    events=2500
else
    seeds=(1 2 3 4)
    events=1000
fi

pids=()
for s in "${seeds[@]}"; do
    timeout 280 "$TAPLAND" --headless --window 320x180 --monkey "$events" --seed "$s" \
        > "$WORK/replay-$s.txt" 2> "$WORK/monkey-$s.txt" &
    pids+=($!)
done
for k in "${!pids[@]}"; do
    s=${seeds[$k]}
    wait "${pids[$k]}"
    STATUS=$?
    if [[ $STATUS != 0 ]]; then
        fail "seed $s: exit status $STATUS: $(head -c 600 "$WORK/monkey-$s.txt")"
        continue
    fi
    grep -q "^monkey: seed $s: $events events, .* no breach" "$WORK/monkey-$s.txt" ||
        fail "seed $s: no summary line: $(cat "$WORK/monkey-$s.txt")"
    [[ -s "$WORK/replay-$s.txt" ]] && fail "seed $s: a replay was printed without a breach"
done

# The same seed plays the same game.
"$TAPLAND" --headless --window 320x180 --monkey 300 --seed 9 2> "$WORK/a.txt" > /dev/null
"$TAPLAND" --headless --window 320x180 --monkey 300 --seed 9 2> "$WORK/b.txt" > /dev/null
cmp -s "$WORK/a.txt" "$WORK/b.txt" || fail "two runs of seed 9 differ: $(cat "$WORK/a.txt" "$WORK/b.txt")"

# A planted fault: every picture plate opens its activity and the first one too (not the next
# one: the last plate's would not be there, which the content's load refuses).
cp -r content "$WORK/content"
python3 - "$WORK/content/scenes/library.json" <<'PY'
import sys
p = sys.argv[1]
s = open(p).read()
one = '{"target": "/", "component": "Global", "op": "${op}", "arg": "${arg}"}'
t = s.replace(one + "]", one + ', {"target": "/", "component": "Global", "op": "${op}", "arg": 1}]', 1)
assert t != s
open(p, "w").write(t)
PY
timeout 280 "$TAPLAND" --headless --window 320x180 --content "$WORK/content" --monkey 2000 --seed 5 \
    > "$WORK/replay.txt" 2> "$WORK/breach.txt"
STATUS=$?
expect_status 1
grep -q "^invariant breached at frame [0-9]* (.*), seed 5: " "$WORK/breach.txt" || fail "no breach line: $(head -3 "$WORK/breach.txt")"
grep -q "^the last 50 events:" "$WORK/breach.txt" || fail "the last events are not listed"
head -1 "$WORK/replay.txt" | grep -q -- "--seed 5 --invariants" || fail "the replay does not say how to run it"
breach=$(grep -o 'seed 5: .*' "$WORK/breach.txt" | head -1)

# The replay through the driver breaches at the same frame, the same way.
timeout 280 "$TAPLAND" --headless --window 320x180 --content "$WORK/content" --seed 5 --invariants \
    --script "$WORK/replay.txt" > /dev/null 2> "$WORK/again.txt"
STATUS=$?
expect_status 1
[[ "$(grep -o 'frame [0-9]*.*' "$WORK/again.txt" | head -1)" == "$(grep -o 'frame [0-9]*.*' "$WORK/breach.txt" | head -1)" ]] ||
    fail "the replay breached otherwise: $(head -1 "$WORK/again.txt") / $(head -1 "$WORK/breach.txt")"

# The shrinker keeps a few lines that still breach so.
python3 scripts/monkey-shrink "$WORK/replay.txt" --tapland "$TAPLAND" --content "$WORK/content" --jobs 4 \
    -o "$WORK/min.txt" > /dev/null 2> "$WORK/shrink.txt" || fail "the shrinker failed: $(tail -3 "$WORK/shrink.txt")"
lines=$(grep -vc '^#' "$WORK/min.txt")
((lines <= 5)) || fail "the shrunk replay has $lines lines: $(cat "$WORK/min.txt")"
finish
