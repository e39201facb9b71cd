# Screenshots of the title, the menu and every activity of the real game, kept beside the
# executable (build/screens/) so that people can look at them. Checks that each is a PNG of the
# window's size and that nothing in the content complained on the way.
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/game.bash"
SHOTS=$(cd "$(dirname "$TAPLAND")" && pwd)/screens
mkdir -p "$SHOTS"
rm -f "$SHOTS"/*.png

{
    echo "0.5 screenshot $SHOTS/00_title.png"
    echo "6.5 screenshot $SHOTS/01_menu.png"
    t=7.0
    for n in $(activity_numbers); do
        # The memory cards are shown face up and left once their deal opens the lock (14.6 s).
        shot=0.4 leave=0.5; [[ $n == 14 ]] && shot=3.0 leave=14.7
        echo "$t call / Global level_fun $n"
        echo "$(calc "$t + $shot") screenshot $SHOTS/level$(printf %02d "$n").png"
        echo "$(calc "$t + $leave") call / Global back_level"
        t=$(calc "$t + $leave + 0.5")
    done
    # The four class rooms; the alphabet strip once its pictures have slid in.
    t=$(calc "$t + 1.0")
    echo "$t call / Global level_fun 1"
    for k in 1 2 3 4; do
        echo "$(calc "$t + 0.1 + ($k - 1) * 5") call / Global class_room $k"
        echo "$(calc "$t + 4.9 + ($k - 1) * 5") screenshot $SHOTS/level01_room$k.png"
        echo "$(calc "$t + 5.0 + ($k - 1) * 5") call / Global class_room_back"
    done
    echo "$(calc "$t + 21") call / Global back_level"
    echo "$(calc "$t + 22") call / Global exit_game"
    echo "$(calc "$t + 23") screenshot $SHOTS/99_exit_panel.png"
} | run_game --window 1280x720
expect_status 0
expect_count 0 "error:"
expect_count 0 "warning:"
for f in 00_title 01_menu $(activity_numbers | awk '{ printf "level%02d ", $1 }') \
         level01_room1 level01_room2 level01_room3 level01_room4 99_exit_panel; do
    png=$SHOTS/$f.png
    if [[ ! -s $png ]] || [[ $(head -c 8 "$png" | od -An -tx1 | tr -d ' \n') != 89504e470d0a1a0a ]]; then
        fail "no PNG screenshot $f"
        continue
    fi
    # Width and height from the PNG header.
    size=$(od -An -tu1 -j16 -N8 "$png" | awk '{printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
    [[ $size == 1280x720 ]] || fail "$f is $size, not 1280x720"
done
finish
