// The simulated ad network: load timing per fill mode, events always on a later frame, full-screen
// ads that take the pointer, rewarded ads that pay only when watched, failed shows, the banner,
// the frame-update queue and the inspector.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ads.hpp"
#include "platform/core/input.hpp"
#include "platform/core/log.hpp"
#include "platform/core/runtime.hpp"

namespace tapland {
namespace {

using Events = std::vector<std::string>;

// Runs a simulated ad network inside a real runtime and records what comes out of it in two
// places: events holds the callbacks in arrival order, and log holds the trace lines. Tests make
// ads through the helpers, move time on by stepping the runtime, then compare both records. A
// callback asked for by a call shows up in events only after a further step, so a check placed
// before the step proves the delay.
struct AdsTest : ::testing::Test {
    AdsTest() {
        rt.log().add_sink(&log);
        rt.log().set_tracing(true);
        rt.step();
    }
    // The order of these members matters: they are destroyed in reverse, so the log outlives the
    // runtime that has it as a sink, and ads is bound only once rt exists.
    ComponentRegistry registry;
    CaptureSink log;
    Runtime rt{registry};
    AdNetwork& ads = rt.ads();
    Events events;

    // The handlers write to the fixture's one events list, so two ads made here mix their events
    // in it. A failure's message is part of the string, which lets a test tell one reason from
    // another.
    std::shared_ptr<InterstitialAd> interstitial() {
        auto ad = std::make_shared<InterstitialAd>(ads, "unit/ita");
        ad->OnAdLoaded += [this] { events.push_back("loaded"); };
        ad->OnAdFailedToLoad += [this](const AdError& e) { events.push_back("failed " + e.message); };
        ad->OnAdOpening += [this] { events.push_back("opening"); };
        ad->OnAdFailedToShow += [this](const AdError& e) { events.push_back("failed to show " + e.message); };
        ad->OnAdClosed += [this] { events.push_back("closed"); };
        return ad;
    }
    // Has no handlers for a failed load or a failed show, so neither would leave a mark in events;
    // a test would notice only that the expected ones are absent.
    std::shared_ptr<RewardedAd> rewarded() {
        auto ad = std::make_shared<RewardedAd>(ads, "unit/rv");
        ad->OnAdLoaded += [this] { events.push_back("loaded"); };
        ad->OnAdOpening += [this] { events.push_back("opening"); };
        ad->OnUserEarnedReward += [this](const Reward&) { events.push_back("reward"); };
        ad->OnAdClosed += [this] { events.push_back("closed"); };
        return ad;
    }
    // A press and release at a window pixel, as a finger would give them over two frames.
    void tap_at(Vec2 px) {
        rt.input().queue_press(px);
        rt.step();
        // Read between the two steps, while the press's frame is the current one. It stays false
        // when an overlay took the press, which is how the tests tell the ad's taps from the
        // game's.
        pressed_seen = rt.input().went_down();
        rt.input().queue_release();
        rt.step();
    }
    Vec2 close_button_px() {
        // Button 0 is the close control, for full-screen ads and the inspector alike. Box centres
        // are in overlay coordinates and must be converted before they can be used as a tap
        // position. With no such button the test is marked failed but goes on, with the window's
        // corner as the position.
        for (const OverlayLayer& l : rt.overlays().layers())
            for (const OverlayBox& b : l.boxes)
                if (b.button == 0) return Overlays::to_window(rt.camera(), b.centre);
        ADD_FAILURE() << "no close button on screen";
        return {0, 0};
    }
    bool pressed_seen = false;
};

// --- loads ----------------------------------------------------------------------------------

struct LoadCase {
    AdFill fill;
    // Seconds from LoadAd until the result is reported, under the given fill mode.
    double ends_s;
    // The string as the interstitial() handlers build it, so a failed load reads "failed " plus
    // the error's message.
    const char* event;
    const char* trace;
};
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.event << " after " << c.ends_s << " s"; }

struct Loads : AdsTest, ::testing::WithParamInterface<LoadCase> {};

TEST_P(Loads, EndAsTheFillModeSaysAndNotBefore) {
    const LoadCase c = GetParam();
    ads.set_fill(c.fill);
    auto ad = interstitial();
    ad->LoadAd({});
    EXPECT_TRUE(log.contains("ad interstitial load"));
    // Checks both sides of the deadline. For a 0.5 s load the clock stops at 0.45 s, where nothing
    // may have arrived and the ad is still loading, then goes on to 0.5 s, where exactly one event
    // must be there.
    rt.step_seconds(c.ends_s - 0.05);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(ad->state(), AdHandle::State::Loading);
    rt.step_seconds(0.05);
    EXPECT_EQ(events, (Events{c.event}));
    EXPECT_TRUE(log.contains(c.trace));
    EXPECT_EQ(ad->IsLoaded(), c.fill != AdFill::NoFill);
}

INSTANTIATE_TEST_SUITE_P(FillModes, Loads,
                         ::testing::Values(LoadCase{AdFill::Fill, 0.5, "loaded", "ad interstitial loaded"},
                                           LoadCase{AdFill::NoFill, 0.5, "failed No fill", "ad interstitial failed"},
                                           LoadCase{AdFill::Slow, 10.0, "loaded", "ad interstitial loaded"}));

TEST_F(AdsTest, AHandlerThatLoadsAgainOnFailureWaitsForALaterFrame) {
    ads.set_fill(AdFill::NoFill);
    // Keeps the handles alive: a dropped ad reports nothing, so without this list the first
    // failure would never arrive and the chain would stop at one load.
    std::vector<std::shared_ptr<InterstitialAd>> made;
    std::function<void()> load = [&] {
        auto ad = std::make_shared<InterstitialAd>(ads, "unit/ita");
        ad->OnAdFailedToLoad += [&](const AdError&) { load(); };
        made.push_back(ad);
        ad->LoadAd({});
    };
    load();
    // The loads start at 0, 0.5, 1.0, 1.5 and 2.0 s, the last one made by the failure that arrives
    // at 2.0 s, which gives five.
    rt.step_seconds(2.0);
    // One load per 0.5 s, never a burst inside one frame.
    EXPECT_EQ(made.size(), 5u);
}

TEST_F(AdsTest, ADroppedOrDestroyedHandleReportsNothing) {
    auto kept = interstitial();
    kept->LoadAd({});
    kept->Destroy();
    // The temporary pointer is the ad's only owner, so the ad is gone at the end of this
    // statement, with its load still pending.
    interstitial()->LoadAd({});  // dropped at once
    rt.step_seconds(1.0);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(log.contains("ad interstitial destroy"));
    EXPECT_EQ(kept->state(), AdHandle::State::Destroyed);
}

TEST_F(AdsTest, AnAdLoadsOnce) {
    auto ad = interstitial();
    ad->LoadAd({});
    // The second call comes while the first is still loading. It must add neither a trace line nor
    // a second "loaded".
    ad->LoadAd({});
    rt.step_seconds(1.0);
    EXPECT_EQ(events, (Events{"loaded"}));
    EXPECT_EQ(log.count("ad interstitial load"), 1);
}

// --- full-screen ads ------------------------------------------------------------------------

TEST_F(AdsTest, AShownInterstitialTakesTheTapsUntilItsCloseButtonIsTappedAndADoubleTapEndsThere) {
    auto ad = interstitial();
    ad->LoadAd({});
    rt.step_seconds(0.5);
    ad->Show();
    EXPECT_TRUE(events == (Events{"loaded"}));  // opening follows on the next frame
    rt.step();
    EXPECT_EQ(events.back(), "opening");
    EXPECT_EQ(ads.showing(), ad.get());

    tap_at({100, 600});  // beside the card: the ad takes it, the game sees nothing
    EXPECT_FALSE(pressed_seen);
    EXPECT_EQ(ads.showing(), ad.get());

    // Taken while the ad is up, because the button leaves the screen with the ad and could not be
    // looked up for the second tap.
    const Vec2 close_button_px_of_last_ad = close_button_px();
    tap_at(close_button_px_of_last_ad);
    EXPECT_FALSE(pressed_seen);
    EXPECT_EQ(ads.showing(), nullptr);
    rt.step();
    EXPECT_EQ(events.back(), "closed");
    EXPECT_TRUE(log.contains("ad interstitial closed"));

    // The ad is already gone here, yet the press is still withheld from the game for a short time
    // after a modal closes. Without that, the second half of a double tap would press whatever
    // lies under the button.
    tap_at(close_button_px_of_last_ad);  // the second tap of a double tap on Close
    EXPECT_FALSE(pressed_seen);
    // Lets the withholding period run out, so that the next press shows the pointer is given back
    // and not lost for good.
    rt.step_seconds(Overlays::kAfterModal_s);
    tap_at({100, 600});  // the game has the pointer again
    EXPECT_TRUE(pressed_seen);
}

TEST_F(AdsTest, AnAdIsShownOnceAndASecondShowFails) {
    auto ad = interstitial();
    ad->LoadAd({});
    rt.step_seconds(0.5);
    ad->Show();
    // Closes the ad in the same frame as its Show, before "opening" has been delivered. The three
    // results wait together and arrive in one step, in the order of the calls that caused them.
    ads.close();
    ad->Show();
    rt.step();
    EXPECT_EQ(events, (Events{"loaded", "opening", "closed", "failed to show The ad is not ready to be shown."}));
}

TEST_F(AdsTest, FailNextShowFailsTheNextShowOnlyAndUsesTheAdUp) {
    auto first = interstitial(), second = interstitial();
    first->LoadAd({});
    second->LoadAd({});
    rt.step_seconds(0.5);
    ads.fail_next_show();
    first->Show();
    rt.step();
    EXPECT_EQ(events.back(), "failed to show The ad failed to present.");
    EXPECT_TRUE(log.contains("ad interstitial show failed"));
    // A failed show spends the ad: it does not go back to being loaded. The second ad then opens
    // normally, which proves that the request to fail covers one show and is then used up.
    EXPECT_EQ(first->state(), AdHandle::State::Failed);
    EXPECT_EQ(ads.showing(), nullptr);
    second->Show();
    rt.step();
    EXPECT_EQ(events.back(), "opening");
}

TEST_F(AdsTest, OnlyOneFullScreenAdIsOnShowAtATime) {
    auto first = interstitial(), second = interstitial();
    first->LoadAd({});
    second->LoadAd({});
    rt.step_seconds(0.5);
    first->Show();
    second->Show();
    rt.step();
    // Both shows report in the same step, the first ad's "opening" before this failure, so the
    // last event belongs to the second ad. The refusal must leave the first ad on show.
    EXPECT_EQ(events.back(), "failed to show Another ad is on show.");
    EXPECT_EQ(ads.showing(), first.get());
}

// --- rewarded ads ---------------------------------------------------------------------------

struct RewardCase {
    // Names the case in the test output.
    const char* how;
    double watched_s;  // how long it is on show before it is closed
    // True ends the ad through watch(), false through close().
    bool watch_command;
    Events expected;
};
void PrintTo(const RewardCase& c, std::ostream* os) { *os << c.how; }

struct RewardedShow : AdsTest, ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardedShow, PaysOnlyWhenWatchedToTheEnd) {
    const RewardCase c = GetParam();
    auto ad = rewarded();
    ad->LoadAd({});
    rt.step_seconds(0.5);
    ad->Show();
    rt.step_seconds(c.watched_s);
    // Either call returns true only with an ad to act on, so the case run past the countdown also
    // shows that the ad stays up until it is closed.
    if (c.watch_command) EXPECT_TRUE(ads.watch());
    else EXPECT_TRUE(ads.close());
    rt.step();
    EXPECT_EQ(events, c.expected);
    // Four expected events means the reward is among them; the early close has three, and then no
    // reward line may be logged.
    EXPECT_EQ(log.count("ad rewarded reward"), c.expected.size() == 4 ? 1 : 0);
}

