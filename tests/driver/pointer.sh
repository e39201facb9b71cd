# Taps, drags and the pointer commands, checked through the probes' log lines and dumps.
source "$(dirname "$0")/lib/common.bash"

# A tap that hits nothing does nothing: no hook, no click, nothing moves.
run_game <<'SCRIPT'
0.2 tap-at 20 20
0.3 tap-at 1270 710
0.5 dump piece
0.5 dump hidden
SCRIPT
expect_status 0
expect_count 0 "probe "
expect_count 0 "clip play"
expect_line "dump piece active=true/true pos=-4.6296,-2.3148,0 lpos=-500,-250,0 scale=1,1,1 rot=0,0,0 sort=5 sprite=pictures/box.svg collider=100,100"
expect_line "dump hidden active=false/false pos=6.4815,3.2407,0 lpos=700,350,0 scale=1,1,1 rot=0,0,0 fill=1"

# A tap on the button runs its operations once: the sound plays and "hidden" shows.
run_game <<'SCRIPT'
0.5 tap Play Button
1.0 dump hidden
SCRIPT
expect_status 0
expect_count 1 "trace: clip play sounds/beep.wav"
expect_line "dump hidden active=true/true pos=6.4815,3.2407,0 lpos=700,350,0 scale=1,1,1 rot=0,0,0 fill=1"

# Dragging the piece onto the slot and off again: each overlap change is seen once per object.
run_game <<'SCRIPT'
1.0 drag piece slot 0.5
2.0 dump piece
2.0 drag piece sprite 0.3
3.0 dump piece
SCRIPT
expect_status 0
expect_count 2 "probe piece pressed"
expect_count 2 "probe piece released"
expect_count 1 "probe piece enter slot"
expect_count 1 "probe slot enter piece"
expect_count 1 "probe piece exit slot"
expect_count 1 "probe slot exit piece"
expect_count 0 "probe slot pressed"
# The piece lands where the pointer let go (the slot's centre, then the sprite's); local
# positions come back through the root's scale, so allow the last decimal to wobble.
grep -qE 'dump piece active=true/true pos=4.6296,-2.3148,0 lpos=500(\.000[0-9])?,-250(\.000[0-9])?,0 ' "$LOG" ||
    fail "the piece is not on the slot after the first drag"
grep -qE 'dump piece active=true/true pos=-6.4815,3.2407,0 lpos=-700(\.000[0-9])?,350(\.000[0-9])?,0 ' "$LOG" ||
    fail "the piece is not on the sprite after the second drag"
# The release comes one frame after the last step of the drag (1.0 + 0.5 s, then 1/60 s).
grep -qE '^\[ +1\.517\] probe piece released$' "$LOG" || fail "the first release is not at 1.517"

# down / move / up: the slot is pressed and released but, not draggable, stays where it is.
run_game <<'SCRIPT'
0.5 down slot
0.6 move piece
0.7 up
0.8 dump slot
SCRIPT
expect_status 0
expect_count 1 "probe slot pressed"
expect_count 1 "probe slot released"
expect_count 0 "probe piece pressed"
expect_line "dump slot active=true/true pos=4.6296,-2.3148,0 lpos=500,-250,0 scale=1,1,1 rot=0,0,0 sort=1 sprite=pictures/slot.svg collider=150,150"

# A drag inside the scroll view moves its content to the left; the view itself stays.
run_game <<'SCRIPT'
0.5 drag "Scroll View/content/item4" "Scroll View/content/item2" 0.3
1.5 dump Scroll View/content
1.5 dump Scroll View
SCRIPT
expect_status 0
grep -qE 'dump Scroll View/content active=true/true pos=-[0-9.]+,0.9259,0 lpos=-[0-9.]+,0,0 ' "$LOG" ||
    fail "the scroll content did not move left"
expect_line "dump Scroll View active=true/true pos=0,0.9259,0 lpos=0,100,0 scale=1,1,1 rot=0,0,0 fill=1"

finish
