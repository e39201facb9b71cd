# The web build in a real browser: headless Chromium opens the packed site from 127.0.0.1, a finger
# (touch events through the DevTools protocol) opens an activity from the menu, taps an item and
# goes back, then opens the alphabet room, drags its letter strip along, taps the letter that
# the drag brought under the finger and the picture it shows. The browser's console must show the log the desktop writes for the same taps (the
# title's timeline, every sound), the menu must look as the desktop draws it (at 16:9, and with
# the page resized to 4:3 and 20:9), and the audio must
# start with the first touch; a lost graphics context comes back where the child was. Then the
# installed app offline and a new build put up; the phone, tablet and desktop shapes (a still
# menu rests, frame work, the canvas's pixel budget); and the first load over throttled
# networks. The figures (sizes, load times, frame work and rate per shape) are printed.
# Skips (status 77) only where the web toolchain is missing; scripts/setup installs it.
source "$(dirname "$0")/../driver/lib/common.bash"
source "$(dirname "$0")/../driver/lib/game.bash"
DIFF="python3 $(dirname "$0")/../driver/lib/png_diff.py"

for tool in emcc chromium node; do
    command -v "$tool" > /dev/null || { echo "SKIP: $tool is missing (scripts/setup installs the web toolchain)"; exit 77; }
done

# The page, built incrementally against the cached libraries (scripts/test builds it first).
scripts/web --cached-libs > "$WORK/web-build.txt" 2>&1 || {
    cat "$WORK/web-build.txt"
    echo "FAIL: the web build failed"
    exit 1
}
BUILT=${TAPLAND_WEB_BUILD:-build-web}
PAGE=$BUILT/site  # the packed site, as a host serves it

# The desktop, headless, does the same: where the buttons are, the menu's picture, the log.
STRIP="level1/lev1/Scroll View2/Viewport/Content"
run_game --seed 1 --window 1280x720 <<SCRIPT
7.5 screenshot $WORK/desktop-menu.png
7.5 dump Category1/m4
7.5 dump Category1/m1
8.0 tap Category1/m4
8.6 dump level4/board/b3
8.6 dump back
9.0 tap level4/board/b3
10.5 tap back
11.0 tap Category1/m1
11.6 dump level1/Scroll_View1/room1
12.0 tap level1/Scroll_View1/room1
16.0 dump $STRIP/a5
16.0 dump $STRIP/a1
16.5 down $STRIP/a5
17.0 move $STRIP/a1
17.5 up
17.9 dump $STRIP/a9
18.0 tap $STRIP/a9
22.9 dump level1/lev1/show1
22.9 screenshot $WORK/desktop-picture.png
23.0 tap level1/lev1/show1
23.9 dump Back_Room
24.0 tap Back_Room
24.9 dump back
25.0 tap back
25.9 dump Exit/Exit_game
26.0 down Exit/Exit_game
28.3 up
28.9 dump exitpanel/Yes
29.0 tap exitpanel/Yes
SCRIPT
expect_status 0
cp "$LOG" "$WORK/desktop.log"

# The desktop's menu on other screens, from 4:3 to 20:9, for the page resized to the same.
shapes=("4x3 960x720 7.65" "20x9 1600x720 7.8")
for shape in "${shapes[@]}"; do
    read -r name size at <<< "$shape"
    run_game --seed 1 --window "$size" --seconds "$(calc "$at + 0.1")" <<< "$at screenshot $WORK/desktop-menu-$name.png"
done

