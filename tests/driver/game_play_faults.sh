# Faults a child found in play, each as the child met it.
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/game.bash"

# The star burst of the animals goes to each tapped animal: the cow, then the rooster below it.
run_game <<'SCRIPT'
6.5 tap Category1/m10
7.0 tap level10/board/b1
7.1 dump star_effect
7.8 tap level10/board/b6
7.9 dump star_effect
8.0 screenshot /tmp/tapland_pf_star.png
SCRIPT
expect_status 0
expect_count 1 "dump star_effect active=true/true pos=-6.2963,1.5741,0"
expect_count 1 "dump star_effect active=true/true pos=-6.2963,-1.8519,0"

# The songs: each page sings its own song instead of the activity music; leaving the page takes
# the song with it, so the menu music and the next activity's music sound alone.
run_game <<'SCRIPT'
6.5 tap Category1/m2
7.0 tap level2/Play
8.0 tap back
9.0 tap Category1/m3
9.5 tap level3/Play
10.5 tap back
11.5 tap Category1/m4
12.0 dump level3/Play
SCRIPT
expect_status 0
expect_exact 1 "trace: sound play Song"
expect_exact 1 "trace: sound play Song2"
expect_exact 1 "trace: sound stop Song"
expect_exact 1 "trace: sound stop Song2"
expect_dump level3/Play "active=true/false"
# What plays at the end: bg1 for activity 4 and nothing else that loops or sings.
sed -nE 's/.*trace: sound (play|stop) (Song|Song2|bg|bg1)$/\2 \1/p' "$LOG" |
    awk '{ last[$1] = $2 } END { for (s in last) print s, last[s] }' > "$WORK/music.txt"
for s in Song Song2 bg; do grep -qx "$s stop" "$WORK/music.txt" || fail "$s still plays: $(tr '\n' ' ' < "$WORK/music.txt")"; done
grep -qx "bg1 play" "$WORK/music.txt" || fail "the activity music is not playing: $(tr '\n' ' ' < "$WORK/music.txt")"

# Random taps all over every activity ask for no sound without a name.
awk 'BEGIN { srand(11); t = 6.5
  for (n = 1; n <= 16; n++) {
    printf "%.2f call / Global MouseEnable_fun_true\n%.2f call / Global level_fun %d\n", t, t, n; t += 0.3
    for (i = 0; i < 40; i++) { printf "%.2f tap-at %d %d\n", t, int(rand() * 320), int(rand() * 180); t += 0.1 }
    printf "%.2f call / Global MouseEnable_fun_true\n%.2f call / Global back_level\n", t, t; t += 0.5 } }' > "$WORK/monkey.txt"
run_game --window 320x180 --seed 5 < "$WORK/monkey.txt"
expect_status 0
expect_count 0 "Sound:not found!"
expect_count 0 "error:"

finish
