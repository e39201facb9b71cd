# The boards keep their things where they belong at 4:3, 16:9 and 20:9 (and the phone shapes
# between): the memory countdown clear of the sound button, the grown-ups corner's buttons inside
# its dotted border, the jigsaws' faded guide and the swap puzzle's pieces inside the rounded face
# of their board, the jigsaws' loose pieces whole inside their tray's dotted border and the tray
# clear of the sound button, the puzzle room's ball never cut by the window's edge, and the
# alphabet strip's letters all drawn at one size.
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/game.bash"
LAYOUT="python3 $(dirname "$0")/lib/layout.py"
INK="python3 $(dirname "$0")/lib/ink.py"
G=GrownUpsCorner/Credits
J4=level6/match_puz1
J9=level6/match_puz2
S=level12/board
STRIP="level1/lev1/Scroll View2/Viewport/Content"

# The rectangles, read from the scene as the corner shows (the boards' own layout is fixed data).
dump_chain() {  # dump_chain TIME PATH COMPONENT: the object, its ancestors and its size
    local at=$1 path=$2 part=""
    IFS=/ read -ra names <<< "$path"
    for name in "${names[@]}"; do part=${part:+$part/}$name; echo "$at dump $part"; done
    echo "$at get $path $3 size"
}
BUTTONS=(Rate Walkthrough Inspector BannerOn BannerOff DialogDemo)
PIECES=$(for k in $(seq 2 10); do printf '%s,' "$J9/a$k:SpriteRenderer"; done)
SWAP=$(for k in $(seq 1 9); do printf '%s,' "$S/b$k:SpriteRenderer"; done)
for size in 1440x1080 1920x1080 2400x1080; do
    {
        echo "6.6 down Exit/GrownUps"
        echo "8.8 up"
        dump_chain 9.5 "$G/Panel" Image
        for b in "${BUTTONS[@]}"; do dump_chain 9.5 "$G/$b" Image; done
        dump_chain 9.5 sound Image
        dump_chain 9.5 level14/board/timer Image
        for b in $J4 $J9; do dump_chain 9.5 "$b/bg" SpriteRenderer; dump_chain 9.5 "$b/b1" SpriteRenderer; done
        for k in $(seq 2 10); do dump_chain 9.5 "$J9/a$k" SpriteRenderer; done
        for b in $J4 $J9; do dump_chain 9.5 "$b/bg/Tray" SpriteRenderer; done
        for k in $(seq 2 5); do dump_chain 9.5 "$J4/b$k" SpriteRenderer; done
        for k in $(seq 2 10); do dump_chain 9.5 "$J9/b$k" SpriteRenderer; done
        dump_chain 9.5 level12/Tray SpriteRenderer
        for k in $(seq 1 9); do dump_chain 9.5 "$S/b$k" SpriteRenderer; done
    } | run_game --window "$size"
    expect_status 0
    checks=("apart level14/board/timer:Image sound:Image")
    # panel.svg's dotted border: its dots' inner edge runs 43..957 of 1000 across, 43..587 of 640 down.
    for b in "${BUTTONS[@]}"; do checks+=("inside $G/$b:Image $G/Panel:Image 0.043 0.0672 0.957 0.9172"); done
    # tray.svg's face: 12..188 of 200, corners rounded by 12.
    for b in $J4 $J9; do checks+=("face $b/b1:SpriteRenderer $b/bg:SpriteRenderer 0.06 0.06"); done
    checks+=("face grid:${PIECES%,} $J9/bg:SpriteRenderer 0.06 0.06" "face grid:${SWAP%,} level12/Tray:SpriteRenderer 0.06 0.06")
    # The jigsaws' loose pieces (as the boards rest them) each inside the tray's dotted border
    # (panel.svg again) with 20 reference pixels to spare, more than the reminder's pulse adds to a
    # piece (18 on each side of a four-set piece), and the tray under the sound button, not on it.
    for k in $(seq 2 5); do checks+=("inside $J4/b$k:SpriteRenderer $J4/bg/Tray:SpriteRenderer 0.043 0.0672 0.957 0.9172 20"); done
    for k in $(seq 2 10); do checks+=("inside $J9/b$k:SpriteRenderer $J9/bg/Tray:SpriteRenderer 0.043 0.0672 0.957 0.9172 20"); done
    for b in $J4 $J9; do checks+=("apart $b/bg/Tray:SpriteRenderer sound:Image"); done
    out=$($LAYOUT "$LOG" "${checks[@]}") || fail "at $size: $out"
done

# The ball of the puzzle room, at sizes from 4:3 to 20:9: no ball red at the window's left or
# right edge in the band of the floor where it lies.
for size in 1440x1080 1920x1080 2160x1080 2340x1080 2400x1080 1600x720; do
    run_game --window "$size" <<SCRIPT
6.5 tap Category1/m6
7.5 screenshot $WORK/picker_$size.png
SCRIPT
    expect_status 0
    w=${size%x*} h=${size#*x}
    ppu=$(calc "($w / 1920 < $h / 1080) ? $w / 1920 : $h / 1080")
    # The floor band: 700..950 of the 1920 x 1080 background, drawn 1.3896 times its size.
    top=$(calc "int($h / 2 + (700 - 540) * 1.3896 * $ppu)") bottom=$(calc "int($h / 2 + (950 - 540) * 1.3896 * $ppu)")
    out=$($INK edge-colour "$WORK/picker_$size.png" "$top" "$bottom" 255 80 90 40) || fail "the ball is cut at $size: $out"
done

# The alphabet strip, scrolled twice: "Mm" as tall as "Nn", "Ww" as tall as "Vv" (none of these
# letters reaches above or below the capitals).
run_game --window 1920x1080 <<SCRIPT
6.5 tap Category1/m1
7.0 tap level1/Scroll_View1/room1
8.0 drag "$STRIP/a9" "$STRIP/a2" 4
14.0 dump $STRIP
14.0 screenshot $WORK/strip_mn.png
14.5 drag "$STRIP/a16" "$STRIP/a9" 4
20.5 dump $STRIP
20.5 screenshot $WORK/strip_vw.png
SCRIPT
expect_status 0
# Content's lpos after each drag: the letter a<n> stands at -760 + 180 (n - 1) from it, in
# reference pixels (1 px at 1920 x 1080), the strip's middle 340 px below the window's.
shifts=($(grep -F "] dump $STRIP active=" "$LOG" | sed -E 's/.* lpos=([-0-9.]+),.*/\1/'))
[[ ${#shifts[@]} == 2 ]] || fail "the strip was not dumped twice"
letter_height() {  # letter_height PNG SHIFT N: nothing when the letter is not in the strip's view
    local x
    x=$(calc "int($2 - 760 + 180 * ($3 - 1))")
    (( x > -800 && x < 800 )) && $INK height "$1" "$((960 + x))" 880 50 62
}
for pair in "strip_mn 0 13 14 Mm Nn" "strip_vw 1 23 22 Ww Vv"; do
    read -r png i a b na nb <<< "$pair"
    ha=$(letter_height "$WORK/$png.png" "${shifts[$i]}" "$a") hb=$(letter_height "$WORK/$png.png" "${shifts[$i]}" "$b")
    (( ha > 20 && hb > 20 )) || fail "no letter found on the strip: $na $ha px, $nb $hb px"
    (( ha - hb <= 1 && hb - ha <= 1 )) || fail "\"$na\" is drawn $ha px tall, \"$nb\" $hb px"
done
finish
