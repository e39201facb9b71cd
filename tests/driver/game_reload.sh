# Loading the start scene again in the middle of a game (sceneManager.LoadStartScene from a
# control of the content) starts it afresh: no board keeps a reference into the old scene.
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/game.bash"
CONTENT=$WORK/content
cp -r content "$CONTENT"
python3 - "$CONTENT/scenes/game.json" <<'PY'
import sys
p = sys.argv[1]
s = open(p).read()
t = s.replace('{"type": "cursor_eff", "ClickEffect": "ClickEffect"}',
              '{"type": "cursor_eff", "ClickEffect": "ClickEffect"}, {"type": "sceneManager"}')
assert t != s
open(p, "w").write(t)
PY

run_game <<'SCRIPT'
7.0 call / Global level_fun 4
8.0 tap level4/board/b1
8.5 call / sceneManager LoadStartScene
9.0 dump Title
15.0 call / Global level_fun 4
16.0 tap level4/board/b2
17.0 call / Global level_fun 5
17.5 tap level5/board/b4
18.0 call / sceneManager LoadStartScene
25.0 call / Global level_fun 5
26.0 call / Global back_level
27.0 dump level5
SCRIPT
expect_status 0
expect_exact 2 "trace: scene load 0"
expect_dump Title "active=true/true"
expect_exact 1 "trace: sound play 2"
expect_dump level5 "active=false/false"
expect_count 0 "error:"
finish
