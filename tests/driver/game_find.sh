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
finish
