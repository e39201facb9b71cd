# The tap-to-learn boards in the real game: each opened from the menu, its items tapped by path,
# the sounds heard (trace), the scales and labels seen (dump), a screenshot, and back.
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/game.bash"

# Numbers (4): a tap says the tile's own number and pulses it; leaving puts it back (z = 0).
run_game <<'SCRIPT'
6.5 tap Category1/m4
7.0 tap level4/board/b3
7.2 tap level4/board/b5
7.5 dump level4/board/b3
8.0 tap level4/board/b5
8.5 screenshot /tmp/tapland_level4.png
9.0 tap back
9.5 dump level4/board/b5
SCRIPT
expect_status 0
expect_exact 1 "trace: sound play 3"
expect_exact 1 "trace: sound play 5"
expect_dump level4/board/b3 "scale=1.15,1.15,1"
expect_dump level4/board/b5 "scale=1,1,0"

# Counting with animations (5): each tile says its number; the last one stops when the child leaves.
run_game <<'SCRIPT'
6.5 tap Category1/m5
7.0 tap level5/board/b4
7.8 tap level5/board/b2
8.6 tap level5/board/b4
9.5 tap back
10.0 dump level5
SCRIPT
expect_status 0
expect_exact 2 "trace: sound play 4"
expect_exact 1 "trace: sound play 2"
expect_exact 1 "trace: sound stop 4"

# Both counting boards (4 and 5): every tile shows as many things ("t1" onwards) as the number
# it says, and its label shows that number.
{
    for board in level4 level5; do
        for n in 1 2 3 4 5 6 7 8 9 10; do
            echo "6.5 list $board/board/b$n"
            echo "6.5 dump $board/board/b$n/Number"
        done
    done
} > "$WORK/count.txt"
run_game < "$WORK/count.txt"
expect_status 0
for board in level4 level5; do
    for n in 1 2 3 4 5 6 7 8 9 10; do
        things=$(grep -F "list $board/board/b$n = " "$LOG" | grep -oE '\bt[0-9]+\b' | wc -l)
        [[ $things == "$n" ]] || fail "$board tile $n shows $things things"
        expect_dump "$board/board/b$n/Number" "text=\"$n\""
    done
done

# Find the letter a (7): "a" is right, any other letter says "no" and shakes the board.
run_game <<'SCRIPT'
6.5 tap Category1/m7
7.0 tap level7/board/b1
7.5 tap level7/board/b3
7.6 dump level7/board
8.2 dump level7/board
8.3 tap back
SCRIPT
expect_status 0
expect_exact 1 "trace: sound play a"
expect_exact 1 "trace: sound play no"
expect_dump level7/board "lpos=0,0,0"

# First words (8): the label shows the word; for 1 s taps do not work.
run_game <<'SCRIPT'
6.5 tap Category1/m8
7.0 tap level8/board/b3
7.3 tap level8/board/b1
7.9 dump level8/Word
8.2 tap level8/board/b4
8.3 dump level8/Word
8.35 screenshot /tmp/tapland_level8.png
9.5 tap back
10.0 dump level8/Word
10.0 dump level8
SCRIPT
expect_status 0
expect_exact 1 "trace: sound play dog"
expect_exact 0 "trace: sound play apple"
expect_exact 1 "trace: sound play elephant"
expect_count 1 'dump level8/Word active=true/true pos=0,2.963,0 lpos=0,320,0 scale=1,1,1 rot=0,0,0 text="dog"'
expect_count 1 'text="elephant"'
expect_dump level8/Word 'text=""'
expect_dump level8 "active=false/false"

# The back control does not wait for that second: pressed while the word's lock holds, it
# leaves after its 0.3 s, and the label is cleared.
run_game <<'SCRIPT'
6.5 tap Category1/m8
7.0 tap level8/board/b3
7.5 tap back
7.9 dump level8
7.9 dump Category1
7.9 dump level8/Word
SCRIPT
expect_status 0
expect_exact 1 "trace: sound play back1"
expect_dump level8 "active=false/false"
expect_dump Category1 "active=true/true"
expect_dump level8/Word 'text=""'

# The picture book (9): page 1 says "apple"; next four times reaches page 5, which says "6".
run_game <<'SCRIPT'
6.5 tap Category1/m9
7.0 dump level9/board/Prev
7.1 tap level9/board/pages/1/Picture
7.3 tap level9/board/Next
7.4 tap level9/board/Next
7.5 tap level9/board/Next
7.6 tap level9/board/Next
8.3 tap level9/board/pages/5/Picture
8.5 dump level9/board/pages/5
8.5 dump level9/board/pages/1
8.6 screenshot /tmp/tapland_level9.png
9.5 tap back
SCRIPT
expect_status 0
expect_dump level9/board/Prev "active=false/false"
expect_exact 1 "trace: sound play apple"
expect_exact 1 "trace: sound stop apple"
expect_exact 1 "trace: sound play 6"
expect_dump level9/board/pages/5 "active=true/true"
expect_dump level9/board/pages/1 "active=false/false"

# Tap reactions (10): the animal's own sound, the star burst at it, and afterwards it stays
# drawn at its sort order + 4.
run_game --seed 7 <<'SCRIPT'
6.5 tap Category1/m10
7.0 tap level10/board/b1
7.1 dump star_effect
7.1 dump level10/board/b1
7.3 tap level10/board/b2
7.8 dump star_effect
7.8 dump level10/board/b1
9.0 tap back
SCRIPT
expect_status 0
expect_exact 1 "trace: sound play cow"
expect_exact 0 "trace: sound play cat"
expect_count 1 "dump star_effect active=true/true pos=-6.2963,1.5741,0"
expect_dump star_effect "active=false/false"
expect_dump level10/board/b1 "sort=14"

# Typing (16): a, b, space, a; backspace removes the last one.
run_game <<'SCRIPT'
6.5 tap Category1/m16
7.0 tap level16/board/b1
7.5 tap level16/board/b2
8.0 tap level16/board/b30
8.5 tap level16/board/b1
8.9 dump level16/Typed
9.0 tap level16/Backspace
9.1 dump level16/Typed
9.2 tap level16/Sound
9.6 tap back
10.2 dump level16/Typed
SCRIPT
expect_status 0
expect_count 1 'text="ab a"'
expect_count 1 'text="ab "'
expect_exact 1 "trace: sound play space"
expect_exact 1 "trace: sound play del"
expect_exact 1 "trace: sound play remove"
expect_dump level16/Typed 'text=""'

# The class rooms of activity 1: capital letters, letter sounds and counting to 26.
run_game <<'SCRIPT'
6.5 tap Category1/m1
7.0 tap level1/Scroll_View1/room2
7.2 tap level1/lev2/b3
7.7 screenshot /tmp/tapland_room2.png
7.8 tap Back_Room
8.0 tap level1/Scroll_View1/room3
8.2 tap level1/lev3/b10
8.8 tap Back_Room
9.0 tap level1/Scroll_View1/room4
9.2 tap level1/lev4/b26
9.3 tap level1/lev4/b12
9.5 tap Back_Room
9.7 dump level1/Scroll_View1
9.8 tap back
SCRIPT
expect_status 0
expect_exact 1 "trace: sound play c"
expect_exact 1 "trace: sound play j"
expect_exact 1 "trace: sound play 26"
expect_exact 1 "trace: sound play 12"
expect_exact 3 "trace: sound play back1"
expect_dump level1/Scroll_View1 "active=true/true"
expect_count 0 "error:"
finish
