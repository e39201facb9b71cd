# list, components, dump, get and call: the driver's outputs in their exact forms.
source "$(dirname "$0")/lib/common.bash"

run_game <<'SCRIPT'
# paths may hold spaces, written bare or in quotes
0 list /
0 list "Scroll View/content"
0 components piece
0 components /
0 dump sprite
0 dump turned
0 dump label
0 dump Scroll View/content/item1
0 get sound AudioSource volume
0 get sound AudioSource clip
0 get sound AudioSource loop
0 get Scroll View ScrollView content
0 get "Scroll View" ScrollView horizontal
0 get Play Button Button on_click
0 get label Text text
0 get turned SpriteRenderer sorting_order
0.1 call hidden ObjectSwitch Show
0.2 dump hidden
0.3 call sound AudioSource Play
0.35 get sound AudioSource playing
0.4 call sound AudioSource Stop
0.45 get sound AudioSource playing
SCRIPT
expect_status 0
expect_line "list / = [sprite, Play Button, sound, hidden, slot, piece, turned, label, Scroll View]"
expect_line "list Scroll View/content = [item1, item2, item3, item4, item5, item6, item7]"
expect_line "components piece = [SpriteRenderer, BoxCollider2D, DriverProbe]"
expect_line "components / = [sceneManager]"
expect_line "dump sprite active=true/true pos=-6.4815,3.2407,0 lpos=-700,350,0 scale=1,1,1 rot=0,0,0 sort=3 sprite=pictures/box.svg"
# a rotation of -90 about z prints in 0..360
expect_line "dump turned active=true/true pos=-6.4815,-4.1667,0 lpos=-700,-450,0 scale=2,0.5,1 rot=0,0,270 sort=0 sprite=pictures/slot.svg"
expect_line "dump label active=true/true pos=0,-4.1667,0 lpos=0,-450,0 scale=1,1,1 rot=0,0,0 text=\"Hello there\""
expect_line "dump Scroll View/content/item1 active=true/true pos=-2.7778,0.9259,0 lpos=-300,0,0 scale=1,1,1 rot=0,0,0 fill=0.5"
expect_line "get sound AudioSource volume = 0.5"
expect_line "get sound AudioSource clip = \"sounds/beep.wav\""
expect_line "get sound AudioSource loop = false"
expect_line "get Scroll View ScrollView content = Scroll View/content"
expect_line "get Scroll View ScrollView horizontal = true"
expect_line "get Play Button Button on_click = [sound AudioSource.Play, hidden ObjectSwitch.Toggle]"
expect_line "get label Text text = \"Hello there\""
expect_line "get turned SpriteRenderer sorting_order = 0"
expect_line "dump hidden active=true/true pos=6.4815,3.2407,0 lpos=700,350,0 scale=1,1,1 rot=0,0,0 fill=1"
expect_count 1 "trace: clip play sounds/beep.wav"
# silent playback lasts the clip's 0.3 s: playing at 0.35 after a start at 0.3, stopped at 0.4
expect_line "get sound AudioSource playing = true"
expect_line "get sound AudioSource playing = false"

finish