# A dumped object's screen point in the 1280x720 window (the camera is 10 world units high).
point() {
    grep -F "] dump $1 active=true" "$WORK/desktop.log" | head -1 |
        sed -E 's/.* pos=([-0-9.e]+),([-0-9.e]+),.*/\1 \2/' |
        awk '{ printf "%.1f, %.1f", 640 + $1 * 72, 360 - $2 * 72 }'
}
m4=$(point Category1/m4) b3=$(point level4/board/b3) back=$(point back) m1=$(point Category1/m1)
room=$(point level1/Scroll_View1/room1) a5=$(point "$STRIP/a5") a1=$(point "$STRIP/a1")
a9=$(point "$STRIP/a9") show1=$(point level1/lev1/show1) back_room=$(point Back_Room)
back2=$(grep -F "] dump back active=true" "$WORK/desktop.log" | sed -n 2p | sed -E 's/.* pos=([-0-9.e]+),([-0-9.e]+),.*/\1 \2/' |
    awk '{ printf "%.1f, %.1f", 640 + $1 * 72, 360 - $2 * 72 }')
exit_game=$(point Exit/Exit_game) yes=$(point exitpanel/Yes)
for p in "$m4" "$b3" "$back" "$m1" "$room" "$a5" "$a1" "$a9" "$show1" "$back_room" "$back2" "$exit_game" "$yes"; do
    [[ -n $p ]] || { fail "the desktop run did not show every object the plan touches"; finish; }
done

cat > "$WORK/plan.json" <<PLAN
{"width": 1280, "height": 720, "start": "trace: sound play Title_play",
 "steps": [
  {"at": 6.5, "audio": "before_touch"},
  {"at": 7.5, "screenshot": "browser-menu.png"},
  {"at": 8.0, "tap": [$m4]},
  {"at": 8.5, "audio": "after_touch"},
  {"at": 9.0, "tap": [$b3]},
  {"at": 10.5, "tap": [$back]},
  {"at": 11.0, "tap": [$m1]},
  {"at": 12.0, "tap": [$room]},
  {"at": 16.5, "drag": [$a5, $a1, 0.5, 0.5]},
  {"at": 18.0, "tap": [$a9]},
  {"at": 21.7, "screenshot": "browser-before-loss.png"},
  {"at": 21.9, "context": "lose"},
  {"at": 22.1, "screenshot": "browser-lost.png"},
  {"at": 22.3, "context": "restore"},
  {"at": 22.9, "screenshot": "browser-picture.png"},
  {"at": 23.0, "tap": [$show1]},
  {"at": 24.0, "tap": [$back_room]},
  {"at": 25.0, "tap": [$back2]},
  {"at": 26.0, "drag": [$exit_game, $exit_game, 0.05, 2.3]},
  {"at": 28.9, "record": "longest", "eval": "Module.frameStats.recent.slice().sort((a, b) => b[1] - a[1]).slice(0, 4)"},
  {"at": 29.0, "tap": [$yes]},
  {"at": 29.5, "screenshot": "browser-end.png"}],
 "end": 29.6}
PLAN
timeout 180 node --experimental-websocket "$(dirname "$0")/browser.mjs" "$PAGE" "$WORK" "$WORK/plan.json" 2> "$WORK/node.txt"
status=$?
[[ $status == 0 ]] || fail "the browser run failed (status $status): $(cat "$WORK/node.txt")"

# A second visit, on other screens: the page resized under the running menu (a slow screenshot
# there would hold up the first visit's taps).
mkdir -p "$WORK/shapes"
cat > "$WORK/shapes-plan.json" <<PLAN
{"width": 1280, "height": 720, "start": "trace: sound play Title_play",
 "steps": [
  {"at": 7.5, "viewport": [960, 720]},
  {"at": 7.65, "screenshot": "browser-menu-4x3.png"},
  {"at": 7.7, "viewport": [1600, 720]},
  {"at": 7.8, "screenshot": "browser-menu-20x9.png"}],
 "end": 7.9}
PLAN
timeout 120 node --experimental-websocket "$(dirname "$0")/browser.mjs" "$PAGE" "$WORK/shapes" "$WORK/shapes-plan.json" 2> "$WORK/node-shapes.txt" ||
    fail "the browser's second visit failed: $(cat "$WORK/node-shapes.txt")"

