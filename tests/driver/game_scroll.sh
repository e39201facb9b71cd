# The scrolling boards in the real game: the alphabet strip (a class room of activity 1) and the
# number strip (activity 11), opened from the menu, scrolled, chosen by call and by tap.
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/game.bash"
STRIP="level1/lev1/Scroll View2/Viewport/Content"

run_game <<SCRIPT
6.5 tap Category1/m1
7.0 tap level1/Scroll_View1/room1
# The pictures of "a" slide in from 8 s.
11.0 dump level1/lev1/show1
12.0 call level1/lev1 Scorll_alpha select_images 3
15.9 dump level1/lev1/show1
15.9 dump level1/lev1/show4
15.9 dump $STRIP/a3
15.9 dump $STRIP/a1
16.0 tap level1/lev1/show1
16.5 drag "$STRIP/a5" "$STRIP/a1" 0.5
17.5 dump $STRIP
17.6 tap $STRIP/a9
18.0 dump $STRIP/a3
21.6 dump level1/lev1/show2
21.7 screenshot /tmp/tapland_alphabet.png
21.8 tap level1/lev1/show2
22.5 tap Back_Room
23.0 dump level1/lev1
23.0 dump back
SCRIPT
expect_status 0
expect_dump level1/lev1/show1 "sprite=pictures/things/car.svg"
expect_count 1 "dump level1/lev1/show4 active=true/true pos=5.8333,0.5556,0 lpos=630,60,0 scale=1,1,1 rot=0,0,0 sprite=pictures/things/cookie.svg"
expect_count 1 "sprite=pictures/things/cookie.svg"
expect_count 1 "lpos=-400,0,0 scale=0.1137,0.2147,0.7564"
grep -F "dump $STRIP/a1 " "$LOG" | grep -qF "lpos=-760,0,0 scale=0.09,0.17,0.6038" || fail "a1 is not back to its normal scale"
expect_exact 1 "trace: clip play sounds/voice/word_car.ogg"
expect_dump level1/lev1/show2 "sprite=pictures/things/ice_skate.svg"
expect_exact 1 "trace: clip play sounds/voice/word_ice_skate.ogg"
expect_dump "$STRIP/a3" "scale=0.09,0.17,0.6038"
expect_dump level1/lev1 "active=false/false"
expect_dump back "active=true/true"
expect_exact 1 "trace: sound play back1"
# The drag scrolled the strip to the left.
grep -F "] dump $STRIP active=" "$LOG" | grep -qE "lpos=-[0-9]" || fail "the strip did not scroll: $(grep -F "dump $STRIP " "$LOG")"

run_game <<'SCRIPT'
6.5 tap Category1/m11
7.0 dump level11/board/num1
7.0 call level11/board Scroll_number number_click 7
7.5 dump level11/board/num7
7.5 dump level11/board/num1
7.6 tap level11/board/num7/p3
7.9 tap level11/board/num7/p3
9.5 dump level11/board/num7/p3
9.6 tap "level11/board/Scroll View2/Viewport/Content/a3"
10.0 dump level11/board/num3
10.0 dump level11/board/num7
10.0 dump "level11/board/Scroll View2/Viewport/Content/a3"
10.0 dump "level11/board/Scroll View2/Viewport/Content/a7"
10.1 tap back
10.7 call / Global level_fun 11
11.0 dump level11/board/num1
11.0 dump "level11/board/Scroll View2/Viewport/Content/a1"
11.0 dump "level11/board/Scroll View2/Viewport/Content/a3"
SCRIPT
expect_status 0
expect_count 2 "dump level11/board/num1 active=true/true"
expect_dump level11/board/num7 "active=false/false"
expect_exact 2 "trace: sound play fish"
expect_count 1 "dump level11/board/num7/p3 active=true/true"
expect_dump level11/board/num7/p3 "scale=5184,5184,5184"
expect_dump level11/board/num7/p3 "sort=500"
expect_count 1 "dump level11/board/num3 active=true/true"
expect_count 1 'lpos=-428,0,0 scale=0.1051,0.3276,1.149'
expect_dump "level11/board/Scroll View2/Viewport/Content/a7" "scale=0.0836,0.2606,0.9139"
expect_dump "level11/board/Scroll View2/Viewport/Content/a1" "scale=0.1051,0.3276,1.149"
expect_dump "level11/board/Scroll View2/Viewport/Content/a3" "scale=0.0836,0.2606,0.9139"
expect_count 0 "error:"
finish
