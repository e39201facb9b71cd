# The grown-ups gate for driver tests against the real game. A run with --seed asks the same
# questions every time, so a short probe run with the same options finds the right answers.

# gate_answers N [OPTIONS...]: the paths of the right answers to the gate's first N questions in a
# run with these options (besides RUN_OPTIONS), one a line.
gate_answers() {
    local n=$1 t=1 i
    shift
    for ((i = 0; i < n; i++)); do
        echo "$t call GrownUpsGate grownups_gate Open"
        echo "$t.1 get GrownUpsGate grownups_gate answer"
        echo "$t.2 call GrownUpsGate grownups_gate Close"
        t=$((t + 1))
    done > "$WORK/gate_probe.txt"
    timeout 60 "$TAPLAND" --headless --content "$CONTENT" --script "$WORK/gate_probe.txt" --log "$WORK/gate_probe.log" \
        "${RUN_OPTIONS[@]}" "$@" 2> /dev/null
    sed -nE 's/^\[ *[0-9.]+\] get GrownUpsGate grownups_gate answer = (.*)$/\1/p' "$WORK/gate_probe.log"
}

# pass_gate T ANSWER: the grown-up reads the question the gate shows at T and taps ANSWER (a
# second later: an answer sooner than that is refused as a guess).
pass_gate() {
    echo "$(calc "$1 + 1.1") tap $2"
}
