# The finding games in the real game: a deal of the memory cards (activity 14) with an early tap,
# a wrong card and the right one, and two rounds of find-the-object (activity 15).
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/game.bash"

# The menu tap at 6.5 s opens the cards in the next frame (6.517 s); the lock opens 14.6 s later.
run_game <<'SCRIPT'
6.5 tap Category1/m14
9.0 screenshot /tmp/tapland_memory_faceup.png
12.0 dump level14/board/Time_Text
12.0 screenshot /tmp/tapland_memory_countdown.png
20.9 tap level14/board/b2
21.0 dump level14/board/Time_Text
21.0 screenshot /tmp/tapland_memory_ask.png
21.3 tap level14/board/b4
21.8 screenshot /tmp/tapland_memory_wrong.png
21.8 dump level14/board/b4/ans4
23.5 dump level14/board/b4/ans4
24.0 tap level14/board/b2
24.5 dump level14/board/b2
24.5 dump correct_click
25.2 screenshot /tmp/tapland_memory_right.png
27.1 dump correct_click
28.6 dump level14/board/ans1
28.6 dump level14/board/b2/ans2
28.6 get level14/board find_same_obj rand_val
38.0 screenshot /tmp/tapland_memory_second_deal.png
SCRIPT
expect_status 0
expect_count 1 "dump level14/board/Time_Text active=true/true"
expect_dump level14/board/Time_Text "active=false/false"
# The early tap did nothing; the wrong card and the right one each turned with "card_sing".
expect_exact 2 "trace: sound play card_sing"
grep -qF "[  21.300] trace: sound play card_sing" "$LOG" || fail "the wrong card did not turn at once"
grep -qF "[  21.800] trace: sound play wrong" "$LOG" || fail "\"wrong\" is not 0.5 s after the wrong tap"
grep -qF "[  24.500] trace: sound play good job" "$LOG" || fail "\"good job\" is not 0.5 s after the right tap"
grep -F "dump level14/board/b4/ans4 " "$LOG" | head -1 | grep -qF "scale=1,1,1" || fail "the wrong card's face is not shown"
expect_dump level14/board/b4/ans4 "scale=0,0,0"
# The marker stands one world unit (108 reference pixels) below the right card, then goes.
b2=$(grep -F "dump level14/board/b2 active=" "$LOG" | sed -E 's/.* pos=([-0-9.]+),([-0-9.]+),.*/\1 \2/')
marker=$(grep -F "dump correct_click active=true" "$LOG" | sed -E 's/.* pos=([-0-9.]+),([-0-9.]+),.*/\1 \2/')
[[ -n $marker ]] || fail "the marker was not shown after the right tap"
awk -v a="$b2" -v b="$marker" 'BEGIN { split(a, p, " "); split(b, m, " ");
  exit !((p[1] - m[1])^2 < 1e-6 && (p[2] - 1 - m[2])^2 < 1e-6) }' || fail "marker at $marker, card at $b2"
expect_dump correct_click "active=false/false"
# The next deal: target 2 of the pool on the target and on the right card.
expect_dump level14/board/ans1 "sprite=pictures/things/banana.svg"
expect_dump level14/board/b2/ans2 "sprite=pictures/things/banana.svg"
expect_line "get level14/board find_same_obj rand_val = 2"
expect_count 0 "error:"
expect_count 0 "warning:"

# Find the object: the prompt spoken on entry, a wrong picture, the right one, "next"; twice.
run_game <<'SCRIPT'
6.5 tap Category1/m15
7.0 dump level15/Prompt
7.0 screenshot /tmp/tapland_find_entry.png
7.5 tap level15/board/b3
8.5 tap level15/board/b1
9.6 screenshot /tmp/tapland_find_right.png
9.6 dump level15/board/tic
9.6 dump level15/board/next
9.7 tap level15/board/next
10.2 screenshot /tmp/tapland_find_clearing.png
12.2 dump level15/Prompt
12.2 dump level15/board/b1
12.2 dump level15/board/next
12.2 screenshot /tmp/tapland_find_second.png
13.0 tap level15/board/b1
14.5 tap level15/board/next
16.5 dump level15/Prompt
16.5 dump level15/board/b1
16.6 tap back
17.5 dump circle_effect
SCRIPT
expect_status 0
expect_count 1 'dump level15/Prompt active=true/true pos=0,3.0556,0 lpos=0,330,0 scale=1,1,1 rot=0,0,0 text="Find Bag"'
expect_exact 1 "trace: clip play sounds/voice/find_bag.ogg"
expect_exact 1 "trace: sound play nooo"
expect_exact 2 "trace: sound play corr"
expect_exact 2 "trace: sound play good job"
expect_dump level15/board/tic "fill=1"
grep -F "dump level15/board/next active=true/true" "$LOG" | head -1 | grep -qE "scale=0\.0(08|09|1)" || fail "\"next\" is not pulsing after the right tap"
# "next" deals 1.2 s after it is pressed (released at 9.717 s): the boat, then the book.
grep -qF "[  10.917] trace: clip play sounds/voice/find_boat.ogg" "$LOG" || fail "the boat's prompt is not spoken 1.2 s after next"
expect_exact 1 "trace: clip play sounds/voice/find_book.ogg"
expect_line "2"
expect_line "3"
expect_count 1 'text="Find Boat"'
expect_dump level15/Prompt 'text="Find Book"'
expect_dump level15/board/b1 "sprite=pictures/things/book.svg"
expect_count 1 "dump level15/board/next active=false/false"
# One line for each distractor slot of the two deals: "Correct" or the slot, "same..repeated", the entry.
n=$(sed -E 's/^\[ *[0-9.]+\] //' "$LOG" | grep -cxE "Correct|[123]same\.\.repeated[0-9]+")
[[ $n == 6 ]] || fail "expected 6 distractor lines, found $n"
expect_dump circle_effect "active=false/false"
expect_count 0 "error:"
expect_count 0 "warning:"
finish
