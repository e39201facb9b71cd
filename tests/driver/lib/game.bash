# For driver tests against the real game: its own content, and exact-line counts.
CONTENT=content
# Test ads would cover what these scripts look at: the ad network stays silent unless a script
# asks for it (game_ads.sh passes --ads fill or nofill, which comes later and wins).
RUN_OPTIONS=(--ads off)

# The activities' numbers, in order, as the menu's plates open them (one a line).
activity_numbers() {
    grep -o '"arg": *[0-9]*' "$CONTENT/scenes/menu.json" | grep -o '[0-9]*$' | sort -n
}

# expect_exact N TEXT: exactly N log lines are TEXT after their time prefix.
expect_exact() {
    local n
    n=$(sed -E 's/^\[ *[0-9.]+\] //' "$LOG" | grep -cxF -- "$2")
    [[ $n == "$1" ]] || fail "expected $1 line(s) \"$2\", found $n"
}

# expect_dump PATH KEY=VALUE: the last dump of PATH shows KEY=VALUE.
expect_dump() {
    local line
    line=$(grep -F "] dump $1 active=" "$LOG" | tail -1)
    [[ " $line " == *" $2 "* ]] || fail "dump $1: expected $2 in: $line"
}

# calc EXPR: a number worked out for a script's times (awk, which every Debian has).
calc() {
    awk "BEGIN { printf \"%g\", $1 }"
}