# The installed app with no network. A first visit installs the offline copy; then the server
# is stopped and the browser's HTTP cache emptied (as if every copy in it had expired, which the
# site's no-cache headers make immediate anyway), and the app opens at the manifest's start page
# from the offline copy alone, to the menu and into an activity. Then a new build is put up: the
# open app stays wholly on its build while the new one installs beside it, and once no page of
# the old build is open the new build starts, offline again, with the old build's cache gone.
start_url=$(python3 -c "import json,sys; print(json.load(open(sys.argv[1]))['start_url'].removeprefix('./'))" "$PAGE/manifest.webmanifest")
[[ $start_url == *"?"* ]] && start_url+="&" || start_url+="?"
start_url+="trace&seed=1&ads=off"  # ads off, as in the desktop run
rm -rf "$WORK/page-b" "$WORK/site-b" && cp -r "$BUILT/web" "$WORK/page-b"
sed -i 's|<title>|<meta name="test-build" content="b"><title>|' "$WORK/page-b/index.html"
scripts/web-site "$WORK/page-b" "$WORK/site-b" "$WORK/site-b.zip" > /dev/null || fail "the second build's site could not be packed"
mkdir -p "$WORK/offline"
which_build="(async () => [document.querySelector('meta[name=test-build]')?.content || 'a', await caches.keys()])()"
new_build_waits="(async () => { const r = await navigator.serviceWorker.getRegistration();
  for (let i = 0; i < 600 && !r.waiting; i++) await new Promise((ok) => setTimeout(ok, 100));
  return [document.querySelector('meta[name=test-build]')?.content || 'a', !!r.waiting]; })()"
cat > "$WORK/offline-plan.json" <<PLAN
{"width": 1280, "height": 720, "visits": [
 {"start": "trace: sound play Title_play", "end": 7.0, "wait_offline": true, "installable": true},
 {"start": "trace: sound play Title_play", "offline": true, "clear_http_cache": true, "url": "$start_url",
  "steps": [{"at": 7.9, "record": "menu", "eval": "[Module.waitedFor, document.getElementById('loading').hidden]"},
           {"at": 8.0, "tap": [$m4]}, {"at": 9.0, "tap": [$b3]}], "end": 9.9, "probe": "$(tr -d '\n' <<< "$which_build")"},
 {"start": "trace: sound play Title_play", "serve": "$WORK/site-b", "url": "$start_url", "end": 6.5,
  "probe": "$(tr -d '\n' <<< "$new_build_waits")"},
 {"start": "trace: sound play Title_play", "via_blank": true, "offline": true, "clear_http_cache": true, "url": "$start_url",
  "end": 6.5, "probe": "$(tr -d '\n' <<< "$which_build")"}]}
PLAN
timeout 240 node --experimental-websocket "$(dirname "$0")/browser.mjs" "$PAGE" "$WORK/offline" "$WORK/offline-plan.json" 2> "$WORK/node-offline.txt" ||
    fail "the offline visits failed: $(cat "$WORK/node-offline.txt")"
visit() { python3 -c "import json,sys; v=json.load(open(sys.argv[1]))['visits']; print(json.dumps(v[int(sys.argv[2])].get(sys.argv[3])) if int(sys.argv[2]) < len(v) else 'none')" "$WORK/offline/figures.json" "$@"; }
[[ $(visit 0 offline) == '"ready"' ]] || fail "the first visit's offline copy: $(visit 0 offline), expected ready"
[[ $(visit 0 installability_errors) == '[]' ]] || fail "the browser would not install the page: $(visit 0 installability_errors)"
[[ $(visit 0 manifest_errors) == '[]' ]] || fail "the browser found faults in the manifest: $(visit 0 manifest_errors)"
[[ $(visit 1 controlled) == true ]] || fail "offline, the page did not come from the offline copy"
# Offline, the menu and the activity log what the desktop logs up to the same time.
upto() { awk -v t="$2" '{ at = substr($0, 2, index($0, "]") - 2) + 0 } at < t' "$1" | sed -E 's/^\[ *[0-9.]+\] //' | grep -vE '^(dump |screenshot )'; }
if [[ -f $WORK/offline/browser-1.log ]] &&
    ! diff <(upto "$WORK/desktop.log" 9.8) <(upto "$WORK/offline/browser-1.log" 9.8) > "$WORK/offline.diff"; then
    fail "offline, the game's log differs from the desktop's (< desktop, > browser): $(cat "$WORK/offline.diff")"
