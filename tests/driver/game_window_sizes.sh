# Pictures look the same at every window size: the slots of drag and hit and of both jigsaws and
# the memory cards' backs drawn at 1280x720, 1920x1080 and 2560x1440, each frame averaged down to
# 640x360, agree but for edges each size places at its own rounding (no stray stroke or bar that
# one size alone draws).
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/game.bash"
DIFF="python3 $(dirname "$0")/lib/png_diff.py --scaled 640x360"
BOARDS=(drag_and_hit jigsaw4 jigsaw9 memory)

for size in 1280x720 1920x1080 2560x1440; do
    run_game --window "$size" --seed 7 <<SCRIPT
6.5 tap Category1/m13
7.5 screenshot $WORK/drag_and_hit_$size.png
8.0 tap back
9.0 tap Category1/m6
9.5 tap level6/jigsaw/puzzle1
10.5 screenshot $WORK/jigsaw4_$size.png
11.0 tap jigsaw_Back
12.0 tap level6/jigsaw/puzzle2
13.0 screenshot $WORK/jigsaw9_$size.png
13.5 tap jigsaw_Back
14.0 tap back
15.0 tap Category1/m14
17.0 screenshot $WORK/memory_$size.png
SCRIPT
    expect_status 0
    expect_count 0 "warning:"
done

for board in "${BOARDS[@]}"; do
    for size in 1920x1080 2560x1440; do
        # A stroke a few pixels long across a slot's corner differs in a dozen of these pixels;
        # a tolerance of 48 of 255 lets a half-pixel shift of an edge through.
        out=$($DIFF "$WORK/${board}_1280x720.png" "$WORK/${board}_$size.png" 48 0.00003) ||
            fail "$board at $size differs from 1280x720: $out"
    done
done
finish
