# The real game's content made wrong in the ways an author slips: each stops start-up with one
# line naming the file, the object path and what is wrong (status 2), never a crash.
source "$(dirname "$0")/lib/common.bash"
COPY=$WORK/content

# break FILE PYTHON-EXPRESSION: a fresh copy of content/ with FILE's text changed by the expression
# (applied to the variable s).
break_content() {
    rm -rf "$COPY"
    cp -r content "$COPY"
    python3 - "$COPY/$1" "$2" <<'PY'
import sys
path, change = sys.argv[1], sys.argv[2]
s = open(path).read()
t = eval(change)
assert t != s, "the change did not apply"
open(path, "w").write(t)
PY
}

# expect_one_error TEXT...: exit 2, one line on stderr, holding every TEXT.
expect_one_error() {
    expect_status 2
    local lines
    lines=$(wc -l < "$ERR")
    [[ $lines == 1 ]] || fail "expected one line on stderr, got $lines: $(cat "$ERR")"
    for t in "$@"; do grep -qF -- "$t" "$ERR" || fail "stderr lacks \"$t\": $(cat "$ERR")"; done
}

run_bad() {
    echo "0.1 quit" > "$WORK/script.txt"
    timeout 60 "$TAPLAND" --headless --content "$COPY" --script "$WORK/script.txt" 2> "$ERR" > /dev/null
    STATUS=$?
}

# A letter of the alphabet strip pointing past its pictures.
break_content scenes/level1.json 's.replace("97, 101]", "97, 140]")'
run_bad
expect_one_error "scenes/level1.json" "level1/lev1" "Scorll_alpha" "value_arr entry 26"

# A picture that is not there.
break_content scenes/level8.json 's.replace("\"pic\": \"pictures/things/dog.svg\"", "\"pic\": \"pictures/things/dgo.svg\"")'
run_bad
expect_one_error "level8/board/b3" "dgo.svg"

# A menu button bound to an operation Global does not have.
break_content scenes/menu.json 's.replace("\"op\": \"level_fun\"", "\"op\": \"level_func\"")'
run_bad
expect_one_error "Category1/m1" "level_func"

# A typo in a field name and a syntax error.
break_content scenes/level16.json 's.replace("\"list_name\"", "\"listname\"")'
run_bad
expect_one_error "level16/board" "listname"
break_content scenes/level9.json 's.replace("\"abc_container\": \"level9/board/pages\",", "\"abc_container\": \"level9/board/pages\"")'
run_bad
expect_one_error "scenes/level9.json:"
# Numbers beyond a double in a scene file and in the scene list: the file and line of the text.
break_content scenes/level4.json 's.replace("\"position\": [", "\"position\": [1e400, ", 1)'
run_bad
expect_one_error "scenes/level4.json:" "number overflow parsing '1e400'"
break_content scenes.json 's.replace("{", "{\"x\": 1e999, ", 1)'
run_bad
expect_one_error "scenes.json:1: number overflow parsing '1e999'"

# A sound of the registry whose clip is missing: named in sounds.json at the entry's line.
break_content scenes/sounds.json 's.replace("sounds/sfx/wrong.ogg", "sounds/sfx/wrnog.ogg")'
line=$(grep -n '"name": "wrong"' "$COPY/scenes/sounds.json" | cut -d: -f1)
run_bad
expect_one_error "scenes/sounds.json:$((line - 1)):" "wrnog.ogg" "in table \"sound_entries\""

