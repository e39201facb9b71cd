# Drag and hit in the real game (activity 13): a picture dropped on the other shadow bounces
# back; two pages filled by dragging each picture to its shadow by path, each saying its word
# and turning 1.5 s after the second hit; the page buttons; leaving and coming back.
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/game.bash"
P=level13/board/game_level

run_game <<SCRIPT
6.5 tap Category1/m13
7.0 screenshot /tmp/tapland_dragandhit_start.png
7.0 dump $P/b1/b1
7.2 drag $P/b1/b1 $P/b1/a2 0.5
8.4 dump $P/b1/b1
8.5 drag $P/b1/b1 $P/b1/a1 0.5
9.3 screenshot /tmp/tapland_dragandhit_mid.png
9.5 drag $P/b1/b2 $P/b1/a2 0.5
10.3 screenshot /tmp/tapland_dragandhit_full.png
10.3 dump $P/b1
11.8 dump $P/b1
11.8 dump $P/b2
11.8 dump level13/board/Prev
12.0 drag $P/b2/b1 $P/b2/a1 0.5
13.0 drag $P/b2/b2 $P/b2/a2 0.5
13.6 screenshot /tmp/tapland_dragandhit_page2_full.png
15.2 dump $P/b3
15.3 tap level13/board/Prev
15.6 dump $P/b2
15.6 dump $P/b2/b1
15.6 get $P/b2/a1 Property pro
15.8 tap level13/board/Next
16.0 tap back
16.6 dump level13
17.0 tap Category1/m13
17.5 dump $P/b1
17.5 dump level13/board/Prev
SCRIPT
expect_status 0
home=$(grep -F "] dump $P/b1/b1 active=" "$LOG" | head -1 | grep -oE "lpos=[^ ]+")
[[ -n $home ]] || fail "no dump of the first picture"
grep -F "] dump $P/b1/b1 active=" "$LOG" | sed -n 2p | grep -qF "$home" || fail "the missed picture did not come home ($home)"
expect_exact 1 "trace: sound play dog"
expect_exact 1 "trace: sound play cat"
expect_exact 1 "trace: sound play cow"
expect_exact 1 "trace: sound play pig"
grep -F "] dump $P/b1 active=" "$LOG" | head -1 | grep -qF "active=true/true" || fail "page 1 turned too soon"
grep -F "] dump $P/b1 active=" "$LOG" | sed -n 2p | grep -qF "active=false/false" || fail "page 1 did not turn"
expect_dump $P/b3 "active=true/true"
expect_line "2"
expect_dump $P/b2 "active=true/true"
expect_dump $P/b2/b1 "$home"
expect_line "get $P/b2/a1 Property pro = 0"
expect_dump level13 "active=false/false"
expect_dump $P/b1 "active=true/true"
expect_dump level13/board/Prev "active=false/false"
finish
