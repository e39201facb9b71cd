# What the monkey found, each as the few taps that showed it, played with the invariants on:
# the game must end each well (status 0, no breach).
source "$(dirname "$0")/lib/common.bash"

# play NAME [SEED] < script: runs the real game headless with the invariants checked every frame.
play() {
    cat > "$WORK/$1.txt"
    timeout 120 "$TAPLAND" --headless --window 320x180 --seed "${2:-1}" --ads off --invariants --script "$WORK/$1.txt" --log "$LOG" \
        2> "$ERR" > /dev/null
    STATUS=$?
    [[ $STATUS == 0 ]] || fail "$1: status $STATUS: $(head -c 400 "$ERR")"
}

# A pulsing picture left mid-pulse stayed at that scale, and the next visit pulsed from there:
# the picture book's picture, a counting tile of class room 4, a key of the typing board.
play picture_book <<'SCRIPT'
7 call / Global level_fun 9
8 tap level9/board/pages/1/Picture
9.1 tap back
12 dump level9/board/pages/1/Picture
SCRIPT
grep -q "dump level9/board/pages/1/Picture active=[a-z]*/false .* scale=1,1," "$LOG" ||
    fail "picture_book: the picture is not back at its scale: $(grep dump "$LOG")"
play counting_tile <<'SCRIPT'
7 call / Global level_fun 1
8 call / Global class_room 4
9 tap level1/lev4/b8
9.3 tap Back_Room
12.5 list /
SCRIPT
play typing_key <<'SCRIPT'
7 call / Global level_fun 16
8 tap level16/board/b5
8.35 tap back
11.5 list /
SCRIPT

# A right card of the memory game tapped in the back control's 0.3 s wait closed the input lock,
# and the routine that opens it ends with the board: the menu and every board after it were
# deaf, their back controls dead. The cards' delayed passes must not close it from the menu.
play memory_cards_lock <<'SCRIPT'
7 tap Category1/m4
8 tap back
9.85 tap Category1/m14
53.55 tap back
53.583333 tap level14/board/b2
60 tap Category1/m4
62 tap level4/board/b1
64 tap back
65 dump Category1
80 list /
SCRIPT
expect_count 1 "dump Category1 active=true/true"

# The tap reactions: a picture still in its wobble when the board was opened again gave the size
# every later reaction ends at (120, not 100); a tap let through early by another board's late
# unlock left the picture before it drawn above the others for good (order + 51).
# (seed 3 draws the wobble for the first tap)
play reactions_size 3 <<'SCRIPT'
7 tap Category1/m10
8 tap level10/board/b10
8.65 tap back
9.0 tap Category1/m10
10 tap level10/board/b3
12.5 tap back
16 list /
SCRIPT
play reactions_order <<'SCRIPT'
7 tap Category1/m9
8 tap back
8.1 tap level9/board/pages/1/Picture
8.5 tap Category1/m10
8.6 tap level10/board/b5
9.15 tap level10/board/b1
11 tap back
14 list /
SCRIPT

# The swap puzzle: a swap started in the back control's 0.3 s wait was still gliding when the
# board closed; closing forgot both pieces, so the swap's delayed check found nothing to finish
# and the input lock it had closed stayed closed: the menu was deaf. (The monkey's seed 4, then
# the same in a few taps: b4 and b7 are neighbours.)
play swap_lock_monkey 4 <<'SCRIPT'
309.27 tap Category1/m12
309.33 tap Category1/m12
310.25 tap level12/board/b8
342.47 tap-at 157 151
343.2 tap sound
343.23 tap level12/board/b1
343.29 tap back
343.35 tap level12/board/b5
343.41 tap level12/board/b4
343.47 tap level12/board/b8
370 list /
SCRIPT
play swap_lock <<'SCRIPT'
7 tap Category1/m12
8 tap back
8.1 tap level12/board/b4
8.15 tap level12/board/b7
32 list /
SCRIPT
grep -q "1,2,3,7,5,6,4,8,9," "$LOG" || fail "swap_lock: the swap was not finished: $(grep -v list "$LOG" | tail -3)"

# The drag-and-hit board: a picture dropped on its target and left in its pulse stayed at the
# size the pulse had reached (101 to 105, not 100).
play drag_hit_pulse <<'SCRIPT'
7 tap Category1/m13
8 drag level13/board/game_level/b1/b1 level13/board/game_level/b1/a1 0.3
8.4 tap back
11 dump level13/board/game_level/b1/b1
12 list /
SCRIPT
grep -q "dump level13/board/game_level/b1/b1 .* scale=100,100,100 " "$LOG" ||
    fail "drag_hit_pulse: the picture is not back at its size: $(grep dump "$LOG")"
finish
