# What a child sees stays where it belongs: the picture book's last pages show what they say,
# the star burst of the tap reactions leaves with its board, labels keep inside their boxes
# (checked on pixels by the renderer's tests; here the typing board's full line is drawn).
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/game.bash"

# The picture book: page 25 shows and says 26, page 26 shows and says 27.
{
  echo "6.5 tap Category1/m9"
  t=7.0
  for i in $(seq 1 24); do echo "$t call level9/board LevelChange next_level"; t=$(calc "$t + 0.05"); done
  echo "$t dump level9/board/pages/25/Picture/Number"
  echo "$t dump level9/board/pages/25/Word"
  echo "$(calc "$t + 0.1") tap level9/board/pages/25/Picture"
  echo "$(calc "$t + 1.5") call level9/board LevelChange next_level"
  echo "$(calc "$t + 1.6") dump level9/board/pages/26/Picture/Number"
  echo "$(calc "$t + 1.6") dump level9/board/pages/26/Word"
  echo "$(calc "$t + 1.7") tap level9/board/pages/26/Picture"
} | run_game
expect_status 0
expect_dump level9/board/pages/25/Picture/Number 'text="26"'
expect_dump level9/board/pages/25/Word 'text="26"'
expect_dump level9/board/pages/26/Picture/Number 'text="27"'
expect_dump level9/board/pages/26/Word 'text="27"'
expect_exact 1 "trace: sound play 26"
expect_exact 1 "trace: sound play 27"
expect_count 0 "warning:"

# The tap reactions: a tap in the back wait shows the star burst, which is gone with the board.
run_game <<'SCRIPT'
6.5 tap Category1/m10
8.0 tap back
8.1 tap level10/board/b3
8.2 dump star_effect
8.4 dump level10
8.4 dump star_effect
SCRIPT
expect_status 0
grep -F "] dump star_effect active=" "$LOG" | head -1 | grep -qF "active=true/true" || fail "the tap in the back wait showed no star burst"
expect_dump level10 "active=false/false"
expect_dump star_effect "active=false/false"
expect_count 0 "error:"
finish