# A voice that is not Ogg Vorbis past its first bytes, a broken picture, a font of random bytes.
rm -rf "$COPY"; cp -r content "$COPY"
clip=$(grep -o 'sounds/voice/[a-z_]*\.ogg' content/scenes/sounds.json | head -1)
head -c 300 "content/$clip" > "$COPY/$clip"; head -c 4000 /dev/urandom >> "$COPY/$clip"
run_bad
expect_one_error "unreadable clip" "$clip"
rm -rf "$COPY"; cp -r content "$COPY"
head -c 200 content/pictures/things/dog.svg > "$COPY/pictures/things/dog.svg"; head -c 2000 /dev/urandom >> "$COPY/pictures/things/dog.svg"
run_bad
expect_one_error "unreadable picture" "dog.svg"
rm -rf "$COPY"; cp -r content "$COPY"
head -c 50000 /dev/urandom > "$COPY/fonts/Andika-Regular.ttf"
run_bad
expect_one_error "unreadable font" "Andika-Regular.ttf"
# Operations given an argument they cannot take are bad script lines (status 2), not an error
# line in a run that ends well.
for call in "level_fun 99" "level_fun -1" "level_fun 0" "class_room 99" "jigsaw_puzzle -5"; do
    printf '1 call / Global %s\n2 dump /\n' "$call" > "$WORK/script.txt"
    timeout 60 "$TAPLAND" --headless --script "$WORK/script.txt" --log "$WORK/call.log" 2> "$ERR" > /dev/null
    STATUS=$?
    expect_one_error "$WORK/script.txt:1: call Global.${call%% *} ${call#* }: Global on \"/\": no object at path"
    grep -qF "dump /" "$WORK/call.log" && fail "$call: the line after the bad call ran"
done

