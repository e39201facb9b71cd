// The ad controller for children: no app-open ad, no interstitial when an activity opens, one at
// most at a pause on the menu (not in the first minutes, not soon after another full-screen ad),
// child-directed requests rated G, and the command line's audience over the content's.
#include "tests/ads/ads_scene.hpp"

namespace tapland::ads_test {
namespace {

using State = AdHandle::State;

struct ForChildren : AdsScene {
    ForChildren() { ads->audience = "children"; }
    bool logged_app_open() const { return logged_starting("ad app-open"); }
    // Into activity 4 and back to the menu (the back routine takes 0.3 s).
    void into_an_activity_and_back() {
        global->open_activity(4);
        rt.step_seconds(2.0);
        global->go_back();
        rt.step_seconds(0.5);
    }
};

TEST_F(ForChildren, StartsWithChildDirectedRequestsRatedGWhateverTheContentsTagAndLoadsNoAppOpenAd) {
    ads->child_directed_treatment = "false";
    rt.step_seconds(2.0);
    const RequestConfiguration& c = network.request_configuration();
    EXPECT_EQ(c.tag_for_child_directed_treatment, ChildDirectedTag::True);
    EXPECT_EQ(c.max_ad_content_rating, "G");
    EXPECT_TRUE(log.contains("ad interstitial load (child-directed: true, content rating: G)"));
    EXPECT_EQ(network.audience(), AdAudience::Children);

    // Not at start, not on coming back to the foreground, not when the content asks for one.
    network.notify_app_state(AppState::Background);
    network.notify_app_state(AppState::Foreground);
    ads->request_app_open_ad();
    rt.step_seconds(2.0);
    EXPECT_TRUE(log.contains("App State is Foreground"));
    EXPECT_FALSE(logged_app_open());
    EXPECT_FALSE(ads->app_open_ad);
    EXPECT_EQ(network.showing(), nullptr);
}

TEST_F(ForChildren, AnActivityOpensWithoutAnAdEvenWithOneLoaded) {
    rt.step_seconds(200);
    ASSERT_TRUE(ads->interstitial && ads->interstitial->IsLoaded());
    for (int i = 0; i < 3; ++i) {
        global->open_activity(4);
        rt.step();
        EXPECT_EQ(network.showing(), nullptr);
    }
    EXPECT_TRUE(ads->interstitial->IsLoaded());  // kept for the next pause
    ads->start_delayed_interstitial();  // nor the delayed one: it is not a pause
    rt.step_seconds(7);
    EXPECT_EQ(network.showing(), nullptr);
    EXPECT_TRUE(ads->shared().delayed_interstitial_allowed);
}

// Back on the menu at given times (each shown ad closed 5 s later), with an optional other
// full-screen ad (a rewarded one) closed at `rewarded_closed_at`.
struct PauseCase {
    const char* name;
    float first_after, gap;
    std::vector<double> pauses;  // game times the child is back on the menu
    double rewarded_closed_at;   // < 0: none
    std::vector<bool> shown;     // whether each pause showed an interstitial
};
void PrintTo(const PauseCase& c, std::ostream* os) { *os << c.name; }

struct Pauses : ForChildren, ::testing::WithParamInterface<PauseCase> {};

TEST_P(Pauses, ShowAnInterstitialOnlyWhenTheRulesAllow) {
    const PauseCase& c = GetParam();
    ads->first_interstitial_after = c.first_after;
    ads->interstitial_gap = c.gap;
    if (c.rewarded_closed_at >= 0) {
        rt.step_seconds(c.rewarded_closed_at - 5.5 - rt.time_s());
        ads->request_rewarded_ad();
        rt.step_seconds(0.5);
        ads->show_walkthrough_ad();
        rt.step_seconds(5.0);
        ASSERT_EQ(network.showing(), ads->rewarded_ad.get());
        network.close();
    }
    std::vector<bool> shown;
    for (double t : c.pauses) {
        rt.step_seconds(t - rt.time_s());
        ads->on_back_to_menu();
        shown.push_back(network.showing() != nullptr);
        rt.step_seconds(5);
        network.close();
        rt.step_seconds(1);  // the next one loads
    }
    EXPECT_EQ(shown, c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, Pauses,
    ::testing::Values(PauseCase{"NotInTheFirstThreeMinutes", 180, 180, {10, 179}, -1, {false, false}},
                      PauseCase{"AtTheFirstPauseAfterThem", 180, 180, {181}, -1, {true}},
                      PauseCase{"AtMostOnceInThreeMinutes", 180, 180, {181, 200, 360, 367}, -1, {true, false, false, true}},
                      PauseCase{"NotStraightAfterAnotherFullScreenAd", 180, 180, {200, 381}, 199, {false, true}},
                      PauseCase{"BothTimesAreSettings", 20, 30, {21, 40, 57}, -1, {true, false, true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ForChildren, AComingBackThroughTheGameControllerIsAPause) {
    ads->first_interstitial_after = 0;
    rt.step_seconds(1);
    into_an_activity_and_back();
    ASSERT_NE(network.showing(), nullptr);
    EXPECT_EQ(network.showing()->format(), AdFormat::Interstitial);
}

// The walkthrough video and the game controller's own link: through the gate for children, so
// without one they open nothing; under the plain rules they open at once.
TEST_F(ForChildren, LinksOutNeedTheGrownUpsGateAndWithoutOneOpenNothing) {
    rt.step_seconds(1);
    for (auto open : {std::function<void()>([&] { ads->unlock_walkthrough(); }),
                      std::function<void()>([&] { global->open_link("https://example.org/"); })}) {
        log.lines.clear();
        ads->audience = "children";
        open();
        EXPECT_FALSE(logged_starting("open url"));
        const auto errors = texts_at(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("grown-ups gate"), std::string::npos) << errors[0];
        ads->audience = "general";
        open();
        EXPECT_TRUE(logged_starting("open url"));
    }
}

// Under the plain rules a pause shows nothing and an entry shows the loaded ad, as always.
TEST_F(AdsScene, UnderThePlainRulesAPauseShowsNothing) {
    started_and_closed_app_open();
    rt.step_seconds(200);
    ads->on_back_to_menu();
    EXPECT_EQ(network.showing(), nullptr);
    global->open_activity(4);
    EXPECT_NE(network.showing(), nullptr);
}

// The command line's audience wins over the content's; without one the content decides.
struct AudienceCase {
    const char* content;
    std::optional<AdAudience> command_line;
    bool app_open_loaded;
};
struct Audiences : AdsScene, ::testing::WithParamInterface<AudienceCase> {};

TEST_P(Audiences, TheCommandLineWinsOverTheContent) {
    const AudienceCase& c = GetParam();
    ads->audience = c.content;
    network.set_audience_override(c.command_line);
    rt.step_seconds(1.0);
    EXPECT_EQ(logged_starting("ad app-open load"), c.app_open_loaded);
    EXPECT_EQ(network.audience(), c.app_open_loaded ? AdAudience::General : AdAudience::Children);
}

INSTANTIATE_TEST_SUITE_P(Override, Audiences,
                         ::testing::Values(AudienceCase{"general", std::nullopt, true}, AudienceCase{"children", std::nullopt, false},
                                           AudienceCase{"children", AdAudience::General, true},
                                           AudienceCase{"general", AdAudience::Children, false}));

}  // namespace
}  // namespace tapland::ads_test