fi
build_a=$(visit 1 probe)
[[ $build_a == '["a", ["tapland-'*'"]]' ]] || fail "offline, the first build and its one cache expected, found $build_a"
[[ $(visit 2 probe) == '["a", true]' ]] || fail "with a new build put up, the open app should stay on its build with the new one waiting: $(visit 2 probe)"
build_b=$(visit 3 probe)
[[ $build_b == '["b", ["tapland-'*'"]]' && $build_b != "${build_a/\"a\"/\"b\"}" ]] ||
    fail "the new build should start offline from its own cache alone (first build $build_a), found $build_b"

# The phone, the tablet and the desktop: the still menu, the screen changes into the jigsaw,
# the jigsaw after its first piece (its star burst goes on moving) and the way back, each
# measured as frames, their work and the canvas's pixels. The menu must rest (a still page runs
# no 60 Hz loop, as the desktop's window sleeps) and the canvas keeps to 1.5 pixels per CSS pixel.
# The touches go where the desktop's window of the same CSS size has the objects.
J=level6/match_puz1
devices=("phone 844 390 3 true" "tablet 1280 800 2 true" "desktop 1280 720 1 false")
for device in "${devices[@]}"; do
    read -r name w h ratio mobile <<< "$device"
    # The jigsaw is chosen once the picker has begun to say its task (0.6 s after it opens), so
    # that both logs hold the sentence and its stop whatever frame a tap lands in.
    run_game --seed 1 --window "${w}x$h" --seconds 16.2 <<SCRIPT
9.4 dump Category1/m6
9.5 tap Category1/m6
9.9 dump level6/jigsaw/puzzle1
10.3 tap level6/jigsaw/puzzle1
10.7 dump $J/b2
10.7 dump $J/a2
10.8 drag $J/b2 $J/a2 0.5
14.8 dump jigsaw_Back
14.9 tap jigsaw_Back
SCRIPT
    cp "$LOG" "$WORK/desktop-$name.log"
    at() {
        grep -F "] dump $1 active=true" "$WORK/desktop-$name.log" | head -1 |
            sed -E 's/.* pos=([-0-9.e]+),([-0-9.e]+),.*/\1 \2/' |
            awk -v w="$w" -v h="$h" '{ ppu = h / 10; if (w / (160 / 9) < ppu) ppu = w / (160 / 9)
                printf "%.1f, %.1f", w / 2 + $1 * ppu, h / 2 - $2 * ppu }'
    }
    m6=$(at Category1/m6) puzzle=$(at level6/jigsaw/puzzle1) piece=$(at $J/b2) slot=$(at $J/a2) jback=$(at jigsaw_Back)
    if [[ -z $m6 || -z $puzzle || -z $piece || -z $slot || -z $jback ]]; then
        fail "the desktop's ${w}x$h window did not show every object the $name plan touches"
        continue
    fi
    mkdir -p "$WORK/$name"
    cat > "$WORK/$name/plan.json" <<PLAN
{"width": $w, "height": $h, "ratio": $ratio, "mobile": $mobile, "start": "trace: sound play Title_play",
 "steps": [
  {"at": 7.0, "record": "into the menu", "eval": "Math.max(0, ...Module.frameStats.recent.filter((f) => f[0] >= 6.19 && f[0] < 7).map((f) => f[1]))"},
  {"at": 7.0, "mark": "still menu"}, {"at": 9.0, "measure": "still menu"},
  {"at": 9.1, "mark": "into the jigsaw"}, {"at": 9.5, "tap": [$m6]}, {"at": 10.3, "tap": [$puzzle]},
  {"at": 10.7, "measure": "into the jigsaw"},
  {"at": 10.8, "drag": [$piece, $slot, 0.5, 0]},
  {"at": 11.8, "mark": "jigsaw after a piece"}, {"at": 14.8, "measure": "jigsaw after a piece"},
  {"at": 14.8, "screenshot": "browser-jigsaw.png"},
  {"at": 14.8, "mark": "back"}, {"at": 14.9, "tap": [$jback]}, {"at": 15.7, "measure": "back"}],
 "end": 16.8}
