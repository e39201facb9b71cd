# Shared by the driver test scripts: run the game headless on the test scene and check its log.
# Usage in a test: source this, call run_game with a script on stdin, then expect_* on $LOG.
set -uo pipefail

TAPLAND=${1:?usage: bash $0 path/to/tapland}
CONTENT=tests/driver/scenes
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
LOG=$WORK/log.txt
ERR=$WORK/stderr.txt
STATUS=0
failures=0
RUN_OPTIONS=()  # options every run_game of a test passes before its own

# run_game [extra options...] < script: runs headless with --trace, log in $LOG, status in $STATUS.
run_game() {
    cat > "$WORK/script.txt"
    # A guard against a hung game, not a measure: sanitizer builds on a busy machine run slowly.
    timeout 240 "$TAPLAND" --headless --content "$CONTENT" --script "$WORK/script.txt" --log "$LOG" --trace "${RUN_OPTIONS[@]}" "$@" 2> "$ERR"
    STATUS=$?
}

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# expect_line TEXT: some log line holds TEXT after its time prefix (fixed string, whole rest of line).
expect_line() {
    grep -qxF -- "$1" <(sed -E 's/^\[ *[0-9.]+\] //' "$LOG") || fail "no log line \"$1\""
}

# expect_count N TEXT: exactly N log lines hold TEXT (fixed string, anywhere in the line).
expect_count() {
    local n
    n=$(grep -cF -- "$2" "$LOG")
    [[ $n == "$1" ]] || fail "expected $1 line(s) with \"$2\", found $n"
}

# expect_status N: the last run ended with status N.
expect_status() {
    [[ $STATUS == "$1" ]] || fail "expected exit status $1, got $STATUS (stderr: $(head -c 300 "$ERR"))"
}

finish() {
    if ((failures)); then
        echo "--- last log:"; cat "$LOG" 2>/dev/null
        exit 1
    fi
    echo "PASS"
}
