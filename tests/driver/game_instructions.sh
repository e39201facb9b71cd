# Every board says what to do: its instruction a moment after it opens, once more after ten
# seconds without a tap (with a pulse of the thing to do), never more often; never under a
# full-screen ad, and again once the ad has closed.
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/game.bash"

# One visit per board, the rooms of activity 1 and the jigsaws of activity 6 included: open it,
# touch nothing for a while, leave. Each row: the tap that opens it, the instruction's object,
# how long to stay, the tap that leaves. The memory cards hold the input lock through their
# 14.6 s deal and the alphabet strip through its 3.8 s slide-in, which is not idle time: their
# reminder comes 10 s after that. A room list or jigsaw picker that opens again says its
# sentence again (one more for each return to it).
VISITS=(
    "Category1/m1|level1/Scroll_View1|11|-"
    "level1/Scroll_View1/room2|level1/lev2|11|Back_Room"
    "level1/Scroll_View1/room1|level1/lev1|16|Back_Room"
    "level1/Scroll_View1/room3|level1/lev3|11|Back_Room"
    "level1/Scroll_View1/room4|level1/lev4|11|Back_Room"
    "-|-|0|back"
    "Category1/m2|level2|11|back"
    "Category1/m3|level3|11|back"
    "Category1/m4|level4|11|back"
    "Category1/m5|level5|11|back"
    "Category1/m6|level6/jigsaw|11|-"
    "level6/jigsaw/puzzle1|level6/match_puz1|11|jigsaw_Back"
    "level6/jigsaw/puzzle2|level6/match_puz2|11|jigsaw_Back"
    "-|-|0|back"
    "Category1/m7|level7|11|back"
    "Category1/m8|level8|11|back"
    "Category1/m9|level9|11|back"
    "Category1/m10|level10|11|back"
    "Category1/m11|level11|11|back"
    "Category1/m12|level12|11|back"
    "Category1/m13|level13|11|back"
    "Category1/m14|level14|26|back"
    "Category1/m15|level15|11|back"
    "Category1/m16|level16|11|back"
)
t=6.5
paths=()
{
    for v in "${VISITS[@]}"; do
        IFS='|' read -r open path stay leave <<< "$v"
        if [[ $open != - ]]; then
            echo "$t tap $open"
            paths+=("$path")
        fi
        t=$(calc "$t + $stay")
        [[ $leave != - ]] && echo "$t tap $leave"
        t=$(calc "$t + 1")
    done
} > "$WORK/visits.txt"
run_game --ads off < "$WORK/visits.txt"
expect_status 0
for path in "${paths[@]}"; do
    # The times of this board's sentences: the first 0.6 s after it opened, the second one after
    # ten quiet seconds (later on the memory cards), and no third.
    said=$(grep -F "trace: instruction $path say" "$LOG" | sed -E 's/^\[ *([0-9.]+)\].*/\1/')
    returns=$(grep -cE "^[0-9.]+ tap ${path%/*}/${path##*/}/" "$WORK/visits.txt")
    [[ $(wc -w <<< "$said") == $((2 + returns)) ]] ||
        { fail "$path said its instruction $(wc -w <<< "$said") times, not $((2 + returns))"; continue; }
    read -r first second _ <<< "$(echo $said)"
    gap=$(calc "$second - $first")
    if [[ $path == level14 || $path == level1/lev1 ]]; then
        awk -v g="$gap" 'BEGIN { exit !(g > 10) }' || fail "$path: reminder $gap s after the first"
    else
        awk -v g="$gap" 'BEGIN { exit !(g > 9.99 && g < 10.02) }' || fail "$path: reminder $gap s after the first"
    fi
    expect_count 1 "trace: instruction $path pulse "
done
# Each sentence is the board's own clip: a registry sound or, for find-the-object, its prompt.
for sound in "say choose room" "say tap letter" "say letter pictures" "say letter sound" "say tap number" \
    "say play song" "say count" "say choose puzzle" "say jigsaw" "say find letter a" "say word name" "say book" \
    "say reactions" "say number strip" "say swap" "say drag hit" "say memory" "say type"; do
    expect_line "trace: sound play $sound"
done
expect_exact 2 "trace: clip play sounds/voice/find_bag.ogg"
expect_count 0 "error:"
expect_count 0 "warning:"

# Leaving mid-sentence stops the sentence: nothing of the board is heard over the menu.
run_game --ads off <<'SCRIPT'
6.5 tap Category1/m4
7.3 tap back
9.0 dump level4
SCRIPT
expect_status 0
expect_exact 1 "trace: sound play say tap number"
grep -qF "[   7.617] trace: sound stop say tap number" "$LOG" || fail "the sentence went on over the menu"

# Under a full-screen ad nothing is said, however long the ad stays; the sentence comes half a
# second after the ad closes, the reminder ten seconds after that. The app-open ad covers the
# title; the interstitial covers the board as it opens. (With a general audience: children see
# no ad when a board opens.)
AUDIENCE=()
[[ $("$TAPLAND" --help 2>&1) == *--ads-audience* ]] && AUDIENCE=(--ads-audience general)
run_game --ads fill "${AUDIENCE[@]}" <<'SCRIPT'
6.4 ad close
7.0 tap Category1/m15
21.0 ad close
40.0 tap back
41.0 tap Category1/m4
44.0 ad close
50.0 tap back
SCRIPT
expect_status 0
expect_line "trace: ad interstitial show"
first=$(grep -F "trace: instruction level15 say" "$LOG" | head -1 | sed -E 's/^\[ *([0-9.]+)\].*/\1/')
closed=$(grep -F "trace: ad interstitial closed" "$LOG" | head -1 | sed -E 's/^\[ *([0-9.]+)\].*/\1/')
[[ -n $first && -n $closed ]] || fail "no instruction or no close (said at '$first', closed at '$closed')"
awk -v s="$first" -v c="$closed" 'BEGIN { exit !(s - c > 0.49 && s - c < 0.52) }' ||
    fail "the prompt came at $first, the ad closed at $closed"
expect_exact 2 "trace: instruction level15 say"
expect_exact 2 "trace: clip play sounds/voice/find_bag.ogg"
grep -F "trace: clip play sounds/voice/find_bag.ogg" "$LOG" | head -1 | grep -qF "[  21.500]" ||
    fail "the find prompt was not said on the ad's close"
grep -qF "[  31.500] trace: instruction level15 say" "$LOG" || fail "no reminder 10 s after the ad"
expect_exact 1 "trace: instruction level4 say"
grep -qF "[  44.500] trace: instruction level4 say" "$LOG" || fail "level4 did not wait for its ad"
expect_count 0 "error:"

finish
