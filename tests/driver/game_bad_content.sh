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
finish
