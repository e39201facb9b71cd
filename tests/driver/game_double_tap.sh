# A double tap goes one screen, not two: the control that the first tap reveals under the finger
# (the activity's back control where the class room's was; the jigsaw picker where menu plate 6
# was) takes no press for a moment, and takes taps again after it.
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/game.bash"

run_game <<'SCRIPT'
6.5 tap Category1/m1
7.0 tap level1/Scroll_View1/room1
12.0 tap Back_Room
12.1 tap Back_Room
13.0 dump level1
13.0 dump level1/Scroll_View1
13.0 dump Category1
13.5 tap back
14.5 dump Category1
15.0 tap Category1/m6
15.1 tap Category1/m6
16.0 dump level6/jigsaw
16.0 dump level6/match_puz1
16.0 dump level6/match_puz2
SCRIPT
expect_status 0
# The second tap on the class room's back control did not also leave the activity.
expect_dump level1 "active=true/true"
expect_dump level1/Scroll_View1 "active=true/true"
grep -F "] dump Category1 active=" "$LOG" | head -1 | grep -qF "active=false/false" || fail "the menu opened on the second tap"
# A tap a moment later works as always.
expect_dump Category1 "active=true/true"
# One back1 for the class room's back control, one for the activity's.
expect_exact 2 "trace: sound play back1"
# Menu plate 6 opens the jigsaw picker; the second tap does not choose a jigsaw under it.
expect_dump level6/jigsaw "active=true/true"
expect_dump level6/match_puz1 "active=false/false"
expect_dump level6/match_puz2 "active=false/false"
expect_count 0 "error:"
finish
