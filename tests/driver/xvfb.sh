# The real window under Xvfb draws the frame the headless run draws. With SDL's software
# renderer the pixels are equal; with the GL renderer shape edges may be rasterised a little
# differently, so there only a small share of pixels may differ. Left to choose, the game takes
# the software renderer on a machine without a GPU device and loads no GL library.
source "$(dirname "$0")/lib/common.bash"
command -v xvfb-run > /dev/null || { echo "FAIL: xvfb-run is missing (scripts/setup installs xvfb)"; exit 1; }
DIFF="python3 $(dirname "$0")/lib/png_diff.py"

run_game <<SCRIPT
0.5 screenshot $WORK/headless.png
SCRIPT
expect_status 0

# windowed RENDER_DRIVER OUT: the window at 1280x720 for one second, a screenshot at 0.5 s.
windowed() {
    printf '0.5 screenshot %s\n' "$2" > "$WORK/window-script.txt"
    local renderer=(env -u SDL_RENDER_DRIVER)
    [[ -n $1 ]] && renderer=(env SDL_RENDER_DRIVER="$1")
    # The X, GL and D-Bus client libraries keep a few allocations until exit; under the leak
    # checker of a sanitizer build that is their leak, not ours (headless runs keep the check).
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    "${renderer[@]}" timeout 120 xvfb-run -a "$TAPLAND" --content "${WINDOW_CONTENT:-$CONTENT}" --script "$WORK/window-script.txt" \
        --seconds 1 --log "$WORK/window.log" 2> "$WORK/window-stderr.txt"
    STATUS=$?
    expect_status 0
    [[ -f $2 ]] || fail "the window wrote no screenshot: $(cat "$WORK/window.log")"
}

windowed software "$WORK/window-software.png"
$DIFF "$WORK/headless.png" "$WORK/window-software.png" 0 0 || fail "the software-rendered window differs from headless"

windowed opengl "$WORK/window-gl.png"
$DIFF "$WORK/headless.png" "$WORK/window-gl.png" 8 0.02 || fail "the GL window differs from headless beyond edge rounding"

LD_DEBUG=files windowed "" "$WORK/window-default.png"
if compgen -G "/dev/dri/*" > /dev/null; then
    $DIFF "$WORK/headless.png" "$WORK/window-default.png" 8 0.02 || fail "the window differs from headless beyond edge rounding"
else
    $DIFF "$WORK/headless.png" "$WORK/window-default.png" 0 0 || fail "without a GPU the window did not draw as the software renderer does"
    gl=$(grep -E 'file=libGL[^ ]* .*(dynamically loaded|needed) by [^ ]*(libSDL2|tapland)' "$WORK/window-stderr.txt" | head -n 1)
    [[ -z $gl ]] || fail "without a GPU the game still loaded GL: $gl"
fi

# The content's first picture is shown while the content loads and the first frame replaces
# it; one that cannot be read is named in one warning and the game starts as before.
cp -rL "$CONTENT" "$WORK/first"
PIC=$(cd "$WORK/first" && ls pictures/*.svg | head -n 1)
printf '{"first_picture": "%s"}\n' "$PIC" > "$WORK/first/settings.json"
WINDOW_CONTENT=$WORK/first windowed software "$WORK/window-first.png"
$DIFF "$WORK/headless.png" "$WORK/window-first.png" 0 0 || fail "the first picture is still on screen at 0.5 s"
grep -qF "first picture" "$WORK/window.log" && fail "a good first picture was reported: $(grep -F "first picture" "$WORK/window.log")"
printf '{"first_picture": "pictures/no_such.svg"}\n' > "$WORK/first/settings.json"
WINDOW_CONTENT=$WORK/first windowed software "$WORK/window-first.png"
$DIFF "$WORK/headless.png" "$WORK/window-first.png" 0 0 || fail "a missing first picture changed the game's frame"
n=$(grep -c "cannot read the first picture \"$WORK/first/pictures/no_such.svg\"" "$WORK/window.log")
((n == 1)) || fail "a missing first picture was reported $n times: $(head -5 "$WORK/window.log")"

# Without a sound card the window says so once (and plays on silently); with one, not at all.
n=$(grep -c "audio: no audio device" "$WORK/window.log")
((n <= 1)) || fail "the missing audio device was reported $n times"

# Full screen on an X display with no window manager: the window covers the whole screen and
# the frame is drawn at that size, not at the window size asked for (nobody honours the
# full-screen request there).
command -v xwininfo > /dev/null || fail "xwininfo is missing (scripts/setup installs x11-utils)"
printf '1.0 screenshot %s\n' "$WORK/fullscreen.png" > "$WORK/fs-script.txt"
cat > "$WORK/fullscreen.sh" <<EOF
"$TAPLAND" --content "$CONTENT" --fullscreen --seconds 3 --script "$WORK/fs-script.txt" --log "$WORK/fs.log" &
sleep 2
xwininfo -root -tree | grep -F '"Tapland"'
wait
EOF
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    timeout 120 xvfb-run -a -s "-screen 0 1600x900x24" bash "$WORK/fullscreen.sh" > "$WORK/fs-tree.txt" 2> /dev/null
grep -qF ' 1600x900+0+0 ' "$WORK/fs-tree.txt" || fail "the full-screen window does not cover the screen: $(cat "$WORK/fs-tree.txt")"
python3 -c "import struct,sys; d=open(sys.argv[1],'rb').read(24); sys.exit(struct.unpack('>II', d[16:24]) != (1600, 900))" \
    "$WORK/fullscreen.png" || fail "the full-screen frame is not drawn at the screen's size"

# The picture book opened again while the number strip still grows its picture, in a real
# 320 x 180 window: the frame is drawn and the book answers (no test ad covers the menu). The
# book is tapped well after back's 0.3 s: a plate tapped while a back is under way is ignored,
# and a real window's frames come late on a busy machine.
cat > "$WORK/book-script.txt" <<'SCRIPT'
6.5 tap Category1/m9
7.5 tap back
8.5 tap Category1/m11
10.0 tap-at 195 83
10.3 tap back
10.8 tap Category1/m9
11.5 tap level9/board/pages/1/Picture
12.0 quit
SCRIPT
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    timeout 120 xvfb-run -a "$TAPLAND" --window 320x180 --ads off --script "$WORK/book-script.txt" --log "$WORK/book.log" --trace 2> /dev/null
STATUS=$?
expect_status 0
grep -qF "trace: sound play apple" "$WORK/book.log" || fail "the book did not answer in the small window"
grep -qF "error:" "$WORK/book.log" && fail "errors in the small window: $(grep -F error: "$WORK/book.log" | head -3)"

finish
