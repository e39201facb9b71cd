# Quick taps around leaving a board, in the real game: what a visit earned or showed stays with
# that visit, a back under way wins over a later tap, the countdown's form, and the alphabet
# strip's clipped letters.
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/game.bash"
J=level6/match_puz1

# The four-piece jigsaw solved, left and opened again within the win's second: the fresh board
# stays to play. Then a piece locked, the board left 0.1 s later and opened again at 0.35 s: no
# star over its empty slot.
run_game <<SCRIPT
6.5 tap Category1/m6
7.0 tap level6/jigsaw/puzzle1
7.5 drag $J/b2 $J/a2 0.3
8.0 drag $J/b3 $J/a3 0.3
8.5 drag $J/b4 $J/a4 0.3
9.0 drag $J/b5 $J/a5 0.3
9.5 tap jigsaw_Back
9.8 tap level6/jigsaw/puzzle1
11.5 dump $J/win1
11.5 dump $J/b2
11.5 dump $J/bg
11.6 screenshot /tmp/tapland_jigsaw_reentry.png
SCRIPT
expect_status 0
expect_dump $J/win1 "active=false/false"
expect_dump $J/b2 "scale=1,1,1"
expect_dump $J/bg "scale=0.6595,0.6595,0.6595"

run_game <<SCRIPT
6.5 tap Category1/m6
7.0 tap level6/jigsaw/puzzle1
7.5 drag $J/b2 $J/a2 0.3
7.92 tap jigsaw_Back
8.2 tap level6/jigsaw/puzzle1
8.5 dump star_effect
9.0 dump star_effect
SCRIPT
expect_status 0
expect_exact 1 "trace: sound play hit"
expect_count 2 "dump star_effect active=false/false"

# Drag-and-hit: back, then a picture pressed and moved within back's wait: its arrow goes with
# the board, over the menu and in the next activity.
P=level13/board/game_level/b1/b1
run_game <<SCRIPT
6.5 tap Category1/m13
7.5 tap back
7.6 down $P
7.65 move level13/board/game_level/b1/a2
7.7 move level13/board/game_level/b1/a1
8.0 dump go_effect
8.1 up
8.5 dump go_effect
8.6 tap Category1/m4
9.2 dump go_effect
SCRIPT
expect_status 0
expect_count 0 "dump go_effect active=true"
expect_count 3 "dump go_effect active=false"

# A plate of the jigsaw menu chosen during back's wait: the back wins, the jigsaw's back control
# does not stay on the menu, and activity 6 opens on its jigsaw menu again.
run_game <<SCRIPT
6.5 tap Category1/m6
7.5 tap back
7.6 tap level6/jigsaw/puzzle1
8.2 dump jigsaw_Back
8.2 dump back
8.2 dump Category1
8.2 screenshot /tmp/tapland_menu_after_back.png
8.5 tap Category1/m6
9.2 dump level6/jigsaw
9.2 dump $J
9.2 dump jigsaw_Back
9.2 dump back
SCRIPT
expect_status 0
expect_count 2 "dump jigsaw_Back active=false/false"
expect_dump Category1 "active=true/true"
expect_dump level6/jigsaw "active=true/true"
expect_dump $J "active=false/false"
expect_dump back "active=true/true"

# The memory countdown reads minutes:seconds:milliseconds on every frame: the milliseconds
# never show 1000.
{
    echo "6.5 tap Category1/m14"
    awk 'BEGIN { for (t = 11.6; t < 16.5; t += 1 / 60) printf "%.4f dump level14/board/Time_Text\n", t }'
} | run_game
expect_status 0
n=$(grep -cE 'dump level14/board/Time_Text active=true/true .* text="[0-9]{2}:[0-9]{2}:[0-9]{3}"' "$LOG")
((n > 200)) || fail "the countdown was shown on $n frames only"
expect_count 0 ':1000"'

# The alphabet strip: "Kk" lies mostly beyond the strip's clipped right end at 1280x720; a tap
# on its hidden part selects nothing, a tap on a shown letter selects it.
run_game <<'SCRIPT'
6.5 tap Category1/m1
7.0 tap level1/Scroll_View1/room1
12.0 tap-at 1255 590
12.2 get level1/lev1 Scorll_alpha old_click_num
12.3 screenshot /tmp/tapland_alphabet_mask.png
17.0 tap "level1/lev1/Scroll View2/Viewport/Content/a3"
17.2 get level1/lev1 Scorll_alpha old_click_num
SCRIPT
expect_status 0
expect_line "get level1/lev1 Scorll_alpha old_click_num = 0"
expect_line "get level1/lev1 Scorll_alpha old_click_num = 3"
finish
