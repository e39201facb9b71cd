// The controller's prompts and the dialog demo panel: each dialog's texts and labels, what each
// button logs and does; the walkthrough offer in its two variants; the JSON array reader.
#include "ads/JsonHelper.hpp"
#include "ads/PopupView.hpp"
#include "platform/core/dialogs.hpp"
#include "platform/core/ui.hpp"
#include "tests/ads/ads_scene.hpp"

namespace tapland::ads_test {
namespace {

struct PromptCase {
    const char* name;
    std::function<void(ZOV_Script&, PopupView&)> open;
    const char* trace;   // the dialog as traced when it opens
    const char* button;  // the role pressed
    const char* logged;  // what the press writes to the debug log
    const char* url;     // the address opened, or ""
    bool quits;
};
void PrintTo(const PromptCase& c, std::ostream* os) { *os << c.name << " " << c.button; }

struct Prompts : AdsScene, ::testing::WithParamInterface<PromptCase> {
    PopupView* panel = nullptr;
    Text* label = nullptr;
    Prompts() {
        GameObject& p = rt.root().add_child("Panel");
        label = &p.add_child("Log").add<Text>();
        panel = &p.add<PopupView>();
        panel->txtLog = label;
    }
};

TEST_P(Prompts, ShowTheirTextsAndEachButtonLogsAndDoesItsPart) {
    const PromptCase& c = GetParam();
    started_and_closed_app_open();
    c.open(*zov, *panel);
    EXPECT_TRUE(log.contains(c.trace)) << "no trace " << c.trace;
    std::string error;
    ASSERT_TRUE(rt.dialogs().answer(c.button, error)) << error;
    EXPECT_FALSE(log.contains(c.logged));  // the action runs on the next frame
    rt.step();
    EXPECT_EQ(count(c.logged), 1);
    const std::string url = c.url;
    EXPECT_EQ(logged_starting("open url "), !url.empty());
    if (!url.empty()) {
        EXPECT_TRUE(log.contains("open url " + url));
    }
    EXPECT_EQ(rt.app().quit_requested(), c.quits);
}

auto rating = [](ZOV_Script& z, PopupView&) { z.Rating_Game(); };
auto quit = [](ZOV_Script& z, PopupView&) { z.Quit_fun(); };
auto rv_closed = [](ZOV_Script& z, PopupView&) { z.RV_Closed(); };
auto help = [](ZOV_Script& z, PopupView&) { z.ShowRewardedAds(); };
auto info_dialog = [](ZOV_Script&, PopupView& p) { p.OnDialogInfo(); };
auto confirm = [](ZOV_Script&, PopupView& p) { p.OnDialogConfirm(); };
auto confirm1 = [](ZOV_Script&, PopupView& p) { p.OnDialogConfirm1(); };
auto neutral = [](ZOV_Script&, PopupView& p) { p.OnDialogNeutral(); };
auto neutral1 = [](ZOV_Script&, PopupView& p) { p.OnDialogNeutral1(); };

constexpr const char* kRating =
    "dialog three-button \"Like this game?\" \"Please rate to support future updates!\" \"Rate app\" \"later\" \"No, thanks\"";
constexpr const char* kRating1 =
    "dialog three-button \"Like this game?\" \"Please rate to support future updates!\" \"Rate app\" \"\" \"No, thanks\"";
constexpr const char* kExit = "dialog three-button \"Exit Game\" \"Do you really want to exit?\" \"Yes\" \"\" \"No\"";
constexpr const char* kSorry = "dialog info \"Sorry\" \"Watch a ad complete to see walkthrough\" \"Ok\"";
constexpr const char* kHelp = "dialog three-button \"Need Help\" \"Watch our Walkthrough for this Game\" \"Watch\" \"\" \"No, thanks\"";
constexpr const char* kInfo = "dialog info \"Info popup\" \"Welcome To Native Popup\" \"Ok\"";
constexpr const char* kConfirm = "dialog confirm \"Confirm popup\" \"Do you wants about app?\" \"Yes\" \"No\"";
constexpr const char* kConfirm1 = "dialog confirm \"Confirm popup\" \"Do you wants about app?\" \"Yes\" \"No1\"";

INSTANTIATE_TEST_SUITE_P(
    Dialogs, Prompts,
    ::testing::Values(
        PromptCase{"rating", rating, kRating, "accept", "Rate Button pressed",
                   "https://play.google.com/store/apps/details?id=com.tapland.kids", false},
        PromptCase{"rating", rating, kRating, "neutral", "Later Button pressed", "", false},
        PromptCase{"rating", rating, kRating, "decline", "No Button pressed", "", false},
        PromptCase{"exit", quit, kExit, "accept", "Yes Button pressed", "", true},
        PromptCase{"exit", quit, kExit, "neutral", "Later Button pressed", "", false},
        PromptCase{"exit", quit, kExit, "decline", "No Button pressed", "", false},
        PromptCase{"sorry", rv_closed, kSorry, "ok", "OK Button pressed", "", false},
        PromptCase{"help offer", help, kHelp, "accept", "Watch Button pressed", "https://example.org/walkthrough", false},
        PromptCase{"help offer", help, kHelp, "neutral", "Empty Button pressed", "", false},
        PromptCase{"help offer", help, kHelp, "decline", "No Button pressed", "", false},
        PromptCase{"panel info", info_dialog, kInfo, "ok", "OK Button pressed", "", false},
        PromptCase{"panel confirm", confirm, kConfirm, "yes", "Yes Button pressed", "", false},
        PromptCase{"panel confirm", confirm, kConfirm, "no", "No Button pressed", "", false},
        PromptCase{"panel confirm No1", confirm1, kConfirm1, "no", "No Button pressed", "", false},
        PromptCase{"panel three", neutral, kRating, "accept", "Rate Button pressed", "", false},
        PromptCase{"panel three", neutral, kRating, "neutral", "Later Button pressed", "", false},
        PromptCase{"panel three empty", neutral1, kRating1, "neutral", "Later Button pressed", "", false},
        PromptCase{"panel three empty", neutral1, kRating1, "decline", "No Button pressed", "", false}));

TEST_F(Prompts, ThePanelWritesEachAnswerToItsLabelToo) {
    panel->OnDialogConfirm1();
    std::string error;
    rt.dialogs().answer("no", error);
    rt.step();
    EXPECT_EQ(label->text, "No Button pressed");
}

TEST_F(Prompts, TheRatingPageUsesTheHostSettingAndTheIdentifierAsItIs) {
    zov->store_host = "store.example.com";
    rt.app().set_app_id("org.example.kids_game");
    zov->Rating_Game();
    std::string error;
    rt.dialogs().answer("accept", error);
    rt.step();
    EXPECT_TRUE(log.contains("open url https://store.example.com/store/apps/details?id=org.example.kids_game"));
}

TEST_F(Prompts, ShareGameDoesNothing) {
    zov->Share_Game();
    rt.step();
    EXPECT_EQ(rt.dialogs().dialog(), nullptr);
    EXPECT_FALSE(logged_starting("open url"));
}

// --- the walkthrough offer ------------------------------------------------------------------

constexpr const char* kReady =
    "dialog three-button \"Watch Walkthrough\" \"Are you ready to watch an ad completely to see a video?\" \"Watch\" \"\" \"No, thanks\"";

TEST_F(Prompts, WithARewardedAdLoadedWatchShowsItAndTheEarnedRewardUnlocksAndOpensTheVideo) {
    started_and_closed_app_open();
    zov->Request_RV_Ad();
    rt.step_seconds(0.5);
    EXPECT_TRUE(log.contains("Request..RV"));
    EXPECT_TRUE(log.contains("HandleRewardedAdLoaded event received"));
    zov->ShowRewardedAds();
    EXPECT_TRUE(log.contains(kReady));
    std::string error;
    rt.dialogs().answer("accept", error);
    rt.step();
    EXPECT_TRUE(log.contains("Watch Button pressed"));
    EXPECT_EQ(network.showing(), zov->rewardedAd.get());
    rt.step();
    EXPECT_TRUE(log.contains("HandleRewardedAdOpening event received"));
    EXPECT_FALSE(logged_starting("open url"));

    network.watch();
    rt.step();
    EXPECT_TRUE(ZOV_Script::walkthrough_enabled);
    EXPECT_TRUE(log.contains("open url https://example.org/walkthrough"));
    EXPECT_TRUE(log.contains("HandleRewardedAdClosed event received"));
    EXPECT_EQ(count("Request..RV"), 2);  // the next one loads at once

    // Unlocked: the offer is the help variant from now on and RV_Closed does nothing.
    rt.step_seconds(0.5);
    zov->ShowRewardedAds();
    EXPECT_TRUE(log.contains(kHelp));
    rt.dialogs().answer("decline", error);
    zov->RV_Closed();
    EXPECT_EQ(rt.dialogs().dialog(), nullptr);
    EXPECT_EQ(count("Request..RV"), 2);
}

TEST_F(Prompts, ARewardedAdClosedEarlyPaysNothingAndTheWalkthroughStaysLocked) {
    started_and_closed_app_open();
    zov->Request_RV_Ad();
    rt.step_seconds(0.5);
    zov->Show_Walkthrough_RewardedAds();
    rt.step_seconds(2);
    network.close();
    rt.step();
    EXPECT_FALSE(ZOV_Script::walkthrough_enabled);
    EXPECT_FALSE(logged_starting("open url"));
    EXPECT_TRUE(log.contains("HandleRewardedAdClosed event received"));
}

TEST_F(Prompts, AFailedRewardedShowIsLoggedWithItsMessage) {
    started_and_closed_app_open();
    zov->Request_RV_Ad();
    rt.step_seconds(0.5);
    network.fail_next_show();
    zov->Show_Walkthrough_RewardedAds();
    rt.step();
    EXPECT_TRUE(log.contains("HandleRewardedAdFailedToShow event received with message: The ad failed to present."));
    EXPECT_FALSE(ZOV_Script::walkthrough_enabled);
}

TEST_F(Prompts, WithNothingLoadedWatchFallsThroughToBothRewardedLoadsAndAHeldInterstitialPays) {
    started_and_closed_app_open();
    zov->Show_Walkthrough_RewardedAds();
    EXPECT_TRUE(log.contains("Request..RV"));
    EXPECT_EQ(ZOV_Script::interestial_RV_id, zov->android_ita_RV_ad);
    rt.step_seconds(0.5);
    ASSERT_TRUE(zov->rewardedInterstitialAd);
    zov->rewardedAd.reset();  // only the rewarded interstitial is left to show
    zov->ShowRewardedAds();
    EXPECT_TRUE(log.contains(kReady));
    zov->ShowRewardedInterstitialAd();
    rt.step();
    network.watch();
    rt.step();
    EXPECT_TRUE(log.contains("RV_ita_Ad..come1111"));
    EXPECT_TRUE(ZOV_Script::walkthrough_enabled);
    EXPECT_TRUE(log.contains("open url https://example.org/walkthrough"));
}

TEST_F(Prompts, TheOfferOpensNoDialogOffAndroid) {
    rt.app().set_platform(PlatformKind::Desktop);
    zov->ShowRewardedAds();
    EXPECT_EQ(rt.dialogs().dialog(), nullptr);
}

TEST_F(Prompts, WalkthroughAdReadyIsSetOnlyWhileLockedAndClearedByRvClosed) {
    zov->Walkthrough_Ad_Ready();
    EXPECT_TRUE(ZOV_Script::Walthrough_Ad_Ready);
    zov->RV_Closed();
    EXPECT_FALSE(ZOV_Script::Walthrough_Ad_Ready);
    ZOV_Script::walkthrough_enabled = true;
    zov->Walkthrough_Ad_Ready();
    EXPECT_FALSE(ZOV_Script::Walthrough_Ad_Ready);
}

// --- pickers of the panel -------------------------------------------------------------------

TEST_F(Prompts, TheDatePickerOpensOnTheTenthOfMay1992AndLogsEachChangeAndTheClose) {
    local_s = 1.9e9;  // whatever today is
    panel->OnDatePicker();
    EXPECT_TRUE(log.contains("picker date 1992-05-10"));
    std::string error;
    ASSERT_TRUE(rt.dialogs().set_picker("1992-06-01", error)) << error;
    rt.step();
    EXPECT_EQ(label->text, general_date_time_text({1992, 6, 1, 0, 0, 0}));
    rt.dialogs().close_picker();
    rt.step();
    EXPECT_EQ(count(general_date_time_text({1992, 6, 1, 0, 0, 0})), 2);
}

TEST(GeneralDateTime, IsTheShortDateThenTheLongTime) {
    // The test runs in the C locale unless the environment names another.
    const std::string t = general_date_time_text({1992, 5, 10, 7, 8, 9});
    EXPECT_NE(t.find("92"), std::string::npos) << t;
    EXPECT_NE(t.find("07:08:09"), std::string::npos) << t;
}

// --- JsonHelper -------------------------------------------------------------------------------

struct Item {
    std::string name;
    int count = 0;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Item, name, count)

TEST(JsonHelper, ReadsAnEmptyArrayAsAnEmptyList) {
    EXPECT_TRUE(JsonHelper::GetArray<int>("[]").empty());
}

TEST(JsonHelper, ReadsAnArrayOfRecordsByFieldName) {
    const auto items = JsonHelper::GetArray<Item>(R"([{"name": "apple", "count": 2}, {"count": 5, "name": "pear"}])");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].name, "apple");
    EXPECT_EQ(items[0].count, 2);
    EXPECT_EQ(items[1].name, "pear");
    EXPECT_EQ(items[1].count, 5);
    EXPECT_EQ(JsonHelper::GetArray<int>("[3, 1, 2]"), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(JsonHelper::GetArray<double>("[1e300, 0.5]"), (std::vector<double>{1e300, 0.5}));
    std::string error;
    EXPECT_TRUE(JsonHelper::GetArray<Item>(R"([{"name": "a", "count": 1e30}])", &error).empty());
    EXPECT_FALSE(error.empty());
}

TEST(JsonHelper, TextThatIsNotAnArrayOfTheTypeGivesAnEmptyListAndSaysWhy) {
    for (const char* bad : {"", "[1, 2", "{\"a\": 1}", "[\"x\"]", "[1]} , {\"data\": [2]",
                            "[1], \"data\": [2]", "[151e191]", "[-3e9]", "[1e999]"}) {
        std::string error;
        EXPECT_TRUE(JsonHelper::GetArray<int>(bad, &error).empty()) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

struct Measure {
    std::string name;
    double size = 0;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Measure, name, size)

// A whole number that does not fit its field is refused and named, never wrapped into another
// number; a decimal field takes any decimal, however far beyond a whole number's range.
struct NumberRange {
    const char* text;
    const char* wrong;  // what the error names, or "" when the read succeeds
};

struct WholeNumbers : ::testing::TestWithParam<NumberRange> {};

TEST_P(WholeNumbers, AreReadWhenTheyFitTheirFieldAndNamedWhenTheyDoNot) {
    const NumberRange c = GetParam();
    std::string error;
    const std::vector<int> got = JsonHelper::GetArray<int>(c.text, &error);
    if (*c.wrong == 0) {
        EXPECT_EQ(error, "") << c.text;
        EXPECT_FALSE(got.empty()) << c.text;
    } else {
        EXPECT_TRUE(got.empty()) << c.text;
        EXPECT_NE(error.find(std::string("the number ") + c.wrong + " is beyond the range"), std::string::npos) << error;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, WholeNumbers,
                         ::testing::Values(NumberRange{"[2147483647, -2147483648]", ""}, NumberRange{"[2.9]", ""},
                                           NumberRange{"[3000000000]", "3000000000"}, NumberRange{"[2147483648]", "2147483648"},
                                           NumberRange{"[-2147483649]", "-2147483649"},
                                           NumberRange{"[18446744073709551615]", "18446744073709551615"},
                                           NumberRange{"[1, 4294967297]", "4294967297"}, NumberRange{"[3e9]", "3000000000"},
                                           NumberRange{"[1e30]", "1e+30"}),
                         [](const ::testing::TestParamInfo<NumberRange>& info) { return "Case" + std::to_string(info.index); });

TEST(JsonHelper, ChecksEachNumberAgainstTheFieldItLandsIn) {
    std::string error;
    const auto measures = JsonHelper::GetArray<Measure>(R"([{"name": "far", "size": 1e10}, {"name": "tiny", "size": 3}])", &error);
    EXPECT_EQ(error, "");
    ASSERT_EQ(measures.size(), 2u);
    EXPECT_EQ(measures[0].size, 1e10);
    EXPECT_EQ(measures[1].size, 3);

    const auto items = JsonHelper::GetArray<Item>(R"([{"name": "big", "count": 3000000000, "extra": 5e300}])", &error);
    EXPECT_TRUE(items.empty());
    EXPECT_NE(error.find("the number 3000000000 is beyond the range"), std::string::npos) << error;

    // A key the record does not read is left alone, whatever number it holds.
    EXPECT_EQ(JsonHelper::GetArray<Item>(R"([{"name": "a", "count": 1, "extra": 5e300}])", &error).size(), 1u);
    EXPECT_EQ(error, "");
}

}  // namespace
}  // namespace tapland::ads_test
