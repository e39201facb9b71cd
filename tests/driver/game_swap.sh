# The swap puzzle in the real game (activity 12): solved from its start by tapping pieces by
# path, with a double tap on a selected piece and a tap while two pieces glide; the win, the
# button that reopens the input lock, playing on to a second win, and the arrangement kept when
# the child comes back.
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/game.bash"
B=level12/board
# The swaps after the first one that win the puzzle from its start (b1 and b4 swapped).
LAST_SWAPS="8.2 tap $B/b1
8.4 tap $B/b7
9.0 tap $B/b5
9.2 tap $B/b8
9.8 tap $B/b2
10.0 tap $B/b8"

run_game <<SCRIPT
6.5 tap Category1/m12
7.0 screenshot /tmp/tapland_swap_start.png
7.2 tap $B/b1
7.3 tap $B/b1
7.5 tap $B/b4
7.6 tap $B/b9
8.0 screenshot /tmp/tapland_swap_mid.png
$LAST_SWAPS
11.0 screenshot /tmp/tapland_swap_won.png
11.0 dump $B/success
11.0 get / Global mouse_enabled
11.6 dump level12
12.0 tap $B/success/Done
12.5 get / Global mouse_enabled
12.5 dump $B/success
12.6 tap $B/b9
12.8 tap $B/b6
13.3 screenshot /tmp/tapland_swap_again.png
13.3 dump $B/success
13.4 tap $B/b9
13.6 tap $B/b6
14.2 dump $B/success
14.3 tap $B/success/Done
14.5 dump $B/success
14.6 tap back
15.5 dump level12
16.0 tap Category1/m12
16.5 dump $B/b1
16.5 dump $B/b8
SCRIPT
expect_status 0
expect_exact 1 "4,2,3,1,5,6,7,8,9,"
expect_exact 1 "cnt...4"
expect_exact 2 "7,5,3,1,8,6,4,2,9,"
expect_exact 2 "cnt...9"
# Four swaps, four counts: the double tap and the tap during the glide started nothing. After
# the win the child plays on: a swap undoes the picture, the swap back wins again, with a cheer.
expect_exact 4 "wrong"
expect_exact 2 "succues"
expect_count 6 "cnt..."
expect_exact 2 "trace: clip play sounds/voice/praise_well_done.ogg"
expect_line "get / Global mouse_enabled = false"
expect_line "get / Global mouse_enabled = true"
# The board stays while the child plays on, and leaves at the back control.
grep -F "] dump level12 active=" "$LOG" | head -1 | grep -qF "active=true/true" || fail "left without a back"
grep -F "] dump level12 active=" "$LOG" | tail -1 | grep -qF "active=false/false" || fail "did not leave after the win"
grep -F "] dump $B/success active=" "$LOG" | sed -n 3p | grep -qF "active=false/false" || fail "the win stayed on the undone picture"
grep -F "] dump $B/success active=" "$LOG" | sed -n 4p | grep -qF "active=true/true" || fail "no second win"
expect_dump $B/success "active=false/false"
# Back again: b1 still in cell 7 (bottom left), b8 in cell 2 (top middle).
expect_dump $B/b1 "lpos=-256,-256,0"
expect_dump $B/b8 "lpos=0,256,0"
# The back control does not wait for the win's lock: it leaves 0.3 s after the press, and the
# menu gets the lock open.
run_game <<SCRIPT
6.5 tap Category1/m12
7.2 tap $B/b1
7.5 tap $B/b4
$LAST_SWAPS
11.0 get / Global mouse_enabled
11.1 tap back
11.45 dump level12
11.45 dump Category1
11.45 get / Global mouse_enabled
SCRIPT
expect_status 0
expect_line "get / Global mouse_enabled = false"
expect_line "get / Global mouse_enabled = true"
expect_dump level12 "active=false/false"
expect_dump Category1 "active=true/true"
finish