PLAN
    timeout 120 node --experimental-websocket "$(dirname "$0")/browser.mjs" "$PAGE" "$WORK/$name" "$WORK/$name/plan.json" 2> "$WORK/node-$name.txt" ||
        { fail "the $name's visit failed: $(cat "$WORK/node-$name.txt")"; continue; }
    # The same taps did the same: the piece locked, the board closed, the picker says its task
    # again. The browser's log begins with the desktop's lines to 16.1 s and may hold more: a slow
    # browser's frames come late, so a line near the end may fall after any time both are cut at.
    upto "$WORK/desktop-$name.log" 16.1 > "$WORK/desktop-$name.lines"
    upto "$WORK/$name/browser.log" 99 | head -n "$(wc -l < "$WORK/desktop-$name.lines")" > "$WORK/browser-$name.lines"
    diff "$WORK/desktop-$name.lines" "$WORK/browser-$name.lines" > "$WORK/$name.diff" ||
        fail "on the $name, the browser's log differs from the desktop's (< desktop, > browser): $(cat "$WORK/$name.diff")"
    python3 - "$WORK/$name/figures.json" "$name" "$ratio" <<'PY' || fail "on the $name, the still menu ran frames or the canvas is over its pixel budget"
import json, sys
f = json.load(open(sys.argv[1]))
name, ratio = sys.argv[2], float(sys.argv[3])
c = f["canvas"]
ok = True
print(f"web: {name} ({c['css_width']}x{c['css_height']} CSS px at ratio {ratio:g}): canvas {c['width']}x{c['height']}")
print(f"web:   {'title to the menu':<22} longest {f['records']['into the menu']:6.1f} ms")
for what, m in f["measures"].items():
    print(f"web:   {what:<22} {m['fps']:5.1f} frames/s, work {m['work_ms_mean']:5.2f} ms mean, longest {m['work_ms_max']:6.1f} ms, "
          f"{m['megapixels_per_s']:6.1f} Mpixel/s")
if f["measures"]["still menu"]["fps"] > 5:
    ok = False
    print(f"web: the still menu ran {f['measures']['still menu']['fps']:.1f} frames a second")
if c["width"] * c["height"] > c["css_width"] * c["css_height"] * min(ratio, 1.5) ** 2 * 1.02 + 4096:
    ok = False
    print("web: the canvas has more than 1.5 pixels per CSS pixel")
sys.exit(0 if ok else 1)
PY
done

# The first load over mobile data, from an empty cache: the network throttled to 1.6 Mbit/s
# and to 10 Mbit/s, both with 150 ms of latency. The site's compressed copies must be what
# comes over the wire; the times to the first picture and to the menu are printed. The content
# comes in parts (the title's first, then the menu's, then the activities'): at 1.6 Mbit/s an
# activity opened from the menu comes before its part, under the loading cover, which goes once
# its pictures are there.
cover_then_ready="(async () => { const covered = !document.getElementById('loading').hidden, early = Module.content;
  for (let i = 0; i < 1200 && Module.content !== 'ready'; i++) await new Promise((ok) => setTimeout(ok, 100));
  await new Promise((ok) => setTimeout(ok, 500));
  return [covered, early, Module.content, document.getElementById('loading').hidden, Module.gameNow()]; })()"
