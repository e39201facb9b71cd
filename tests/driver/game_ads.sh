# The real game with its simulated ad network: the app-open ad after start, an interstitial on
# every activity entry that takes the taps until it is closed, the grown-ups corner's rating,
# walkthrough, banner and inspector controls, a rewarded ad watched to its end, the app going to
# the background and back, the exit dialog, and the dialog demo panel as scene 1. Then the same
# child with an ad network that never fills. Screenshots go beside the executable (build/screens/).
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/game.bash"
source "$(dirname "$0")/lib/gate.bash"
# The plain ad rules; the grown-ups gate asks the same questions in every run.
RUN_OPTIONS+=(--ads-audience general --seed 1)
GATE_ANSWER=$(gate_answers 1)
[[ -n $GATE_ANSWER ]] || fail "the grown-ups gate's probe found no answer"
SHOTS=$(cd "$(dirname "$TAPLAND")" && pwd)/screens
mkdir -p "$SHOTS"

# open_corner T: holds the grown-ups control for its 2 s from time T and answers the gate.
open_corner() {
    echo "$1 down Exit/GrownUps"
    echo "$(calc "$1 + 2.1") up"
    pass_gate "$(calc "$1 + 2.0")" "$GATE_ANSWER"
}

# --- every load fills ---------------------------------------------------------------------
# A tap within 0.3 s of an ad or dialog closing is swallowed (the second tap of a double tap), so
# every tap below comes later than that after the close before it.
CLOSE_PX="953 160"     # the Close button of a test ad in a 1280 x 720 window; the menu's m4 lies below
RATE_APP_PX="400 500"  # "Rate app" of the rating dialog; the corner's own Rate button lies below
{
    echo "0.7 screenshot $SHOTS/ads_app_open.png"
    echo "0.8 tap-at 640 600"     # a tap on the ad's backdrop changes nothing
    echo "1.0 ad close"
    echo "7.0 tap Category1/m4"
    echo "7.3 tap back"           # covered by the interstitial: the activity stays open
    echo "7.5 screenshot $SHOTS/ads_interstitial.png"
    echo "7.6 dump level4"
    echo "7.7 ad close"
    echo "8.5 tap back"
    echo "9.0 dump Category1"
    echo "9.5 tap Category1/m5"   # the next interstitial has loaded meanwhile
    echo "9.7 ad close"
    echo "10.1 tap back"
    # the delayed interstitial: the one-moment card for 6 s takes the taps, then the ad; a double
    # tap on its Close must not open the activity below the button
    echo "10.6 call Ads ZOV_Script ita_mid_call"
    echo "11.0 tap Category1/m1"
    echo "11.5 screenshot $SHOTS/ads_loader.png"
    echo "16.8 tap-at $CLOSE_PX"
    echo "16.9 tap-at $CLOSE_PX"
    echo "17.3 dump level4"
    echo "17.4 dump Ad_Loader"
    echo "17.5 call Ads ZOV_Script ita_mid_call"  # within 240 s: nothing
    echo "17.6 ad fail-show"
    echo "17.7 tap Category1/m2"  # the show fails: the child plays on without an ad
    echo "18.0 dump level2"
    echo "18.1 tap back"
    open_corner 18.8               # the corner opens at 21.9, once the gate is answered
    echo "22.5 tap GrownUpsCorner/Credits/BannerOn"
    echo "23.2 screenshot $SHOTS/ads_banner.png"
    echo "23.3 tap GrownUpsCorner/Credits/Rate"
    echo "23.6 screenshot $SHOTS/ads_rating_dialog.png"
    echo "23.7 tap-at $RATE_APP_PX"
    echo "23.8 tap-at $RATE_APP_PX"  # the second tap of a double tap asks nothing again
    echo "24.3 tap GrownUpsCorner/Credits/Walkthrough"
    echo "24.5 dialog decline"
    echo "24.8 call Ads ZOV_Script Request_RV_Ad"
    echo "25.5 tap GrownUpsCorner/Credits/Walkthrough"
    echo "25.7 dialog accept"
    echo "26.3 screenshot $SHOTS/ads_rewarded.png"
    echo "26.4 ad watch"
    echo "26.9 tap GrownUpsCorner/Credits/Walkthrough"
    echo "27.1 dialog neutral"
    echo "27.5 tap GrownUpsCorner/Credits/Inspector"
    echo "27.8 screenshot $SHOTS/ads_inspector.png"
    echo "27.9 ad close"
    echo "28.3 tap GrownUpsCorner/Credits/BannerOff"
    echo "28.7 app background"
    echo "29.2 app foreground"
    echo "29.7 call Ads ZOV_Script Quit_fun"
    echo "29.9 dialog neutral"
    echo "30.1 call Ads ZOV_Script Quit_fun"
    echo "30.3 dialog decline"
    echo "30.7 tap GrownUpsCorner/Credits/DialogDemo"
    echo "31.2 tap Panel/Confirm1"
    echo "31.4 screenshot $SHOTS/ads_panel_confirm.png"
    echo "31.5 dialog no"
    echo "31.9 tap Panel/Info"
    echo "32.1 dialog ok"
    echo "32.5 tap Panel/Neutral1"
    echo "32.7 screenshot $SHOTS/ads_panel_unlabelled.png"
    echo "32.8 dialog neutral"
    echo "33.2 tap Panel/Date"
    echo "33.4 picker set 1992-06-01"
    echo "33.5 screenshot $SHOTS/ads_date_picker.png"
    echo "33.6 picker close"
    echo "34.0 tap Panel/Time"
    echo "34.2 picker set 09:30"
    echo "34.3 screenshot $SHOTS/ads_time_picker.png"
    echo "34.4 picker close"
    echo "34.8 dump Panel/Log"
    echo "34.9 tap Home"
    echo "35.7 ad close"          # the game starts afresh with its app-open ad
    echo "36.2 call Ads ZOV_Script Quit_fun"
    echo "36.4 dialog accept"
} | run_game --ads fill
expect_status 0
expect_exact 2 "trace: ad app-open show"  # one each time scene 0 starts
expect_line "App Open ad loaded. Please background the app and return."
expect_line "App Open ad dismissed."
expect_exact 3 "trace: ad interstitial show"
expect_exact 1 "trace: ad interstitial show failed"
expect_count 1 "dump level4 active=true/true"
expect_count 1 "dump level4 active=false/false"
expect_count 1 "dump level2 active=true/true"
expect_count 1 "dump Ad_Loader active=false/false"
expect_dump Category1 "active=true/true"
expect_exact 3 "HandleAdOpening event received"
expect_line "showing...banner"
expect_line "trace: ad banner show"
expect_line "trace: ad banner destroy"
expect_exact 1 "trace: dialog three-button \"Like this game?\" \"Please rate to support future updates!\" \"Rate app\" \"later\" \"No, thanks\""
expect_exact 1 "trace: open url https://play.google.com/store/apps/details?id=com.tapland.kids"
expect_line "Rate Button pressed"
expect_line "trace: dialog three-button \"Need Help\" \"Watch our Walkthrough for this Game\" \"Watch\" \"\" \"No, thanks\""
expect_line "trace: dialog three-button \"Watch Walkthrough\" \"Are you ready to watch an ad completely to see a video?\" \"Watch\" \"\" \"No, thanks\""
expect_line "trace: ad rewarded show"
expect_line "trace: ad rewarded reward"
expect_line "HandleRewardedAdClosed event received"
expect_exact 1 "trace: open url https://www.youtube.com/results?search_query=tapland+walkthrough"
expect_exact 1 "Watch Button pressed"
expect_line "Empty Button pressed"
expect_line "Open ad Inspector."
expect_line "Ad Inspector opened successfully."
expect_line "trace: ad inspector closed"
expect_line "App State is Background"
expect_line "App State is Foreground"
expect_line "trace: dialog three-button \"Exit Game\" \"Do you really want to exit?\" \"Yes\" \"\" \"No\""
expect_exact 2 "Later Button pressed"
expect_line "trace: scene load 1"
expect_line "trace: dialog confirm \"Confirm popup\" \"Do you wants about app?\" \"Yes\" \"No1\""
expect_line "trace: dialog three-button \"Like this game?\" \"Please rate to support future updates!\" \"Rate app\" \"\" \"No, thanks\""
expect_line "OK Button pressed"
expect_line "trace: picker date 1992-05-10"
expect_line "trace: picker closed 1992-06-01"
expect_line "trace: picker closed 09:30"
expect_count 1 "dump Panel/Log active=true/true"
expect_line "trace: scene load 0"
expect_line "Yes Button pressed"
expect_line "trace: quit"
expect_count 0 "] error:"
expect_count 0 "warning:"

