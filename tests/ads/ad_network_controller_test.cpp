// The ad controller on the simulated network: the interstitial slot, the delayed interstitial,
// the banner, the walkthrough offer and its rewarded ads, app-open ads, and the paced retry.
#include "tests/ads/ads_scene.hpp"
#include "platform/core/app_services.hpp"

namespace tapland::ads_test {
namespace {

using State = AdHandle::State;

// Adds nothing to AdsScene but a suite name, so these tests run with the scene's default fill,
// while NoFill below passes its own.
struct Controller : AdsScene {};

// --- start-up and the interstitial slot ---------------------------------------------------------

TEST_F(Controller, StartsTheNetworkWithTheTestDevicesAndAnUnspecifiedChildDirectedTag) {
    rt.step_seconds(0.1);
    const RequestConfiguration& c = network.request_configuration();
    EXPECT_EQ(c.tag_for_child_directed_treatment, ChildDirectedTag::Unspecified);
    // Compares the whole list, so an extra device or another order fails too.
    EXPECT_EQ(c.test_device_ids, (std::vector<std::string>{"SIMULATOR", ads->test_device_id}));
    EXPECT_EQ(log.texts()[0], "Initialization complete.");
    EXPECT_TRUE(log.contains("Ad_load Started."));
    EXPECT_EQ(ads->shared().last_interstitial_unit, ads->android_interstitial_unit);
    EXPECT_EQ(ads->shared().last_app_open_unit, ads->android_app_open_unit);
    EXPECT_FALSE(ads->rewarded_ad);  // no rewarded ad at start-up
}

TEST_F(Controller, TheInterstitialGoesThroughLoadingLoadedShowingAndClosedIntoTheNextLoad) {
    rt.step_seconds(0.1);
    ASSERT_TRUE(ads->interstitial);
    EXPECT_EQ(ads->interstitial->state(), State::Loading);
    EXPECT_EQ(count("load....itaaaa"), 1);
    // The app-open ad shows itself as soon as it has loaded. It has to be closed before the
    // interstitial is asked for, or it would be the ad on show.
    started_and_closed_app_open();
    EXPECT_EQ(ads->interstitial->state(), State::Loaded);

    // Kept apart because closing the ad puts a new handle in the field, and the checks below need
    // the old one as well.
    auto first = ads->interstitial;
    global->open_activity(4);  // every activity entry asks for it
    EXPECT_EQ(first->state(), State::Showing);
    rt.step();
    EXPECT_TRUE(log.contains("HandleAdOpening event received"));
    network.close();
    rt.step();
    EXPECT_EQ(first->state(), State::Shown);
    ASSERT_NE(ads->interstitial, first);
    EXPECT_EQ(ads->interstitial->state(), State::Loading);
    // Still one, although a second load is under way: the load that follows a close does not write
    // this line, so the new handle's state is what proves it.
    EXPECT_EQ(count("load....itaaaa"), 1);
    rt.step_seconds(0.5);
    EXPECT_TRUE(log.contains("HandleAdLoaded event received"));
}

TEST_F(Controller, AnEntryBeforeAnyInterstitialExistsLogsTheFirstLineAndRequestsOne) {
    // No step has run yet, so the start-up request has not been made and the slot is empty.
    global->open_activity(4);
    EXPECT_TRUE(log.contains("req...ita...1111"));
    ASSERT_TRUE(ads->interstitial);
    EXPECT_EQ(ads->interstitial->state(), State::Loading);
}

TEST_F(Controller, AnEntryWhileTheInterstitialLoadsLogsItsTextFormAndReplacesIt) {
    rt.step_seconds(0.1);
    // Held so that its text and identity can still be compared once the entry has replaced it in
    // the field.
    auto loading = ads->interstitial;
    global->open_activity(4);
    EXPECT_TRUE(log.contains("request...ita...0000" + loading->ToString()));
    // The check above takes whatever ToString returns; this one pins how that text begins.
    EXPECT_TRUE(logged_starting("request...ita...0000InterstitialAd#"));
    EXPECT_NE(ads->interstitial, loading);
    EXPECT_EQ(network.showing(), nullptr);  // the child simply gets no ad this time
}

TEST_F(Controller, DestroyingTheInterstitialRequestsANewOne) {
    started_and_closed_app_open();
    auto old = ads->interstitial;
    ads->destroy_interstitial();
    EXPECT_EQ(old->state(), State::Destroyed);
    EXPECT_EQ(ads->interstitial->state(), State::Loading);
}

// --- the delayed interstitial ------------------------------------------------------------------

TEST_F(Controller, TheDelayedInterstitialShowsAdLoaderForSixSecondsThenTheAd) {
    started_and_closed_app_open();
    ads->start_delayed_interstitial();
    EXPECT_TRUE(shown("Ad_Loader"));
    EXPECT_FALSE(ads->shared().delayed_interstitial_allowed);
    // Stops 0.05 s short of the six seconds, and the next step completes them, so both a loader
    // that ends early and one that ends late are caught.
    rt.step_seconds(5.95);
    EXPECT_TRUE(shown("Ad_Loader"));
    EXPECT_EQ(network.showing(), nullptr);
    rt.step_seconds(0.05);
    EXPECT_FALSE(shown("Ad_Loader"));
    EXPECT_EQ(network.showing(), ads->interstitial.get());
}

// One row of the gate table. The two results are separate because off Android neither call shows
// the loader, yet the gate stays open: iOS expects false for both, while Android at 100 s expects
// false for the second call and true for the closed gate.
struct GateCase {
    PlatformKind platform;
    double second_call_after_s;
    bool second_call_runs;
    bool gate_closed_by_first;
};
// GoogleTest finds this overload by the argument's namespace and uses it to name the failing row;
// without it the struct would be printed as raw bytes.
void PrintTo(const GateCase& c, std::ostream* os) { *os << "second call after " << c.second_call_after_s << " s"; }

struct MidCallGate : AdsScene, ::testing::WithParamInterface<GateCase> {};

TEST_P(MidCallGate, OpensOnlyOnAndroidAndOnceIn240Seconds) {
    const GateCase c = GetParam();
    // Set before the first step, so that start-up and both calls see the same platform.
    rt.app().set_platform(c.platform);
    started_and_closed_app_open();
    ads->start_delayed_interstitial();
    EXPECT_EQ(ads->shared().delayed_interstitial_allowed, !c.gate_closed_by_first);
    rt.step_seconds(c.second_call_after_s);
    network.close();  // the first delayed interstitial, if any
    rt.step();
    // Hidden by hand, so that a loader on show after the next call can only have come from that
    // call.
    at("Ad_Loader").set_active(false);
    ads->start_delayed_interstitial();
    EXPECT_EQ(shown("Ad_Loader"), c.second_call_runs);
}

// 239.9 and 240.05 stand on either side of the 240 s limit. The other platforms wait just 1 s,
// since no cool-down was started there.
INSTANTIATE_TEST_SUITE_P(Calls, MidCallGate,
                         ::testing::Values(GateCase{PlatformKind::Android, 100, false, true},
                                           GateCase{PlatformKind::Android, 239.9, false, true},
                                           GateCase{PlatformKind::Android, 240.05, true, true},
                                           GateCase{PlatformKind::Ios, 1, false, false},
                                           GateCase{PlatformKind::Desktop, 1, false, false}));

// --- banner ---------------------------------------------------------------------------------

TEST_F(Controller, ShowingTheBannerTwiceLeavesExactlyOneAndHidingRemovesIt) {
    started_and_closed_app_open();
    ads->show_banner();
    ads->show_banner();
    rt.step_seconds(0.5);
    int banners = 0;
    // Adds 1 for each banner the network still holds, so a first banner left behind under the
    // second would be counted as well.
    for (const AdHandle* h : network.handles()) banners += h->format() == AdFormat::Banner;
    EXPECT_EQ(banners, 1);
    EXPECT_EQ(network.banner_on_screen(), ads->banner.get());
    // Both calls write the line, though only one banner remains.
    EXPECT_EQ(count("showing...banner"), 2);
    EXPECT_EQ(ads->shared().last_banner_unit, ads->android_banner_unit);
    ads->hide_banner();
    EXPECT_EQ(network.banner_on_screen(), nullptr);
    EXPECT_TRUE(ads->banner);  // the field keeps the destroyed handle
}

TEST_F(Controller, AnIosBuildRequestsWithTheAndroidIdentifiers) {
    // The platform is set before start-up because the interstitial is requested there. The iOS
    // units get values of their own, so a request that used them would fail the comparisons below.
    rt.app().set_platform(PlatformKind::Ios);
    ads->ios_interstitial_unit = "ios/ita";
    ads->ios_banner_unit = "ios/bta";
    started_and_closed_app_open();
    ads->show_banner();
    ads->request_rewarded_ad();
    EXPECT_TRUE(network.ios_pause_on_background());
    EXPECT_EQ(ads->interstitial->unit_id(), ads->android_interstitial_unit);
    EXPECT_EQ(ads->banner->unit_id(), ads->android_banner_unit);
    EXPECT_EQ(ads->rewarded_ad->unit_id(), ads->android_rewarded_unit);
}

// --- the paced retry ------------------------------------------------------------------------

struct NoFill : AdsScene {
    // The fill is chosen at construction, so even the loads made at start-up fail.
    NoFill() : AdsScene(AdFill::NoFill) {}
};

TEST_F(NoFill, AFailedInterstitialIsAskedForAgainAfterAPauseThatDoublesUpToAMinute) {
    // Loads start 0.5 s after the previous one failed plus the pause: 1, 2, 4, 8, 16, 32, 60, 60.
    const std::vector<std::pair<double, int>> loads_by{{0.1, 1}, {1.5, 1}, {1.6, 2}, {4.1, 3}, {8.6, 4},
                                                       {17.1, 5}, {34.1, 6}, {66.6, 7}, {127.1, 8}, {188.1, 9}};
    // The first load starts near 0 and fails at 0.5; after a pause of 1 s the second starts at 1.5
    // and fails at 2; after 2 s more the third starts at 4. The rows at 1.5 and 1.6 stand on
    // either side of the first retry, and the later ones lie shortly after a load is due.
    double t = 0;
    for (const auto& [at_s, loads] : loads_by) {
        // The table holds times since the start, so each step covers only the difference from the
        // row before.
        rt.step_seconds(at_s - t);
        t = at_s;
        EXPECT_EQ(count("load....itaaaa"), loads) << "at " << at_s << " s";
    }
    // Doubling 32 would give 64; the limit holds it at 60.
    EXPECT_EQ(ads->retry_pause_s(), 60.0);
}

TEST_F(NoFill, ASuccessfulLoadResetsThePause) {
    // Loads at about 0, 1.5, 4 and 8.5 s have failed by now. The fifth is due near 17 s and takes
    // 0.5 s, so the 16 s run below, which ends at 26 s, includes its success.
    rt.step_seconds(10.0);
    EXPECT_GT(ads->retry_pause_s(), 4.0);
    network.set_fill(AdFill::Fill);
    rt.step_seconds(16.0);
    EXPECT_TRUE(log.contains("HandleAdLoaded event received"));
    EXPECT_EQ(ads->retry_pause_s(), 1.0);
}

TEST_F(NoFill, AnEntryDuringThePauseStartsItsOwnLoadAndTheRetryThenStandsBack) {
    rt.step_seconds(0.6);  // the first load failed; the retry waits 1 s
    // Slow keeps the entry's load unfinished beyond the retry's time, about 1.5 s. The run ends at
    // 2.1 s, so a retry that did not stand back would have raised the count to 3.
    network.set_fill(AdFill::Slow);
    global->open_activity(4);
    EXPECT_EQ(count("load....itaaaa"), 2);
    rt.step_seconds(1.5);  // past the retry's time; the entry's load is still on its way
    EXPECT_EQ(count("load....itaaaa"), 2);
    EXPECT_EQ(ads->interstitial->state(), State::Loading);
}

// Offline every load fails. However many activities are opened, one retry waits at a time, so
// the loads die down to one a minute once the child stops opening them.
TEST_F(NoFill, ManyEntriesLeaveOneRetryChainPacedUpToAMinute) {
    for (int entry = 0; entry < 40; ++entry) {
        ads->show_interstitial();
        // After 0.3 s the 0.5 s load is still running when the next entry comes; after 1.7 s it
        // has failed, so the entries meet both states.
        rt.step_seconds(entry % 3 == 0 ? 0.3 : 1.7);  // some entries land while a retry waits
    }
    // Long enough for the pause to climb to its limit before the counting starts.
    rt.step_seconds(200.0);
    const int before = count("load....itaaaa");
    rt.step_seconds(100.0);
    // A single chain makes a load every 60.5 s, the pause plus the load itself, so a window of 100
    // s holds one or two.
    EXPECT_LE(count("load....itaaaa") - before, 2);
    EXPECT_EQ(ads->retry_pause_s(), 60.0);
}

// --- app-open ads ---------------------------------------------------------------------------

TEST_F(Controller, TheAppOpenAdIsShownRightAfterItLoadsAndNotAgainAfterItWasDismissed) {
    // The load takes 0.5 s, so by 0.6 s the ad has arrived and has been shown without a call from
    // the test.
    rt.step_seconds(0.6);
    EXPECT_TRUE(log.contains("App Open ad loaded. Please background the app and return."));
    EXPECT_TRUE(log.contains("App Open ad opened."));
    EXPECT_TRUE(log.contains("App Open ad recorded an impression."));
    EXPECT_TRUE(logged_starting("App Open ad received a paid event. (currency: USD, value: 0"));
    ASSERT_NE(network.showing(), nullptr);
    EXPECT_EQ(network.showing()->format(), AdFormat::AppOpen);
    EXPECT_TRUE(ads->showing_app_open_ad);
    network.close();
    rt.step();
    EXPECT_TRUE(log.contains("App Open ad dismissed."));
    EXPECT_FALSE(ads->app_open_ad);
    EXPECT_FALSE(ads->showing_app_open_ad);

    network.notify_app_state(AppState::Background);
    // The return to the foreground would show an ad that is being held, but the dismissal has
    // emptied the slot.
    network.notify_app_state(AppState::Foreground);
    rt.step_seconds(0.1);
    EXPECT_TRUE(log.contains("App State is Background"));
    EXPECT_TRUE(log.contains("App State is Foreground"));
    EXPECT_EQ(network.showing(), nullptr);
}

TEST_F(Controller, AFailedPresentationEmptiesTheSlot) {
    // Must be set before the load ends, because the ad is presented as soon as it arrives.
    network.fail_next_show();
    rt.step_seconds(0.6);
    EXPECT_TRUE(log.contains("App Open ad failed to present with error: The ad failed to present."));
    EXPECT_FALSE(ads->app_open_ad);
    EXPECT_FALSE(ads->showing_app_open_ad);
}

TEST_F(NoFill, AFailedAppOpenLoadIsNotRetriedAndTheForegroundShowsNothing) {
    rt.step_seconds(0.6);
    EXPECT_TRUE(log.contains("App Open ad failed to load with error: Code: 3, Message: No fill"));
    network.notify_app_state(AppState::Foreground);
    // Five seconds go well past the time at which a failed interstitial is asked for again, so an
    // app-open retry at that pace would show up in the count.
    rt.step_seconds(5);
    EXPECT_EQ(network.showing(), nullptr);
    int app_open_loads = 0;
    for (const auto& l : log.lines) app_open_loads += l.text == "ad app-open load";
    EXPECT_EQ(app_open_loads, 1);
}

// How long a loaded ad is held before the return to the foreground, and whether it is then
// expected on show.
struct StaleCase {
    double held_for_s;
    bool shown;
};
void PrintTo(const StaleCase& c, std::ostream* os) { *os << "held " << c.held_for_s << " s"; }

struct HeldAppOpen : AdsScene, ::testing::WithParamInterface<StaleCase> {};

TEST_P(HeldAppOpen, IsShownOnReturnToTheForegroundOnlyWhileFresh) {
    // The ad loads while the flag says one is on show, so it is held instead of shown.
    ads->showing_app_open_ad = true;
    rt.step_seconds(0.6);
    ASSERT_TRUE(ads->app_open_ad);
    EXPECT_EQ(network.showing(), nullptr);
    // Cleared again, or the held ad would be kept back on the return as well and the age would not
    // be what decides.
    ads->showing_app_open_ad = false;
    // Moves the local time on without stepping the runtime, so hours pass for the ad's age while
    // no frames run.
    local_s += GetParam().held_for_s;
    network.notify_app_state(AppState::Foreground);
    rt.step_seconds(0.1);
    EXPECT_EQ(network.showing() != nullptr, GetParam().shown);
    EXPECT_EQ(ads->app_open_ad_available(), false);  // on show, or stale
}

// The limit itself counts as stale: 14399 s is still shown, 14400 s is not.
INSTANTIATE_TEST_SUITE_P(Ages, HeldAppOpen,
                         ::testing::Values(StaleCase{60, true}, StaleCase{4 * 3600 - 1, true}, StaleCase{4 * 3600, false},
                                           StaleCase{5 * 3600, false}));

TEST_F(Controller, TheInspectorReportsBackOnceOpened) {
    // Asked before the first step, when the network is not yet initialised, which gives the
    // failure; the same call after start-up succeeds.
    ads->open_ad_inspector();
    rt.step();
    EXPECT_TRUE(log.contains("Open ad Inspector."));
    EXPECT_TRUE(log.contains("ad Inspector failed to open with error: Code: 0, Message: The ad network is not initialised."));
    started_and_closed_app_open();
    ads->open_ad_inspector();
    rt.step();
    EXPECT_TRUE(log.contains("Ad Inspector opened successfully."));
    EXPECT_TRUE(network.inspector_open());
}

// --- a new scene ------------------------------------------------------------------------------

// The walkthrough a grown-up unlocked and the delayed interstitial's cool-down last the run;
// the reference to the old tree's controller does not; another run starts afresh.
TEST_F(Controller, ANewSceneKeepsWhatLastsTheRunAndDropsTheReferenceIntoTheOldTree) {
    ads->unlock_walkthrough();
    ads->start_delayed_interstitial();
    // Taken before the reset and read after it, which works only because this state outlives the
    // scene's tree.
    AdRunState& run = ads->shared();
    ASSERT_EQ(run.controller, global);
    rt.reset_scene();
    EXPECT_TRUE(run.walkthrough_unlocked);
    EXPECT_FALSE(run.delayed_interstitial_allowed);
    EXPECT_EQ(run.controller, nullptr);

    // Another run starts it all afresh.
    struct NextRun : AdsScene {
        // A GoogleTest fixture is abstract until TestBody is defined; the empty body lets this one
        // be created as a plain local object.
        void TestBody() override {}
    } next_run;
    EXPECT_FALSE(next_run.ads->shared().walkthrough_unlocked);
    EXPECT_TRUE(next_run.ads->shared().delayed_interstitial_allowed);
}

TEST_F(Controller, AControllerThatIsGoneHearsNothingFromTheNetwork) {
    rt.step_seconds(0.1);           // loads on their way
    ads->offer_walkthrough();         // a dialog whose buttons belong to it
    rt.reset_scene();
    // Emptied after the reset, so the checks below see only what is logged once the controller is
    // gone.
    log.lines.clear();
    // Longer than the 0.5 s a load takes, so the answers to the loads begun above fall into this
    // stretch.
    rt.step_seconds(1.0);
    EXPECT_FALSE(log.contains("HandleAdLoaded event received"));
    EXPECT_FALSE(log.contains("App Open ad loaded. Please background the app and return."));
    // The app-state notice reaches a controller by another way than the load results, so it is
    // tried separately.
    network.notify_app_state(AppState::Foreground);
    rt.step();
    EXPECT_FALSE(log.contains("App State is Foreground"));
}

}  // namespace
}  // namespace tapland::ads_test
