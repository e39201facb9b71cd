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

finish
