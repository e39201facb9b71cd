# The two jigsaws in the real game (activity 6): each piece dragged by path from the tray to its
# slot locks with "hit"; a double tap leaves a piece where it lay; a piece dropped on a wrong slot
# glides back; the win display comes a second after the last lock, its next control shows the
# next set, the back control closes the board, and a second visit starts at set 1. Then the content checks: a set past the end of the pictures, a win index outside the
# win pictures.
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/game.bash"
F=level6/match_puz1
N=level6/match_puz2

run_game <<SCRIPT
6.5 tap Category1/m6
7.0 tap level6/jigsaw/puzzle1
7.5 screenshot /tmp/tapland_jigsaw4_start.png
7.5 dump $F/b3
7.5 dump $F/b4
7.6 tap $F/b4
7.65 tap $F/b4
7.9 dump $F/b4
8.0 drag $F/b3 $F/a4 0.5
8.6 screenshot /tmp/tapland_jigsaw4_glide.png
9.0 dump $F/b3
9.0 dump $F/a4
9.0 get $F/a4 Property pro
9.5 drag $F/b2 $F/a2 0.5
10.5 drag $F/b3 $F/a3 0.5
11.2 screenshot /tmp/tapland_jigsaw4_mid.png
11.5 drag $F/b4 $F/a4 0.5
12.5 drag $F/b5 $F/a5 0.5
13.1 dump $F/win1
14.2 dump $F/win1
14.2 dump $F/b2
14.2 screenshot /tmp/tapland_jigsaw4_won.png
14.5 tap $F/win1/Next
15.0 dump $F/win1
15.0 dump $F/b1
15.0 get $F match_puz win_val
15.5 tap jigsaw_Back
16.0 dump $F
16.0 dump level6/jigsaw
16.5 tap level6/jigsaw/puzzle2
17.0 screenshot /tmp/tapland_jigsaw9_start.png
17.2 drag $N/b2 $N/a2 0.4
17.8 drag $N/b3 $N/a3 0.4
18.4 drag $N/b4 $N/a4 0.4
19.0 drag $N/b5 $N/a5 0.4
19.6 drag $N/b6 $N/a6 0.4
20.1 screenshot /tmp/tapland_jigsaw9_mid.png
20.2 drag $N/b7 $N/a7 0.4
20.8 drag $N/b8 $N/a8 0.4
21.4 drag $N/b9 $N/a9 0.4
22.0 drag $N/b10 $N/a10 0.4
23.3 dump $N/b10
23.6 dump $N/win2
23.6 screenshot /tmp/tapland_jigsaw9_won.png
24.0 tap $N/win2/Next
24.5 dump $N/b10
24.5 screenshot /tmp/tapland_jigsaw9_next.png
25.0 tap jigsaw_Back
25.5 tap level6/jigsaw/puzzle1
26.0 dump $F/b1
26.0 dump $F/win1
26.0 get $F match_puz win_val
26.0 screenshot /tmp/tapland_jigsaw4_again.png
SCRIPT
expect_status 0
# The wrong drop: back at its tray place, the slot still empty, no "hit".
first=$(grep -F "] dump $F/b3 active=" "$LOG" | head -1 | grep -oE "lpos=[^ ]+")
[[ -n $first ]] || fail "no dump of b3"
grep -F "] dump $F/b3 active=" "$LOG" | sed -n 2p | grep -qF "$first" || fail "b3 did not glide back to $first"
expect_line "get $F/a4 Property pro = 0"
# A double tap on a piece leaves it where it lay.
first=$(grep -F "] dump $F/b4 active=" "$LOG" | head -1 | grep -oE "lpos=[^ ]+")
[[ -n $first ]] || fail "no dump of b4"
grep -F "] dump $F/b4 active=" "$LOG" | sed -n 2p | grep -qF "$first" || fail "b4 moved on a double tap from $first"
expect_exact 13 "trace: sound play hit"
grep -F "] dump $F/win1 active=" "$LOG" | head -1 | grep -qF "active=false/false" || fail "the win came before its second"
grep -F "] dump $F/win1 active=" "$LOG" | sed -n 2p | grep -qF "active=true/true" || fail "no win display"
grep -F "] dump $F/b2 active=" "$LOG" | tail -1 | grep -qF "scale=0,0,0" || fail "the board did not vanish"
grep -F "] dump $F/win1 active=" "$LOG" | tail -1 | grep -qF "active=false/false" || fail "next did not hide the win display"
grep -F "] dump $F/b1 active=" "$LOG" | head -1 | grep -qF "sprite=pictures/jigsaw/elephant.svg" || fail "next did not show set 2"
expect_line "get $F match_puz win_val = 2"
# A second visit starts at set 1 again with the pieces free; the win counter stays.
expect_dump $F/b1 "sprite=pictures/jigsaw/lion.svg"
expect_dump $F/win1 "active=false/false"
expect_count 2 "get $F match_puz win_val = 2"
expect_dump $F "active=false/false"
expect_dump level6/jigsaw "active=true/true"
grep -F "] dump $N/b10 active=" "$LOG" | head -1 | grep -qF "scale=0.8827,0.8827,0.8827" || fail "b10 did not lock at 0.8827"
expect_dump $N/win2 "active=true/true"
expect_dump $N/b10 "scale=0.6179,0.6179,0.6179"
expect_line "2"
# Both wins cheer, as the swap puzzle's does.
expect_exact 2 "trace: clip play sounds/voice/praise_well_done.ogg"

# Content slips in the jigsaw lists stop start-up with one line (status 2).
COPY=$WORK/content
bad_copy() {
    rm -rf "$COPY"; cp -r content "$COPY"
    python3 - "$COPY/scenes/level6.json" "$1" <<'PY'
import json, sys
path, what = sys.argv[1], sys.argv[2]
text = open(path).read()
header, body = text.split("{", 1)
level = json.loads("{" + body)
board = next(c for c in level["children"] if c.get("name") == "match_puz2")["components"][0]
if what == "set":
    board["arr_val"][20] = len(board["images_arr"]) - 4
else:
    board["win2_arr_val"][7] = len(board["win2_imgae"])
open(path, "w").write(header + json.dumps(level))
PY
    echo "0.1 quit" > "$WORK/script.txt"
    timeout 60 "$TAPLAND" --headless --content "$COPY" --script "$WORK/script.txt" 2> "$ERR" > /dev/null
    STATUS=$?
}
for what in set win; do
    bad_copy $what
    expect_status 2
    [[ $(wc -l < "$ERR") == 1 ]] || fail "$what: expected one line, got: $(cat "$ERR")"
    grep -qF "scenes/level6.json" "$ERR" && grep -qF "level6/match_puz2" "$ERR" && grep -qF "match_puz1" "$ERR" ||
        fail "$what: the line does not name the file, the board and its type: $(cat "$ERR")"
done
bad_copy set; grep -qF "arr_val entry 20" "$ERR" || fail "set: $(cat "$ERR")"
bad_copy win; grep -qF "win2_arr_val entry 7 is 8, outside the win pictures (win2_imgae has 8 entries)" "$ERR" || fail "win: $(cat "$ERR")"
finish