// The driver's watch pays after only 0.1 s on show, so it does not depend on the countdown, while
// close() pays only once the countdown has run out. In both paid cases the reward comes before
// "closed".
INSTANTIATE_TEST_SUITE_P(
    Ways, RewardedShow,
    ::testing::Values(RewardCase{"closed early", 2.0, false, {"loaded", "opening", "closed"}},
                      RewardCase{"closed after the countdown", AdNetwork::kRewardCountdown_s + 0.1, false,
                                 {"loaded", "opening", "reward", "closed"}},
                      RewardCase{"watched by the driver", 0.1, true, {"loaded", "opening", "reward", "closed"}}));

TEST_F(AdsTest, WatchNeedsARewardedAdOnShow) {
    auto ad = interstitial();
    ad->LoadAd({});
    rt.step_seconds(0.5);
    // Refused twice, first with nothing on show and then with an ad that has no reward. The second
    // refusal must not close that ad either.
    EXPECT_FALSE(ads.watch());
    ad->Show();
    EXPECT_FALSE(ads.watch());
    EXPECT_EQ(ads.showing(), ad.get());
}

TEST_F(AdsTest, ARewardedInterstitialArrivesThroughItsLoadCallbackAndPaysThroughItsShowCallback) {
    // The load callback hands over the ad, and this pointer keeps it alive after the callback
    // returns, until it has been shown and dismissed.
    std::shared_ptr<RewardedInterstitialAd> held;
    ads.LoadRewardedInterstitial("unit/ri", {}, [&](std::shared_ptr<RewardedInterstitialAd> ad, std::optional<AdError> e) {
        EXPECT_FALSE(e);
        held = ad;
    });
    rt.step_seconds(0.5);
    ASSERT_TRUE(held);
    held->OnAdDidDismissFullScreenContent += [this] { events.push_back("dismissed"); };
    held->Show([this](const Reward&) { events.push_back("reward"); });
    rt.step();
    ads.watch();
    rt.step();
    EXPECT_EQ(events, (Events{"reward", "dismissed"}));
    EXPECT_TRUE(log.contains("ad rewarded-interstitial reward"));
}

