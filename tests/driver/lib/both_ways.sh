# Runs a driver test with every game run made twice, once drawing every frame
# (--always-redraw) and once drawing only frames in which something drawn changed, and checks
# that the two runs of each command line logged the same bytes, printed the same and ended with
# the same status: skipping still frames changes nothing in the game's logic or its timings.
#
#   bash tests/driver/lib/both_ways.sh tests/driver/SCRIPT.sh path/to/tapland
set -uo pipefail
SCRIPT=${1:?usage: bash $0 tests/driver/SCRIPT.sh path/to/tapland}
REAL=$(realpath "${2:?usage: bash $0 tests/driver/SCRIPT.sh path/to/tapland}")
BOTH=$(mktemp -d)
trap 'rm -rf "$BOTH"' EXIT
export BOTH_REAL=$REAL BOTH_MISMATCHES=$BOTH/mismatches BOTH_RUNS=$BOTH/runs
: > "$BOTH_MISMATCHES"
echo 0 > "$BOTH_RUNS"

cat > "$BOTH/tapland" <<'WRAPPER'
#!/usr/bin/env bash
# The game run twice with the same arguments; the second (drawing on change) is the one the
# test sees.
args=("$@") always=("$@") log=
for ((i = 0; i < ${#args[@]}; ++i)); do
    if [[ ${args[i]} == --log && $((i + 1)) -lt ${#args[@]} ]]; then
        log=${args[i + 1]}
        [[ -n $log && $log != - ]] && always[i + 1]=$log.always
    fi
done
# Both runs draw the same random numbers: a run without --seed is seeded anew each time. A
# --seed among the arguments comes later and wins.
seed=(--seed "$SRANDOM")
"$BOTH_REAL" "${seed[@]}" "${always[@]}" --always-redraw > "$BOTH_REAL_OUT.always" 2> "$BOTH_REAL_OUT.always-err" < /dev/null
status_always=$?
"$BOTH_REAL" "${seed[@]}" "$@" > "$BOTH_REAL_OUT" 2> "$BOTH_REAL_OUT.err"
status=$?
cat "$BOTH_REAL_OUT"
cat "$BOTH_REAL_OUT.err" >&2
what="tapland ${args[*]}"
[[ $status == "$status_always" ]] || echo "$what: status $status, with --always-redraw $status_always" >> "$BOTH_MISMATCHES"
cmp -s "$BOTH_REAL_OUT" "$BOTH_REAL_OUT.always" || echo "$what: standard output differs" >> "$BOTH_MISMATCHES"
cmp -s "$BOTH_REAL_OUT.err" "$BOTH_REAL_OUT.always-err" || echo "$what: standard error differs" >> "$BOTH_MISMATCHES"
if [[ -n $log && $log != - ]]; then
    # The date and time pickers start at the local time of day, read when each run starts: two
    # runs on either side of a minute show different minutes there and nowhere else.
    if ! diff -q -I 'trace: picker ' "$log.always" "$log" > /dev/null; then
        echo "$what: the logs differ:" >> "$BOTH_MISMATCHES"
        diff "$log.always" "$log" | head -20 >> "$BOTH_MISMATCHES"
    fi
    rm -f "$log.always"
fi
echo $(($(cat "$BOTH_RUNS") + 1)) > "$BOTH_RUNS"
exit $status
WRAPPER
chmod +x "$BOTH/tapland"
export BOTH_REAL_OUT=$BOTH/out

bash "$SCRIPT" "$BOTH/tapland"
status=$?
if [[ -s $BOTH_MISMATCHES ]]; then
    echo "FAIL: runs with and without --always-redraw differ:"
    cat "$BOTH_MISMATCHES"
    exit 1
fi
(($(cat "$BOTH_RUNS") > 0)) || { echo "FAIL: $SCRIPT ran the game no time through the wrapper"; exit 1; }
exit $status
