# What the ad controller keeps for the whole run survives a change of scene: a grown-up who went
# to the dialog demo (scene 1) and came back home finds the walkthrough still unlocked, and the
# delayed interstitial's 240 s cool-down still running from when it started, not started again.
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/game.bash"
RUN_OPTIONS+=(--ads-audience general)  # the plain ad rules: the app-open ad, the delayed interstitial

{
    echo "1.0 ad close"                                  # the app-open ad of the start
    echo "7.0 call Ads ZOV_Script Reward_climed"         # as a watched rewarded ad does
    echo "8.0 call Ads ZOV_Script ita_mid_call"          # the cool-down runs to 248 s
    echo "14.5 ad close"                                 # the delayed interstitial
    echo "15.0 call GrownUpsCorner sceneManager LoadNextScene"
    echo "16.0 tap Home"
    echo "17.0 ad close"                                 # scene 0 starts with its app-open ad
    echo "17.5 get Ads ZOV_Script walkthrough_enabled"
    echo "17.6 get Ads ZOV_Script ad_value"
    echo "20.0 call Ads ZOV_Script ita_mid_call"         # within the cool-down: nothing
    echo "20.1 dump Ad_Loader"
    echo "247.0 get Ads ZOV_Script ad_value"
    echo "249.0 get Ads ZOV_Script ad_value"
    echo "249.1 call Ads ZOV_Script ita_mid_call"        # the cool-down is over
    echo "249.2 dump Ad_Loader"
    echo "250.0 quit"
} | run_game --ads fill
expect_status 0
expect_exact 1 "trace: scene load 0"
expect_count 1 "17.500] get Ads ZOV_Script walkthrough_enabled = true"
expect_count 1 "17.600] get Ads ZOV_Script ad_value = false"
expect_count 1 "20.100] dump Ad_Loader active=false/false"
expect_count 1 "247.000] get Ads ZOV_Script ad_value = false"
expect_count 1 "249.000] get Ads ZOV_Script ad_value = true"
expect_count 1 "249.200] dump Ad_Loader active=true/true"
expect_count 0 "] error:"
finish
