# The real game with its simulated ad network: the app-open ad after start, an interstitial on
# every activity entry that takes the taps until it is closed, the grown-ups corner's rating,
# walkthrough, banner and inspector controls, a rewarded ad watched to its end, the app going to
# the background and back, the exit dialog, and the dialog demo panel as scene 1. Then the same
# child with an ad network that never fills. Screenshots go beside the executable (build/screens/).
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/game.bash"
SHOTS=$(cd "$(dirname "$TAPLAND")" && pwd)/screens
mkdir -p "$SHOTS"

# open_corner T: holds the grown-ups control for its 2 s from time T.
open_corner() {
    echo "$1 down Exit/GrownUps"
    echo "$(calc "$1 + 2.1") up"
}

# --- every load fills ---------------------------------------------------------------------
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
    echo "10.0 tap back"
    open_corner 11.0
    echo "13.5 tap GrownUpsCorner/Credits/BannerOn"
    echo "14.2 screenshot $SHOTS/ads_banner.png"
    echo "14.3 tap GrownUpsCorner/Credits/Rate"
    echo "14.6 screenshot $SHOTS/ads_rating_dialog.png"
    echo "14.7 dialog accept"
    echo "15.0 tap GrownUpsCorner/Credits/Walkthrough"
    echo "15.2 dialog decline"
    echo "15.5 call Ads ZOV_Script Request_RV_Ad"
    echo "16.2 tap GrownUpsCorner/Credits/Walkthrough"
    echo "16.4 dialog accept"
    echo "17.0 screenshot $SHOTS/ads_rewarded.png"
    echo "17.1 ad watch"
    echo "17.5 tap GrownUpsCorner/Credits/Walkthrough"
    echo "17.7 dialog neutral"
    echo "18.0 tap GrownUpsCorner/Credits/Inspector"
    echo "18.3 screenshot $SHOTS/ads_inspector.png"
    echo "18.4 ad close"
    echo "18.6 tap GrownUpsCorner/Credits/BannerOff"
    echo "19.0 app background"
    echo "19.5 app foreground"
    echo "20.0 call Ads ZOV_Script Quit_fun"
    echo "20.2 dialog neutral"
    echo "20.4 call Ads ZOV_Script Quit_fun"
    echo "20.6 dialog decline"
    echo "21.0 tap GrownUpsCorner/Credits/DialogDemo"
    echo "21.5 tap Panel/Confirm1"
    echo "21.7 screenshot $SHOTS/ads_panel_confirm.png"
    echo "21.8 dialog no"
    echo "22.0 tap Panel/Info"
    echo "22.2 dialog ok"
    echo "22.4 tap Panel/Neutral1"
    echo "22.6 dialog neutral"
    echo "22.8 tap Panel/Date"
    echo "23.0 picker set 1992-06-01"
    echo "23.2 picker close"
    echo "23.4 tap Panel/Time"
    echo "23.6 picker set 09:30"
    echo "23.7 screenshot $SHOTS/ads_time_picker.png"
    echo "23.8 picker close"
    echo "24.0 dump Panel/Log"
    echo "24.2 tap Home"
    echo "25.0 ad close"          # the game starts afresh with its app-open ad
    echo "25.5 call Ads ZOV_Script Quit_fun"
    echo "25.7 dialog accept"
} | run_game --ads fill
expect_status 0
expect_exact 2 "trace: ad app-open show"  # one each time scene 0 starts
expect_line "App Open ad loaded. Please background the app and return."
expect_line "App Open ad dismissed."
expect_exact 2 "trace: ad interstitial show"
expect_dump level4 "active=true/true"
expect_dump Category1 "active=true/true"
expect_exact 2 "HandleAdOpening event received"
expect_line "showing...banner"
expect_line "trace: ad banner show"
expect_line "trace: ad banner destroy"
expect_line "trace: dialog three-button \"Like this game?\" \"Please rate to support future updates!\" \"Rate app\" \"later\" \"No, thanks\""
expect_line "trace: open url https://play.google.com/store/apps/details?id=com.tapland.kids"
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

# --- no load ever fills: the game plays on without ads and asks again at a growing pause --------
{
    t=7.0
    for n in 4 5 9; do
        echo "$t tap Category1/m$n"
        echo "$(calc "$t + 0.3") dump level$n"
        echo "$(calc "$t + 0.4") tap back"
        t=$(calc "$t + 1.2")
    done
    open_corner 11.0
    echo "13.5 tap GrownUpsCorner/Credits/Walkthrough"
    echo "13.7 dialog accept"
    echo "14.0 call Ads ZOV_Script RV_Closed"
    echo "14.2 screenshot $SHOTS/ads_sorry_dialog.png"
    echo "14.3 dialog ok"
    echo "15.0 tap GrownUpsCorner/Credits/Walkthrough"
    echo "15.2 dialog decline"
    echo "15.5 app background"
    echo "16.0 app foreground"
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