TEST_F(AdsTest, AFailedAppOpenLoadGivesTheErrorAndNoAd) {
    ads.set_fill(AdFill::NoFill);
    std::optional<AdError> error;
    bool called = false;
    ads.LoadAppOpen("unit/ao", ScreenOrientation::Landscape, {}, [&](std::shared_ptr<AppOpenAd> ad, std::optional<AdError> e) {
        called = true;
        // On failure the pointer is empty and the error is set; a successful load gives the
        // reverse. The called flag makes sure these checks ran at all.
        EXPECT_FALSE(ad);
        error = e;
    });
    rt.step_seconds(0.5);
    ASSERT_TRUE(called);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->to_string(), "Code: 3, Message: No fill");
    EXPECT_TRUE(log.contains("ad app-open failed"));
}

// --- banner, queue, start-up, inspector -------------------------------------------------------

TEST_F(AdsTest, TheBannerIsOnScreenFromItsLoadUntilItIsDestroyedAndTakesOnlyItsOwnTaps) {
    auto banner = std::make_shared<BannerView>(ads, "unit/bta", AdSize{}, AdPosition::Top);
    banner->LoadAd({});
    EXPECT_EQ(ads.banner_on_screen(), nullptr);
    // There is no Show call for a banner: it goes on screen by itself when its load ends.
    rt.step_seconds(0.5);
    EXPECT_EQ(ads.banner_on_screen(), banner.get());
    EXPECT_TRUE(log.contains("ad banner show"));
    tap_at({640, 10});  // on the banner strip at the top
    EXPECT_FALSE(pressed_seen);
    tap_at({640, 400});  // the game below it
    EXPECT_TRUE(pressed_seen);
    banner->Destroy();
    EXPECT_EQ(ads.banner_on_screen(), nullptr);
}

