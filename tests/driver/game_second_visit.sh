# What a child meets on coming back and on quick taps: a tapped thing ends at its resting size
# however often it is tapped and the board left, the number strip keeps one number enlarged, the
# alphabet keeps its lock closed for the whole slide-in that runs and lets no old wobble
# tilt a new one, and the typing board's keys are at rest when it opens.
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/game.bash"

# dump_scales PATH: every dump of PATH, as its scale alone, one a line.
dump_scales() {
    grep -F "] dump $1 active=" "$LOG" | grep -oE " scale=[^ ]+" | sed 's/ scale=//'
}
# expect_every_scale PATH XY: every dump of PATH shows the local scale XY in x and y.
expect_every_scale() {
    local n bad
    n=$(dump_scales "$1" | wc -l)
    bad=$(dump_scales "$1" | grep -vE "^$2,[^,]+$" | tr '\n' ' ')
    ((n > 0)) || fail "no dump of $1"
    [[ -z $bad ]] || fail "$1 is not at its resting scale $2: $bad"
}

# The picture book and the counting tiles of class room 4: tapped, left while they pulse and
# come back to, five times over; each visit finds them at rest.
# five_visits T OPEN ITEM BACK: from time T, five times: OPEN, look at ITEM, tap it, BACK while it
# pulses. Each visit takes 2.5 s.
five_visits() {
  local t=$1
  for visit in 1 2 3 4 5; do
    echo "$t tap $2"
    echo "$(calc "$t + 0.4") dump $3"
    echo "$(calc "$t + 0.5") tap $3"
    echo "$(calc "$t + 1.6") tap $4"
    t=$(calc "$t + 2.5")
  done
}
{
  five_visits 6.5 Category1/m9 level9/board/pages/1/Picture back
  echo "19.0 tap Category1/m1"
  five_visits 19.5 level1/Scroll_View1/room4 level1/lev4/b8 Back_Room
  echo "32.0 dump level1/lev4/b8"
} | run_game
expect_status 0
expect_every_scale level9/board/pages/1/Picture "1,1"
expect_every_scale level1/lev4/b8 "1,1"
expect_exact 5 "trace: sound play apple"
expect_exact 5 "8"
expect_count 0 "error:"

# The number strip: back, then 7 within the back wait; on re-entry only 1 is enlarged, and after
# choosing 3 only 3.
STRIP="level11/board/Scroll View2/Viewport/Content"
run_game <<SCRIPT
6.5 tap Category1/m11
8.0 tap back
8.2 tap $STRIP/a7
9.0 tap Category1/m11
9.5 dump $STRIP/a1
9.5 dump $STRIP/a7
9.6 tap $STRIP/a3
10.0 dump $STRIP/a1
10.0 dump $STRIP/a3
10.0 dump $STRIP/a7
SCRIPT
expect_status 0
SELECTED="0.1051,0.3276,1.149" NORMAL="0.0836,0.2606,0.9139"
[[ $(dump_scales "$STRIP/a1" | head -1) == "$SELECTED" ]] || fail "re-entry: 1 is not enlarged"
[[ $(dump_scales "$STRIP/a7" | head -1) == "$NORMAL" ]] || fail "re-entry: 7 is still enlarged"
expect_dump "$STRIP/a1" "scale=$NORMAL"
expect_dump "$STRIP/a3" "scale=$SELECTED"
expect_dump "$STRIP/a7" "scale=$NORMAL"
expect_count 0 "error:"

# The alphabet: a letter during the slide-in holds the input lock closed for 3.8 s after the
# press, however the entry's own lock was timed; the back control leaves whenever it is pressed.
ALPHA="level1/lev1/Scroll View2/Viewport/Content"
run_game <<SCRIPT
6.5 tap Category1/m1
7.0 tap level1/Scroll_View1/room1
10.0 tap $ALPHA/a3
12.0 get / Global mouse_enabled
13.75 get / Global mouse_enabled
13.85 get / Global mouse_enabled
13.9 tap Back_Room
14.0 dump level1/lev1
SCRIPT
expect_status 0
grep -F "get / Global mouse_enabled = " "$LOG" | sed -n 1,2p | grep -qvF "= false" &&
    fail "the lock opened before 3.8 s after a letter press: $(grep -F "get / Global" "$LOG")"
grep -F "get / Global mouse_enabled = " "$LOG" | sed -n 3p | grep -qF "= true" ||
    fail "the lock did not open 3.8 s after a letter press"
expect_dump level1/lev1 "active=false/false"
expect_exact 1 "trace: sound play back1"
expect_count 0 "error:"

# A letter in the first second: the entry's slide-in that follows stops the letter's, so no slot
# tilts while it slides home, and the lock waits for the entry's 4.8 s.
run_game <<SCRIPT
6.5 tap Category1/m1
7.0 tap level1/Scroll_View1/room1
7.5 tap $ALPHA/a5
9.75 dump level1/lev1/show1
9.75 dump level1/lev1/show4
11.5 get / Global mouse_enabled
11.9 get / Global mouse_enabled
11.9 tap Back_Room
12.0 dump level1/lev1
SCRIPT
expect_status 0
for s in show1 show4; do
    grep -F "] dump level1/lev1/$s active=" "$LOG" | grep -qF " rot=0,0,0 " ||
        fail "$s tilts while the slots slide in: $(grep -F "dump level1/lev1/$s " "$LOG")"
done
grep -F "get / Global mouse_enabled = " "$LOG" | head -1 | grep -qF "= false" ||
    fail "the lock opened before 4.8 s after the entry"
grep -F "get / Global mouse_enabled = " "$LOG" | sed -n 2p | grep -qF "= true" ||
    fail "the lock did not open 4.8 s after the entry"
expect_dump level1/lev1 "active=false/false"
expect_count 0 "error:"

# The typing board: a key pressed in the back wait is at rest on the next visit, and a press
# brings it back there.
run_game <<'SCRIPT'
6.5 tap Category1/m16
8.0 tap back
8.2 tap level16/board/b1
9.0 tap Category1/m16
9.5 dump level16/board/b1
9.6 tap level16/board/b1
10.8 dump level16/board/b1
SCRIPT
expect_status 0
expect_every_scale level16/board/b1 "1,1"
expect_exact 2 "trace: sound play a"
expect_count 0 "error:"
finish
