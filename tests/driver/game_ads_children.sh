# The real game for children (the shipped content's audience), ten minutes of play that opens
# and leaves every activity in turn: no app-open ad, no interstitial when an activity opens, none
# in the first three minutes, at most one in three minutes and each only on coming back to the
# menu, every request child-directed and rated G. The child closes an ad with its round cross
# (a tap there with no ad on show lands on the sound toggle, which changes nothing here).
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/game.bash"

CROSS_PX="1173 87"  # the family close control in a 1280 x 720 window
ACTIVITY_COUNT=$(activity_numbers | wc -l)
STAY=20             # seconds in each activity: the memory cards' deal keeps back closed 14.6 s
{
    t=7.0
    n=1
    while (($(awk "BEGIN { print ($t + $STAY + 3 < 600) }"))); do
        echo "$t tap Category1/m$n"
        echo "$(calc "$t + 1") dump level$n"
        back=$(calc "$t + $STAY")
        echo "$back tap back"
        echo "$(calc "$back + 2") tap-at $CROSS_PX"
        t=$(calc "$back + 3")
        n=$((n % ACTIVITY_COUNT + 1))
    done
    echo "600.0 quit"
} > "$WORK/children.txt"
run_game --ads fill --ads-audience children --window 1280x720 < "$WORK/children.txt"
expect_status 0
expect_count 0 "] error:"
BACKS=($(awk '$2 == "tap" && $3 == "back" { print $1 }' "$WORK/children.txt"))
ENTRIES=$(grep -c " tap Category1/m" "$WORK/children.txt")
((ENTRIES >= 24)) || fail "expected every activity opened, found $ENTRIES entries"
opened=$(grep -cE "\] dump level[0-9]+ active=true/true" "$LOG")
[[ $opened == "$ENTRIES" ]] || fail "expected each of the $ENTRIES entries to open its activity, $opened did"

expect_count 0 "ad app-open"
expect_count 0 "App Open ad"
# Every load carries the child-directed tag and the content rating.
loads=$(grep -cE "trace: ad [a-z-]+ load( |$)" "$LOG")
tagged=$(grep -c "trace: ad [a-z-]* load (child-directed: true, content rating: G)$" "$LOG")
((loads > 0)) && [[ $loads == "$tagged" ]] || fail "expected every load child-directed and rated G: $tagged of $loads"

# The shows: after 180 s, 180 s or more after the last close, each within 1 s of a back.
shows=($(sed -nE 's/^\[ *([0-9.]+)\] trace: ad interstitial show$/\1/p' "$LOG"))
closes=($(sed -nE 's/^\[ *([0-9.]+)\] trace: ad interstitial closed$/\1/p' "$LOG"))
((${#shows[@]} >= 2)) || fail "expected an interstitial at a pause now and then in 10 minutes, found ${#shows[@]}"
last_close=-1000
for i in "${!shows[@]}"; do
    s=${shows[$i]}
    (($(awk "BEGIN { print ($s >= 180) }"))) || fail "an interstitial at $s s, in the first 3 minutes"
    (($(awk "BEGIN { print ($s - $last_close >= 180) }"))) || fail "an interstitial at $s s, within 3 minutes of the last ad ($last_close s)"
    near=0
    for b in "${BACKS[@]}"; do (($(awk "BEGIN { print ($s > $b && $s - $b <= 1) }"))) && near=1; done
    ((near)) || fail "an interstitial at $s s, not on coming back to the menu"
    last_close=${closes[$i]:-1e9}
done
finish