mkdir -p "$WORK/slow" "$WORK/fast"
cat > "$WORK/slow/plan.json" <<PLAN
{"width": 1280, "height": 720, "start": "trace: sound play Title_play", "throttle": [1.6, 150], "keep_throttle": true,
 "steps": [{"at": 7.9, "record": "menu", "eval": "[Module.waitedFor, document.getElementById('loading').hidden]"},
           {"at": 8.0, "tap": [$m4]}, {"at": 8.6, "record": "activity", "eval": "$(tr -d '\n' <<< "$cover_then_ready")"},
           {"at": 8.7, "screenshot": "browser-activity.png"}],
 "end": 8.8}
PLAN
printf '{"width": 1280, "height": 720, "start": "trace: sound play Title_play", "throttle": [10, 150], "end": 6.3,
 "steps": [{"at": 6.25, "record": "parts", "eval": "Module.partsAt"}]}\n' > "$WORK/fast/plan.json"
throttled=("slow 1.6" "fast 10")
for speed in "${throttled[@]}"; do
    read -r name mbit <<< "$speed"
    timeout 240 node --experimental-websocket "$(dirname "$0")/browser.mjs" "$PAGE" "$WORK/$name" "$WORK/$name/plan.json" 2> "$WORK/node-$name.txt" ||
        fail "the load at $mbit Mbit/s failed: $(cat "$WORK/node-$name.txt")"
done
activity=$(python3 -c "import json,sys; print(json.dumps(json.load(open(sys.argv[1]))['records'].get('activity', [])[:4]))" "$WORK/slow/figures.json" 2>/dev/null)
menu=$(python3 -c "import json,sys; print(json.dumps(json.load(open(sys.argv[1]))['records'].get('menu')))" "$WORK/slow/figures.json" 2>/dev/null)
[[ $menu == '[[], true]' ]] || fail "at 1.6 Mbit/s the menu waited for content (the files, the cover gone): $menu"
[[ $activity == '[true, "loading", "ready", true]' ]] ||
    fail "an activity opened before its content came: $activity, expected covered while loading, then drawn"
# The activity, drawn once its part came, is the desktop's at the same time.
shot_at=$(python3 -c "import json,sys; print(round(json.load(open(sys.argv[1]))['records']['activity'][4], 1))" "$WORK/slow/figures.json" 2>/dev/null)
if [[ -f $WORK/slow/browser-activity.png && -n $shot_at ]]; then
    run_game --seed 1 --window 1280x720 --seconds "$(calc "$shot_at + 0.1")" <<< "8.0 tap Category1/m4
$shot_at screenshot $WORK/desktop-activity.png"
    $DIFF "$WORK/desktop-activity.png" "$WORK/slow/browser-activity.png" 24 0.02 8 || {
        mkdir -p build/screens && cp "$WORK/desktop-activity.png" "$WORK/slow/browser-activity.png" build/screens/
        fail "the activity drawn after its content came differs from the desktop's (both in build/screens/)"
    }
fi
raw_bytes=$(cat "$PAGE"/tapland.{wasm,js} "$PAGE"/content-*.data | wc -c)
for speed in "${throttled[@]}"; do
    read -r name mbit <<< "$speed"
    [[ -f $WORK/$name/figures.json ]] || continue
    python3 - "$WORK/$name/figures.json" "$mbit" "$raw_bytes" <<'PY' || fail "the load at $mbit Mbit/s came uncompressed"
import json, sys
f = json.load(open(sys.argv[1]))
mbit, raw = float(sys.argv[2]), int(sys.argv[3])
sent = f["transferred_bytes"]
print(f"web: at {mbit:g} Mbit/s, 150 ms: first picture {f['first_frame_ms'] / 1000:.1f} s, menu {f['start_ms'] / 1000:.1f} s, "
      f"{sent / 1048576:.2f} MB over the network (the game's files are {raw / 1048576:.2f} MB)")