# --- slow loads: the first entries find the interstitial still loading and ask afresh; the
# app-open ad comes when its load ends, 10 s after start ------------------------------------------
{
    echo "7.0 tap Category1/m4"
    echo "7.3 dump level4"
    echo "7.5 tap back"
    echo "10.2 screenshot $SHOTS/ads_slow_app_open.png"
    echo "10.5 ad close"
    echo "11.0 tap Category1/m5"
    echo "11.3 dump level5"
    echo "12.0 quit"
} | run_game --ads slow --window 640x360
expect_status 0
expect_exact 0 "trace: ad interstitial show"
expect_exact 1 "trace: ad app-open show"
expect_count 2 "request...ita...0000InterstitialAd#"
expect_count 1 "dump level4 active=true/true"
expect_count 1 "dump level5 active=true/true"

# --- no load ever fills: the game plays on without ads and asks again at a growing pause --------
{
    t=7.0
    for n in 4 5 9; do
        echo "$t tap Category1/m$n"
        echo "$(calc "$t + 0.3") dump level$n"
        echo "$(calc "$t + 0.4") tap back"
        t=$(calc "$t + 1.2")
    done
    open_corner 11.0               # the corner opens at 14.1
    echo "14.7 tap GrownUpsCorner/Credits/Walkthrough"
    echo "14.9 dialog accept"
    echo "15.2 call Ads ZOV_Script RV_Closed"
    echo "15.4 screenshot $SHOTS/ads_sorry_dialog.png"
    echo "15.5 dialog ok"
    echo "16.2 tap GrownUpsCorner/Credits/Walkthrough"
    echo "16.4 dialog decline"
    echo "16.7 app background"
    echo "17.2 app foreground"
    echo "40.0 quit"
} | run_game --ads nofill --window 640x360
expect_status 0
expect_line "App Open ad failed to load with error: Code: 3, Message: No fill"
expect_exact 0 "trace: ad interstitial show"
expect_exact 0 "trace: ad app-open show"
for n in 4 5 9; do expect_count 1 "dump level$n active=true/true"; done
expect_line "Watch Button pressed"
expect_line "trace: dialog info \"Sorry\" \"Watch a ad complete to see walkthrough\" \"Ok\""
expect_line "OK Button pressed"
expect_exact 2 "trace: dialog three-button \"Need Help\" \"Watch our Walkthrough for this Game\" \"Watch\" \"\" \"No, thanks\""
expect_line "App State is Foreground"
# Three entries asked for an interstitial each; the paced retry adds one load after 1 s, 2 s,
# 4 s, 8 s and 16 s of failures in a row at most, never one a frame.
loads=$(grep -cxF "load....itaaaa" <(sed -E 's/^\[ *[0-9.]+\] //' "$LOG"))
((loads >= 5 && loads <= 12)) || fail "expected a paced handful of interstitial loads in 40 s, found $loads"

# --- answering what is not on show is a bad script line ---------------------------------------
for line in "ad close" "ad watch" "dialog ok" "picker close" "picker set 1992-01-01"; do
    run_game --ads fill --window 320x180 <<SCRIPT
1.0 ad close
2.0 $line
SCRIPT
    expect_status 2
    grep -qE "script.txt:2: " "$ERR" || fail "\"$line\": no FILE:LINE message: $(cat "$ERR")"
done
run_game --ads fill --window 320x180 <<'SCRIPT'
1.0 ad close
2.0 call Ads ZOV_Script Rating_Game
2.5 dialog yes
SCRIPT
expect_status 2
grep -qF 'script.txt:3: dialog yes: the three-button dialog on show has no button "yes" (it has accept, neutral, decline)' "$ERR" ||
    fail "wrong button: $(cat "$ERR")"

finish
