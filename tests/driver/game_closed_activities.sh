# What a closed activity leaves behind must never catch a tap or break a frame: the number
# strip's 10 under the words board's apple, the picture book's page over the middle of the
# screen, and a picture the strip grew huge and turned, drawn again in a small window.
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/game.bash"

# Ten things on the number strip, back, then the first words: the apple answers.
run_game <<'SCRIPT'
6.5 tap Category1/m11
7.0 tap level11/board/Scroll View2/Viewport/Content/a10
7.5 tap level11/board/num10/p6
8.5 tap back
9.5 tap Category1/m8
10.0 tap level8/board/b1
10.5 screenshot /tmp/tapland_pf_after_strip.png
SCRIPT
expect_status 0
expect_exact 1 "trace: sound play apple"
expect_count 0 "not one of its items"
expect_count 0 "error:"

# The book's first page, then the number strip: a tap in the middle beside the sun reaches
# nothing of the closed book (the strip says nothing and grows nothing).
run_game <<'SCRIPT'
6.5 tap Category1/m9
7.5 tap back
8.5 tap Category1/m11
10.0 tap-at 760 333
10.5 dump level9/board/pages/1/Picture
SCRIPT
expect_status 0
expect_dump level9/board/pages/1/Picture "scale=1,1,1"
expect_count 0 "] Picture"
expect_count 0 "error:"

# The same with the book opened again while the strip's answer still runs, in a 320 x 180
# window: the frame is drawn and the run ends normally.
run_game --window 320x180 <<'SCRIPT'
6.5 tap Category1/m9
7.5 tap back
8.5 tap Category1/m11
10.0 tap-at 195 83
10.3 tap back
10.65 tap Category1/m9
10.7 screenshot /tmp/tapland_pf_book_again.png
11.5 tap level9/board/pages/1/Picture
SCRIPT
expect_status 0
expect_exact 1 "trace: sound play apple"
expect_count 0 "error:"

finish
