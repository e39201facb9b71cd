# The real game from title to menu to every activity and back, the sound toggle, the exit panel
# opened, cancelled, and confirmed (a normal end, status 0).
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/game.bash"

# Title first, then the menu at 6.2 s; every activity opens from its menu button and closes with
# the back control. The memory cards (14) keep the input lock, and so the back control, closed
# while a deal is shown: back goes there once the lock has opened, 14.6 s after the entry.
ACTIVITIES=($(activity_numbers))
N=${#ACTIVITIES[@]}
{
    echo "0.5 dump Title"
    echo "0.5 dump Category1"
    echo "6.5 dump Title"
    echo "6.5 dump Category1"
    t=7.0
    for n in "${ACTIVITIES[@]}"; do
        echo "$t tap Category1/m$n"
        echo "$(calc "$t + 0.2") dump level$n"
        echo "$(calc "$t + 0.2") dump back"
        wait=0; [[ $n == 14 ]] && wait=14.8
        echo "$(calc "$t + 0.3 + $wait") tap back"
        echo "$(calc "$t + 0.9 + $wait") dump level$n"
        echo "$(calc "$t + 0.9 + $wait") dump Category1"
        t=$(calc "$t + 1.2 + $wait")
    done
} | run_game
expect_status 0
expect_line "dump Title active=true/true pos=0,0,0 lpos=0,0,0 scale=1,1,1 rot=0,0,0"
expect_count 1 "dump Category1 active=false/false"
expect_count 1 "dump Title active=false/false"
expect_exact $N "trace: sound play chat_level"
expect_exact $N "trace: sound play back1"
expect_exact $N "trace: sound play bg1"
expect_exact $((N + 1)) "trace: sound play bg"
expect_count $N "dump back active=true/true"
for n in "${ACTIVITIES[@]}"; do
    expect_count 1 "dump level$n active=true/true"
    expect_count 1 "dump level$n active=false/false"
done
expect_count $((N + 1)) "dump Category1 active=true/true"
expect_count 0 "error:"

# The sound toggle pauses and resumes all audio and switches its two pictures.
run_game <<'SCRIPT'
6.5 tap sound
6.7 dump sound/off
6.7 dump sound/on
7.0 tap sound
7.2 dump sound/off
SCRIPT
expect_status 0
expect_line "trace: audio pause on"
expect_line "trace: audio pause off"
expect_count 1 "dump sound/off active=true/true"
expect_count 1 "dump sound/on active=false/false"
expect_count 1 "dump sound/off active=false/false"

# The exit control must be held for 2 s; a short press only shows its hint. The panel opens
# 0.5 s after the hold, "no" closes it, "yes" ends the game.
run_game <<'SCRIPT'
6.5 tap Exit/Exit_game
6.6 dump Exit/Exit_game/Hint
6.6 dump exitpanel
7.0 down Exit/Exit_game
9.3 up
9.9 dump exitpanel
9.9 dump black12
9.9 dump Exit/Exit_game
10.0 screenshot /tmp/tapland_exit_panel.png
10.2 tap exitpanel/No
10.5 dump exitpanel
10.5 dump Exit/Exit_game
11.0 down Exit/Exit_game
13.3 up
14.0 tap exitpanel/Yes
SCRIPT
expect_status 0
expect_count 1 "dump Exit/Exit_game/Hint active=true/true"
expect_count 2 "dump exitpanel active=false/false"
expect_count 1 "dump exitpanel active=true/true"
expect_count 1 "dump black12 active=true/true"
expect_count 1 "dump Exit/Exit_game active=false/false"
expect_count 1 "dump Exit/Exit_game active=true/true"
expect_count 1 "trace: quit"
finish