TEST_F(AdsTest, InitialisationAndTheFrameUpdateQueueRunOnLaterFrames) {
    Events order;
    ads.Initialize([&] {
        order.push_back("init");
        // Queued from inside a callback that the network is delivering. It must wait for the next
        // frame rather than run in the same pass, or work that queues itself again would never let
        // the frame end.
        ads.ExecuteInUpdate([&] { order.push_back("queued"); });
    });
    EXPECT_FALSE(ads.initialized());
    rt.step();
    EXPECT_EQ(order, (Events{"init"}));
    rt.step();
    EXPECT_EQ(order, (Events{"init", "queued"}));
}

TEST_F(AdsTest, TheInspectorOpensOnlyOnceTheNetworkIsInitialisedAndClosesWithItsButton) {
    std::vector<std::string> reports;
    auto report = [&](std::optional<AdError> e) { reports.push_back(e ? e->message : "ok"); };
    // Tried before Initialize, so the report carries an error and nothing opens. The same call
    // succeeds further down, once a step has completed the initialisation.
    ads.OpenAdInspector(report);
    rt.step();
    EXPECT_EQ(reports, (std::vector<std::string>{"The ad network is not initialised."}));
    EXPECT_FALSE(ads.inspector_open());
    ads.Initialize(nullptr);
    rt.step();
    ads.OpenAdInspector(report);
    rt.step();
    EXPECT_EQ(reports.back(), "ok");
    EXPECT_TRUE(ads.inspector_open());
    tap_at(close_button_px());
    EXPECT_FALSE(ads.inspector_open());
    EXPECT_TRUE(log.contains("ad inspector closed"));
}