# The memory cards' picture pool one short, and find-the-object without its last prompt.
break_content scenes/level14.json 's.replace("\"pictures/things/tree.svg\", ", "")'
run_bad
expect_one_error "scenes/level14.json" "level14/board" "find_same_obj" "images_change_arr needs 36 pictures" "it has 35"
break_content scenes/level15.json 's.replace(", \"sounds/voice/find_truck.ogg\"", "")'
run_bad
expect_one_error "scenes/level15.json" "level15/board" "audioSources1 needs 27 entries" "it has 26"
# Boards missing what they address when played are refused at start-up, not when a child opens
# them: FILE | CHANGE (a Python expression on s) | texts the one line holds, split by ";". (Where
# the activity's instruction pulses the missing objects, its list is emptied: the board's own
# check is the one under test.)
while IFS='|' read -r file change texts; do
    [[ -z $file || $file == \#* ]] && continue
    break_content "$file" "$change"
    run_bad
    IFS=';' read -ra want <<< "$texts"
    expect_one_error "${want[@]}"
done <<'CASES'
scenes/level14.json|s.replace('{"n": 6, "x": -450, "pic": "pictures/things/fish.svg"},', '{"n": 6, "x": -450, "pic": "pictures/things/fish.svg"}').replace('{"n": 7, "x": 750,  "pic": "pictures/things/star.svg"}', '')|scenes/level14.json;level14/board;find_same_obj;needs an object at "b7"
scenes/level14.json|s.replace('"name": "ans${n}"', '"name": "face${n}"')|level14/board;needs an object at "b2/ans2"
scenes/level14.json|s.replace('{"name": "b1", "position"', '{"name": "frame", "position"')|level14/board;needs an object at "b1"
scenes/level12.json|s.replace('{"n": 8, "part": 2}, {"n": 9, "part": 9}', '{"n": 8, "part": 2}')|scenes/level12.json;level12/board;swap_puzz;needs an object at "b9" (the pieces
scenes/level12.json|s.replace('{"n": 9, "part": 9}', '{"n": 8, "part": 9}')|level12/board;has 2 objects named "b8"
scenes/level12.json|s.replace('"name": "b${n}"', '"name": "piece${n}"').replace('"pulse": ["level12/board/b1"]', '"pulse": []')|level12/board;needs an object at "b1" (the pieces
scenes/level13.json|s.replace('"abc_container": "level13/board/game_level",', '')|scenes/level13.json;level13/board;Drag_and_hit;the field abc_container is not set
scenes/level13.json|s.replace('"next_btn": "level13/board/Next", ', '')|level13/board;the field next_btn is not set
scenes/level13.json|__import__("re").sub(r'"pulse": \[[^\]]*\]', '"pulse": []', s.replace('"name": "b${p}"', '"name": "page${p}"'))|level13/board;needs an object at "game_level/b1" (the pages
scenes/level13.json|__import__("re").sub(r'"pulse": \[[^\]]*\]', '"pulse": []', __import__("re").sub(r'(\{"p": 1,[^}]*\})(,\s*\{"p": \d+,[^}]*\})+', r'\1', s))|level13/board;needs an object at "game_level/b2" (the pages
scenes/level15.json|s.replace(',\n                     "text_show": "level15/Prompt"', '')|scenes/level15.json;level15/board;Find_correct_obj;the field text_show is not set
scenes/level15.json|s.replace(',\n        {"n": 4, "x": 630,  "pic": "pictures/things/kite.svg"}', '')|level15/board;needs an object at "b4"
scenes/menu.json|s.replace('"arg": 16,', '"arg": 99,')|Category1/m16;Global.level_fun 99: names no activity;"level99"
scenes/menu.json|s.replace('"arg": 1,', '"arg": -1,')|Category1/m1;Global.level_fun -1: names no activity
scenes/menu.json|s.replace('"arg": 1,', '"arg": 2147483648,')|Category1/m1;"arg" 2147483648 is out of range
scenes/level1.json|s.replace('"arg": 1,', '"arg": 9,', 1)|Global.class_room 9: names no activity;"level1/lev9"
# Settings: a host of 50,000 characters (a pattern matcher recursed once per character), one
# with a newline (the message stays one line), a text of a field far beyond any content's.
scenes/game.json|s.replace('"store_host": "play.google.com"', '"store_host": "' + 'a' * 50000 + '"')|scenes/game.json;field ZOV_Script.store_host;a text of 50000 characters is longer than 4096
scenes/game.json|s.replace('"store_host": "play.google.com"', '"store_host": "' + 'a' * 300 + '"')|field ZOV_Script;store_host;at most 253 characters;(300 characters)
scenes/game.json|s.replace('"store_host": "play.google.com"', '"store_host": "play.google.com\\nevil.example"')|field ZOV_Script;store_host;got "play.google.com\nevil.example"
scenes/game.json|s.replace('"store_host": "play.google.com"', '"store_host": "play.google.com/evil"')|store_host;got "play.google.com/evil"
scenes/level9.json|s.replace('"word": "Apple"', '"word": "' + 'x' * 5000 + '"')|level9/board/pages/1/Word;Text.text;a text of 5000 characters is longer than 4096
CASES

# Content files read whole have a size limit: a scene, an included file, the settings and a
# picture that are endless devices stop the start with one line naming the file.
for f in scenes/level5.json scenes/sounds.json settings.json pictures/things/dog.svg fonts/Andika-Regular.ttf; do
    rm -rf "$COPY"; cp -r content "$COPY"
    ln -sf /dev/zero "$COPY/$f"
    run_bad
    expect_one_error "$f" "larger than 64 MiB"
done

# The start-up picture passes the size checks of every picture: one of 20000 x 20000 pixels is
# left out with one warning, and the game starts as usual.
rm -rf "$COPY"; cp -r content "$COPY"
python3 - "$COPY/pictures/ui/huge.png" <<'PY'
import struct, sys, zlib
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 20000, 20000, 8, 2, 0, 0, 0))
png += chunk(b"IDAT", zlib.compress(b"\0" * 60001)) + chunk(b"IEND", b"")
open(sys.argv[1], "wb").write(png)
PY
printf '{"app_id": "com.tapland.kids", "first_picture": "pictures/ui/huge.png"}\n' > "$COPY/settings.json"
run_bad
expect_status 0
[[ $(wc -l < "$ERR") == 1 ]] || fail "a huge first picture: expected one warning, got: $(cat "$ERR")"
grep -qF 'warning: cannot read the first picture' "$ERR" && grep -qF "size 20000x20000 is out of range" "$ERR" ||
    fail "a huge first picture: the warning does not say why: $(cat "$ERR")"
finish