# What the menu needs is all in with its part (the second); the menu itself comes when the
# title's own 6.2 s are over.
if f["records"].get("parts"):
    print(f"web:   the menu's pictures and sounds in at {f['records']['parts'][0] / 1000:.1f} s")
sys.exit(0 if sent < raw * 0.6 else 1)
PY
done

LOG=$WORK/browser.log
# The same log as the desktop's, line for line, without the time prefix and the driver's own
# lines; the browser's clock is real, so its times may be a frame or two off.
game_lines() { sed -E 's/^\[ *[0-9.]+\] //' "$1" | grep -vE '^(dump |screenshot )'; }
if ! diff <(game_lines "$WORK/desktop.log") <(game_lines "$WORK/browser.log") > "$WORK/log.diff"; then
    fail "the browser's log differs from the desktop's (< desktop, > browser): $(cat "$WORK/log.diff")"
fi
time_of() { grep -F "] $1" "$WORK/browser.log" | head -1 | sed -E 's/^\[ *([0-9.]+)\].*/\1/'; }
# The title runs on its own: its timeline keeps its times. (Touches wait for the game's clock,
# so the lines after them keep theirs only within a frame or two.)
for line in "trace: sound play play_ball:1.0" "trace: sound play Title_play:6.2"; do
    at=$(time_of "${line%:*}")
    [[ -n $at ]] && awk -v a="$at" -v b="${line##*:}" 'BEGIN { exit !(a - b < 0.15 && b - a < 0.15) }' ||
        fail "\"${line%:*}\" at ${at:-never} s in the browser, expected ${line##*:} s"
done
# The game's end (the exit held, "yes") ends the browser's frames too: the page says goodbye.
expect_line "trace: quit"
message=$(python3 -c "import json,sys; print(json.load(open(sys.argv[1])).get('message', ''))" "$WORK/figures.json")
[[ $message == "Bye bye!" ]] || fail "after the game's end the page shows \"$message\", expected \"Bye bye!\""
# The drag moved the strip: the letter tapped after it was i, whose picture says its word.
expect_line "trace: clip play sounds/voice/word_ice_cream.ogg"
expect_count 0 "error:"

# The menu as the desktop draws it. The browser's WebGL places shape edges as the desktop's GL
# window does, not as its software renderer: against the GL window (under Xvfb) nearly every
# pixel agrees; against the headless picture, 8x8 blocks agree (a picture 2 px off already fails).
if [[ -f $WORK/browser-menu.png ]]; then
    menu_differs() {
        mkdir -p build/screens && cp "$WORK/browser-menu.png" "$WORK/$1" build/screens/ 2>/dev/null
        fail "the browser's menu differs from the desktop's $2 (both in build/screens/)"
    }
    $DIFF "$WORK/desktop-menu.png" "$WORK/browser-menu.png" 24 0.02 8 || menu_differs desktop-menu.png "headless picture"
    if command -v xvfb-run > /dev/null; then
        printf '7.5 screenshot %s\n' "$WORK/window-menu.png" > "$WORK/window-script.txt"
        SDL_RENDER_DRIVER=opengl ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" timeout 120 xvfb-run -a "$TAPLAND" \
            --content "$CONTENT" --script "$WORK/window-script.txt" --seconds 7.6 --seed 1 "${RUN_OPTIONS[@]}" \
            --log "$WORK/window.log" 2> "$WORK/window-stderr.txt"
        if [[ -f $WORK/window-menu.png ]]; then
            $DIFF "$WORK/window-menu.png" "$WORK/browser-menu.png" 8 0.005 || menu_differs window-menu.png "window"
        else
            fail "the desktop window wrote no screenshot: $(cat "$WORK/window-stderr.txt")"
        fi
    fi