TEST_F(AdsTest, AppStateNotificationsArriveOnTheNextFrame) {
    std::vector<std::string> states;
    ads.AppStateChanged += [&](AppState s) { states.emplace_back(app_state_name(s)); };
    // Two changes in one frame are both delivered, in order; the later one does not replace the
    // earlier.
    ads.notify_app_state(AppState::Background);
    ads.notify_app_state(AppState::Foreground);
    EXPECT_TRUE(states.empty());
    rt.step();
    EXPECT_EQ(states, (std::vector<std::string>{"Background", "Foreground"}));
}

// --- ads for children ------------------------------------------------------------------------

const OverlayBox* find_box(const std::vector<OverlayLayer>& layers, const std::function<bool(const OverlayBox&)>& want) {
    // The result points into the caller's layers, so the caller must keep that vector in a
    // variable for as long as it uses the box.
    for (const OverlayLayer& l : layers)
        for (const OverlayBox& b : l.boxes)
            if (want(b)) return &b;
    return nullptr;
}

struct Tablet {
    const char* name;
    int width_px, height_px;
};
void PrintTo(const Tablet& t, std::ostream* os) { *os << t.name; }

struct FamilyClose : AdsTest, ::testing::WithParamInterface<Tablet> {};

// A 10-inch tablet of each common shape: the close control is a round button with a cross, no
// word on it, at least 1.5 cm across, in the top right corner (the game's back is top left),
// marked "Ad", and a tap on it closes the ad at once.
TEST_P(FamilyClose, IsARoundCrossOfAtLeastOneAndAHalfCentimetresTopRightThatClosesAtOnce) {
    const Tablet t = GetParam();
    rt.camera().set_viewport(t.width_px, t.height_px);
    ads.set_audience(AdAudience::Children);
    auto ad = interstitial();
    ad->LoadAd({});
    rt.step_seconds(0.5);
    ad->Show();
    // Read with no step after Show: the ad's picture is up at once, although its "opening" event
    // waits for the next frame.
    const auto layers = rt.overlays().layers();
    const OverlayBox* close = find_box(layers, [](const OverlayBox& b) { return b.button == 0; });
    ASSERT_TRUE(close);
    // Equal sides with a corner radius of at least half the side make a circle.
    EXPECT_EQ(close->size.x, close->size.y);
    EXPECT_GE(close->corner_px, close->size.x * 0.5f);
    EXPECT_GT(close->cross_px, 0);
    EXPECT_TRUE(close->text.empty());
    // The diagonal in pixels over 10 inches in centimetres. For 2048 by 1536 that is 2560 / 25.4,
    // about 100.8 pixels per centimetre, so the button must be at least about 151 pixels wide.
    const float px_per_cm = std::hypot(float(t.width_px), float(t.height_px)) / (10 * 2.54f);
    EXPECT_GE(close->size.x * Overlays::ref_to_px(rt.camera()) / px_per_cm, 1.5f);
    const Vec2 at = Overlays::to_window(rt.camera(), close->centre);
    // Window y grows downwards, so a small y is the top. On 2048 by 1536 the centre must lie right
    // of 1536 and above 384.
    EXPECT_GT(at.x, t.width_px * 0.75f);
    EXPECT_LT(at.y, t.height_px * 0.25f);
    EXPECT_TRUE(find_box(layers, [](const OverlayBox& b) { return b.text == "Ad"; }));
    EXPECT_FALSE(find_box(layers, [](const OverlayBox& b) { return b.text.find("Close") != std::string::npos; }));

    tap_at(at);
    EXPECT_EQ(ads.showing(), nullptr);
    // No frame passes between the release and this check, so the end of the ad must carry the time
    // of the release's own frame.
    EXPECT_EQ(ads.last_full_screen_end_s(), rt.time_s());
}

