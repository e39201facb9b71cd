# The pictures a small child names: the alphabet strip's y and z show things a child knows and
# says, each with its own word, and the x words let the x be heard.
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/game.bash"

run_game <<'SCRIPT'
6.5 tap Category1/m1
7.0 tap level1/Scroll_View1/room1
9.0 call level1/lev1 Scorll_alpha select_images 25
13.0 dump level1/lev1/show1
13.0 dump level1/lev1/show2
13.0 dump level1/lev1/show3
13.0 dump level1/lev1/show4
13.2 tap level1/lev1/show3
14.0 call level1/lev1 Scorll_alpha select_images 26
18.0 dump level1/lev1/show1
18.0 dump level1/lev1/show2
18.0 dump level1/lev1/show3
18.0 dump level1/lev1/show4
18.2 tap level1/lev1/show2
19.4 tap level1/lev1/show4
SCRIPT
expect_status 0
for picture in yo_yo yarn yak yawn zebra zoo zero zucchini; do
  expect_count 1 "sprite=pictures/things/$picture.svg"
done
for gone in yellow zipper zap; do
  expect_count 0 "pictures/things/$gone.svg"
done
expect_exact 1 "trace: clip play sounds/voice/word_yak.ogg"
expect_exact 1 "trace: clip play sounds/voice/word_zoo.ogg"
expect_exact 1 "trace: clip play sounds/voice/word_zucchini.ogg"
expect_count 0 "warning:"
expect_count 0 "error:"

# The x words say the x: the voice catalog's text for each ends on it.
for word in fox box ox; do
  grep -qE "\"sound\": \"$word\".*\"text\": \"[A-Za-z]+\. [A-Za-z]+ ends with x\.\"" content/catalog/things.json ||
    fail "content/catalog/things.json: the $word voice does not say its x"
done
finish
