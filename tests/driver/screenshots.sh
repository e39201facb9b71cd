# Screenshots are PNG files of the frame as drawn, at the window's size, and show the frame of
# the time they were asked for (a command earlier in the same frame is already drawn).
source "$(dirname "$0")/lib/common.bash"

# png_size FILE: "WIDTHxHEIGHT" from the PNG header, or nothing when it is not a PNG.
png_size() {
    [[ $(head -c 8 "$1" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] || return
    local w h
    w=$(od -An -tu1 -j16 -N4 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4}')
    h=$(od -An -tu1 -j20 -N4 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4}')
    echo "${w}x${h}"
}

run_game <<SCRIPT
0.5 screenshot $WORK/before.png
0.6 tap Play Button
1.0 screenshot "$WORK/after tap.png"
SCRIPT
expect_status 0
expect_line "screenshot $WORK/before.png"
[[ $(png_size "$WORK/before.png") == 1280x720 ]] || fail "before.png is not a 1280x720 PNG"
[[ $(png_size "$WORK/after tap.png") == 1280x720 ]] || fail "\"after tap.png\" is not a 1280x720 PNG"
# The tap showed the red square: the two frames differ.
cmp -s "$WORK/before.png" "$WORK/after tap.png" && fail "the tap changed nothing on screen"

run_game --window 640x360 <<SCRIPT
0 screenshot $WORK/small.png
SCRIPT
expect_status 0
[[ $(png_size "$WORK/small.png") == 640x360 ]] || fail "--window 640x360 did not give a 640x360 screenshot"

# Headless runs are reproducible: the same script draws the same pixels.
run_game <<SCRIPT
0.5 screenshot $WORK/again.png
SCRIPT
cmp -s "$WORK/before.png" "$WORK/again.png" || fail "two headless runs drew different frames"

finish