else
    fail "no screenshot of the menu from the browser"
fi

# The graphics context lost in the alphabet room and given back: the loading cover showed while
# it was gone, and then the room came back as it stood before (and the log above shows play went
# on where the child was, not from the title).
context=$(python3 -c "import json,sys; print(json.dumps(json.load(open(sys.argv[1])).get('context')))" "$WORK/figures.json")
[[ $context == '{"lost": true, "cover_while_lost": true, "restored": true}' ]] ||
    fail "the lost graphics context: $context, expected lost, covered and restored"
if [[ ! -f $WORK/browser-picture.png || ! -f $WORK/browser-before-loss.png ]]; then
    fail "no screenshot of the alphabet room before the context was lost or after it came back"
elif ! $DIFF "$WORK/browser-before-loss.png" "$WORK/browser-picture.png" 24 0.02 8; then
    mkdir -p build/screens && cp "$WORK/browser-before-loss.png" "$WORK/browser-picture.png" build/screens/
    fail "after the graphics context came back the alphabet room differs from before (both in build/screens/)"
fi

# On other screens the page, resized under the running game, fits the 16:9 picture as the
# desktop's window of that size does.
for shape in "${shapes[@]}"; do
    read -r name size at <<< "$shape"
    desktop="$WORK/desktop-menu-$name.png" browser="$WORK/shapes/browser-menu-$name.png"
    if [[ ! -f $desktop || ! -f $browser ]]; then
        fail "no $size screenshot of the menu from the desktop or the browser"
    elif ! $DIFF "$desktop" "$browser" 24 0.02 8; then
        mkdir -p build/screens && cp "$desktop" "$browser" build/screens/
        fail "the browser's menu at $size differs from the desktop's (both in build/screens/)"
    fi
done

# The browser holds audio until the first touch, and starts it then.
audio() { python3 -c "import json,sys; print(json.load(open(sys.argv[1]))['audio'].get(sys.argv[2], ''))" "$WORK/figures.json" "$1"; }
[[ $(audio before_touch) == suspended ]] || fail "audio before the first touch: $(audio before_touch), expected suspended"
[[ $(audio after_touch) == running ]] || fail "audio after the first touch: $(audio after_touch), expected running"

# What the browser showed, for people to look at.
mkdir -p build/screens
for shot in menu menu-4x3 menu-20x9 before-loss lost picture end activity; do
    for dir in "$WORK" "$WORK/shapes" "$WORK/slow"; do
        [[ -f $dir/browser-$shot.png ]] && cp "$dir/browser-$shot.png" "build/screens/web-$shot.png"
    done
done
for device in "${devices[@]}"; do
    read -r name _ <<< "$device"
    [[ -f $WORK/$name/browser-jigsaw.png ]] && cp "$WORK/$name/browser-jigsaw.png" "build/screens/web-jigsaw-$name.png"
done

# The figures for the README: sizes (from the build's output), times and frame work.
grep -E '^web: +tapland' "$WORK/web-build.txt"
python3 - "$WORK/figures.json" <<'PY'
import json, sys
f = json.load(open(sys.argv[1]))
print(f"web: first frame {f['first_frame_ms']:.0f} ms after navigation, menu at {f['start_ms']:.0f} ms")
c = f["canvas"]
print(f"web: canvas {c['width']}x{c['height']} pixels for {c['css_width']}x{c['css_height']} at ratio {c['ratio']}")
print(f"web: frame work {f['frame_work_mean_ms']:.2f} ms mean, {f['frame_work_max_ms']:.1f} ms max over "
      f"{f['frames']} frames; browser frame interval {f['frame_interval_mean_ms']:.2f} ms")
longest = ", ".join(f"{ms:.1f} ms at {s:.2f} s" for s, ms in f["records"].get("longest", []))
print(f"web: the longest frames after the title: {longest}")
PY
finish