INSTANTIATE_TEST_SUITE_P(TenInchTablets, FamilyClose,
                         ::testing::Values(Tablet{"FourByThree", 2048, 1536}, Tablet{"SixteenByTen", 2560, 1600},
                                           Tablet{"SixteenByNine", 1920, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

// One placement at a time for children: the banner leaves the screen while a full-screen ad,
// the inspector or a dialog is up, and comes back after. The plain rules leave it drawn.
TEST_F(AdsTest, ForChildrenTheBannerIsNotDrawnWhileAnythingModalIsUp) {
    bool dialog = false;
    ads.set_cover_check([&] { return dialog; });
    auto banner = std::make_shared<BannerView>(ads, "unit/bta", AdSize{}, AdPosition::Top);
    banner->LoadAd({});
    auto ad = interstitial();
    ad->LoadAd({});
    rt.step_seconds(0.5);
    ads.Initialize(nullptr);
    rt.step();
    // Reads the banner three times: with nothing over it, under the dialog, and under the
    // inspector. It takes both covers away again, so the next audience starts from the same state.
    // No step is needed in between, as the answer follows the current state.
    auto covered_cases = [&](AdAudience audience) {
        ads.set_audience(audience);
        std::vector<bool> drawn;
        drawn.push_back(ads.banner_drawn());
        dialog = true;
        drawn.push_back(ads.banner_drawn());
        dialog = false;
        ads.OpenAdInspector([](std::optional<AdError>) {});
        drawn.push_back(ads.banner_drawn());
        ads.close();
        return drawn;
    };
    EXPECT_EQ(covered_cases(AdAudience::General), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(covered_cases(AdAudience::Children), (std::vector<bool>{true, false, false}));
    // The audience is still Children from the last call above, which is why the banner is hidden
    // here.
    ad->Show();
    EXPECT_FALSE(ads.banner_drawn());
    EXPECT_EQ(ads.banner_on_screen(), banner.get());  // still loaded: it comes back after the ad
    ads.close();
    EXPECT_TRUE(ads.banner_drawn());
}

// A load's trace line says what its request carries once a content rating is configured.
TEST_F(AdsTest, ALoadsTraceLineCarriesTheChildDirectedTagAndTheContentRating) {
    struct Case {
        ChildDirectedTag tag;
        std::string rating, line;
    };
    // With no tag and no rating the line has no brackets at all.
    for (const Case& c : {Case{ChildDirectedTag::Unspecified, "", "ad interstitial load"},
                          Case{ChildDirectedTag::True, "G", "ad interstitial load (child-directed: true, content rating: G)"},
                          Case{ChildDirectedTag::False, "PG", "ad interstitial load (child-directed: false, content rating: PG)"}}) {
        RequestConfiguration config;
        config.tag_for_child_directed_treatment = c.tag;
        config.max_ad_content_rating = c.rating;
        ads.SetRequestConfiguration(config);
        // Forgets the lines of the case before, so that only this load can satisfy the check.
        log.lines.clear();
        // The ad is dropped at once, which does no harm here: the trace line is written during
        // LoadAd itself, so no step is needed.
        interstitial()->LoadAd({});
        EXPECT_TRUE(log.contains(c.line)) << c.line;
    }
}

}  // namespace
}  // namespace tapland
