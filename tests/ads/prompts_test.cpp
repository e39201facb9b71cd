// The controller's prompts and the dialog demo panel: each dialog's texts and labels, what each
// button logs and does; the walkthrough offer in its two variants; the JSON array reader.
#include "ads/json_array_reader.hpp"
#include "ads/dialog_demo_panel.hpp"
#include "platform/core/dialogs.hpp"
#include "platform/core/ui.hpp"
#include "tests/ads/ads_scene.hpp"

namespace tapland::ads_test {
namespace {

// One row is one button press: the dialog to open, the role to press and the effects expected
// afterwards. A dialog with several buttons takes a row per button, because answering closes it.
struct PromptCase {
    const char* name;
    // Takes both the controller and the panel so that one table can drive either; each opener
    // leaves the one it does not need unnamed.
    std::function<void(AdNetworkController&, DialogDemoPanel&)> open;
    const char* trace;   // the dialog as traced when it opens
    const char* button;  // the role pressed
    const char* logged;  // what the press writes to the debug log
    // An empty string is itself an expectation: the test then requires that no address was opened.
    const char* url;     // the address opened, or ""
    bool quits;
};
// GoogleTest finds this by argument-dependent lookup. The suite gives its rows no names of their
// own, so this text is what tells a failing row apart, and the button is added because several
// rows share a name.
void PrintTo(const PromptCase& c, std::ostream* os) { *os << c.name << " " << c.button; }

// Serves the table and the plain TEST_F cases alike. GetParam() is valid only inside the TEST_P,
// so the constructor must not call it.
struct Prompts : AdsScene, ::testing::WithParamInterface<PromptCase> {
    DialogDemoPanel* panel = nullptr;
    Text* label = nullptr;
    Prompts() {
        GameObject& p = rt.root().add_child("Panel");
        label = &p.add_child("Log").add<Text>();
        panel = &p.add<DialogDemoPanel>();
        // Set before any dialog opens, so the panel has a place to write its answers.
        panel->answer_label = label;
    }
};

TEST_P(Prompts, ShowTheirTextsAndEachButtonLogsAndDoesItsPart) {
    const PromptCase& c = GetParam();
    // Clears the start-up lines and closes the app-open ad, so that the counts below see only what
    // the prompt and its button cause.
    started_and_closed_app_open();
    c.open(*ads, *panel);
    EXPECT_TRUE(log.contains(c.trace)) << "no trace " << c.trace;
    std::string error;
    // An assertion rather than an expectation: if the role is refused, nothing is pressed and the
    // later checks would only add noise.
    ASSERT_TRUE(rt.dialogs().answer(c.button, error)) << error;
    EXPECT_FALSE(log.contains(c.logged));  // the action runs on the next frame
    rt.step();
    // Exactly one line, so an action that ran twice for one press would fail here.
    EXPECT_EQ(count(c.logged), 1);
    const std::string url = c.url;
    // Compares in both directions: a row with an address needs an "open url" line, a row without
    // one must have none.
    EXPECT_EQ(logged_starting("open url "), !url.empty());
    if (!url.empty()) {
        EXPECT_TRUE(log.contains("open url " + url));
    }
    EXPECT_EQ(rt.app().quit_requested(), c.quits);
}

// These captureless lambdas convert to the std::function in PromptCase. Each makes a single call
// that should open a dialog and leaves the answering to the test.
auto rating = [](AdNetworkController& z, DialogDemoPanel&) { z.ask_for_rating(); };
auto quit = [](AdNetworkController& z, DialogDemoPanel&) { z.ask_to_quit(); };
// The walkthrough is still locked in a new scene, which is why this call opens the "Sorry" dialog;
// once unlocked it opens none.
auto rv_closed = [](AdNetworkController& z, DialogDemoPanel&) { z.rewarded_ad_closed(); };
// No rewarded ad has been requested at this point, so the offer comes in its help variant and not
// in the one that asks to watch an ad.
auto help = [](AdNetworkController& z, DialogDemoPanel&) { z.offer_walkthrough(); };
auto info_dialog = [](AdNetworkController&, DialogDemoPanel& p) { p.open_info(); };
auto confirm = [](AdNetworkController&, DialogDemoPanel& p) { p.open_confirm(); };
auto confirm1 = [](AdNetworkController&, DialogDemoPanel& p) { p.open_confirm_no1(); };
auto neutral = [](AdNetworkController&, DialogDemoPanel& p) { p.open_three_button(); };
auto neutral1 = [](AdNetworkController&, DialogDemoPanel& p) { p.open_three_button_without_neutral(); };

// The trace gives the kind, title and message, then the labels in the order accept, neutral,
// decline.
constexpr const char* kRating =
    "dialog three-button \"Like this game?\" \"Please rate to support future updates!\" \"Rate app\" \"later\" \"No, thanks\"";
// Differs from kRating only in its empty neutral label. The empty quotes keep the slot, and the
// table still presses "neutral" and expects its log line.
constexpr const char* kRating1 =
    "dialog three-button \"Like this game?\" \"Please rate to support future updates!\" \"Rate app\" \"\" \"No, thanks\"";
constexpr const char* kExit = "dialog three-button \"Exit Game\" \"Do you really want to exit?\" \"Yes\" \"\" \"No\"";
constexpr const char* kSorry = "dialog info \"Sorry\" \"Watch a ad complete to see walkthrough\" \"Ok\"";
constexpr const char* kHelp = "dialog three-button \"Need Help\" \"Watch our Walkthrough for this Game\" \"Watch\" \"\" \"No, thanks\"";
constexpr const char* kInfo = "dialog info \"Info popup\" \"Welcome To Native Popup\" \"Ok\"";
constexpr const char* kConfirm = "dialog confirm \"Confirm popup\" \"Do you wants about app?\" \"Yes\" \"No\"";
// Only the second label differs from kConfirm; the press is still logged as "No Button pressed",
// so the log line does not follow the label.
constexpr const char* kConfirm1 = "dialog confirm \"Confirm popup\" \"Do you wants about app?\" \"Yes\" \"No1\"";

// The same trace or role can lead to different results. The panel's copy of the rating dialog
// opens no store page on accept, and the neutral press logs "Later Button pressed" for the exit
// dialog but "Empty Button pressed" for the help offer.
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
    panel->open_confirm_no1();
    std::string error;
    // The result is not checked here: a refused press would leave the label without its text and
    // fail the check below.
    rt.dialogs().answer("no", error);
    rt.step();
    EXPECT_EQ(label->text, "No Button pressed");
}

TEST_F(Prompts, TheRatingPageUsesTheHostSettingAndTheIdentifierAsItIs) {
    ads->store_host = "store.example.com";
    rt.app().set_app_id("org.example.kids_game");
    ads->ask_for_rating();
    std::string error;
    rt.dialogs().answer("accept", error);
    rt.step();
    EXPECT_TRUE(log.contains("open url https://store.example.com/store/apps/details?id=org.example.kids_game"));
}

TEST_F(Prompts, ShareGameDoesNothing) {
    ads->share_game();
    // Button actions run a frame late, so a frame passes before the test concludes that nothing
    // happened.
    rt.step();
    EXPECT_EQ(rt.dialogs().dialog(), nullptr);
    EXPECT_FALSE(logged_starting("open url"));
}

// --- the walkthrough offer ------------------------------------------------------------------

constexpr const char* kReady =
    "dialog three-button \"Watch Walkthrough\" \"Are you ready to watch an ad completely to see a video?\" \"Watch\" \"\" \"No, thanks\"";

// Follows the whole route: load, offer, accept, show, reward, unlock, open the video, load again.
// The steps between the checks matter, because the events arrive on later frames than the calls
// that cause them.
TEST_F(Prompts, WithARewardedAdLoadedWatchShowsItAndTheEarnedRewardUnlocksAndOpensTheVideo) {
    started_and_closed_app_open();
    ads->request_rewarded_ad();
    rt.step_seconds(0.5);
    EXPECT_TRUE(log.contains("Request..RV"));
    EXPECT_TRUE(log.contains("HandleRewardedAdLoaded event received"));
    ads->offer_walkthrough();
    EXPECT_TRUE(log.contains(kReady));
    std::string error;
    rt.dialogs().answer("accept", error);
    rt.step();
    EXPECT_TRUE(log.contains("Watch Button pressed"));
    // The ad is already on screen in the frame that runs the button's action, but its opening
    // event is only expected after one more step.
    EXPECT_EQ(network.showing(), ads->rewarded_ad.get());
    rt.step();
    EXPECT_TRUE(log.contains("HandleRewardedAdOpening event received"));
    EXPECT_FALSE(logged_starting("open url"));

    // Watching to the end is what earns the reward; the next frame then brings the unlock, the
    // opened address and the closed event together.
    network.watch();
    rt.step();
    EXPECT_TRUE(ads->shared().walkthrough_unlocked);
    EXPECT_TRUE(log.contains("open url https://example.org/walkthrough"));
    EXPECT_TRUE(log.contains("HandleRewardedAdClosed event received"));
    EXPECT_EQ(count("Request..RV"), 2);  // the next one loads at once

    // Unlocked: the offer is the help variant from now on and RV_Closed does nothing.
    rt.step_seconds(0.5);
    // The second ad has had its half second to load, yet the help variant is expected: being
    // unlocked counts for more than having an ad ready.
    ads->offer_walkthrough();
    EXPECT_TRUE(log.contains(kHelp));
    rt.dialogs().answer("decline", error);
    ads->rewarded_ad_closed();
    // No frame passes after "decline", so this also relies on the answer taking the dialog down at
    // once.
    EXPECT_EQ(rt.dialogs().dialog(), nullptr);
    EXPECT_EQ(count("Request..RV"), 2);
}

// The counterpart of watching to the end: closing after two seconds still sends the closed event
// but no reward. Unlocking must therefore hang on the reward and never on the close.
TEST_F(Prompts, ARewardedAdClosedEarlyPaysNothingAndTheWalkthroughStaysLocked) {
    started_and_closed_app_open();
    ads->request_rewarded_ad();
    rt.step_seconds(0.5);
    ads->show_walkthrough_ad();
    rt.step_seconds(2);
    network.close();
    rt.step();
    EXPECT_FALSE(ads->shared().walkthrough_unlocked);
    EXPECT_FALSE(logged_starting("open url"));
    EXPECT_TRUE(log.contains("HandleRewardedAdClosed event received"));
}

TEST_F(Prompts, AFailedRewardedShowIsLoggedWithItsMessage) {
    started_and_closed_app_open();
    ads->request_rewarded_ad();
    rt.step_seconds(0.5);
    // Must come before the show it is to spoil. The ad also has to be loaded by then, or the call
    // below would request ads instead of trying to show one.
    network.fail_next_show();
    ads->show_walkthrough_ad();
    rt.step();
    EXPECT_TRUE(log.contains("HandleRewardedAdFailedToShow event received with message: The ad failed to present."));
    EXPECT_FALSE(ads->shared().walkthrough_unlocked);
}

TEST_F(Prompts, WithNothingLoadedWatchFallsThroughToBothRewardedLoadsAndAHeldInterstitialPays) {
    started_and_closed_app_open();
    ads->show_walkthrough_ad();
    EXPECT_TRUE(log.contains("Request..RV"));
    // The unit last requested is kept in the shared state, which lets the test see that the second
    // load was started and with which unit.
    EXPECT_EQ(ads->shared().last_rewarded_interstitial_unit, ads->android_rewarded_interstitial_unit);
    rt.step_seconds(0.5);
    ASSERT_TRUE(ads->rewarded_interstitial);
    ads->rewarded_ad.reset();  // only the rewarded interstitial is left to show
    ads->offer_walkthrough();
    // A held rewarded interstitial is enough for the "ready" variant, even with the rewarded ad
    // gone.
    EXPECT_TRUE(log.contains(kReady));
    // Called directly, with the offer left unanswered, so the reward path of this format is tested
    // apart from the dialog's button.
    ads->show_rewarded_interstitial();
    rt.step();
    network.watch();
    rt.step();
    EXPECT_TRUE(log.contains("RV_ita_Ad..come1111"));
    EXPECT_TRUE(ads->shared().walkthrough_unlocked);
    EXPECT_TRUE(log.contains("open url https://example.org/walkthrough"));
}

TEST_F(Prompts, TheOfferOpensNoDialogOffAndroid) {
    // The platform is the one thing changed here; with it left alone, the same call opens a dialog
    // in the tests above.
    rt.app().set_platform(PlatformKind::Desktop);
    ads->offer_walkthrough();
    EXPECT_EQ(rt.dialogs().dialog(), nullptr);
}

TEST_F(Prompts, WalkthroughAdReadyIsSetOnlyWhileLockedAndClearedByRvClosed) {
    ads->mark_walkthrough_ad_ready();
    EXPECT_TRUE(ads->shared().walkthrough_ad_ready);
    // Puts the flag back to false, so the last check shows that marking does not set it while
    // unlocked.
    ads->rewarded_ad_closed();
    EXPECT_FALSE(ads->shared().walkthrough_ad_ready);
    ads->shared().walkthrough_unlocked = true;
    ads->mark_walkthrough_ad_ready();
    EXPECT_FALSE(ads->shared().walkthrough_ad_ready);
}

// --- pickers of the panel -------------------------------------------------------------------

TEST_F(Prompts, TheDatePickerOpensOnTheTenthOfMay1992AndLogsEachChangeAndTheClose) {
    local_s = 1.9e9;  // whatever today is
    panel->open_date_picker();
    EXPECT_TRUE(log.contains("picker date 1992-05-10"));
    std::string error;
    // The picker takes its date as year-month-day, the form in which it is traced.
    ASSERT_TRUE(rt.dialogs().set_picker("1992-06-01", error)) << error;
    rt.step();
    EXPECT_EQ(label->text, general_date_time_text({1992, 6, 1, 0, 0, 0}));
    rt.dialogs().close_picker();
    rt.step();
    // One line comes from the change and one from the close, which reports the chosen date again.
    EXPECT_EQ(count(general_date_time_text({1992, 6, 1, 0, 0, 0})), 2);
}

TEST(GeneralDateTime, IsTheShortDateThenTheLongTime) {
    // The test runs in the C locale unless the environment names another.
    const std::string t = general_date_time_text({1992, 5, 10, 7, 8, 9});
    // Order and separators depend on the locale, so only fragments are checked; "92" matches both
    // a two-digit and a four-digit year.
    EXPECT_NE(t.find("92"), std::string::npos) << t;
    EXPECT_NE(t.find("07:08:09"), std::string::npos) << t;
}

// --- JsonArrayReader -------------------------------------------------------------------------------

struct Item {
    std::string name;
    int count = 0;
};
// Generates the conversion functions the JSON library finds by argument-dependent lookup, so it
// must stand in the same namespace as Item. Each listed key is required when reading, while
// unlisted keys are ignored.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Item, name, count)

TEST(JsonArrayReader, ReadsAnEmptyArrayAsAnEmptyList) {
    // A failed read returns an empty list as well, so only the error text tells the two apart.
    EXPECT_TRUE(JsonArrayReader::read<int>("[]").empty());
}

TEST(JsonArrayReader, ReadsAnArrayOfRecordsByFieldName) {
    // The second record has its keys swapped, to show that fields are matched by name and not by
    // position.
    const auto items = JsonArrayReader::read<Item>(R"([{"name": "apple", "count": 2}, {"count": 5, "name": "pear"}])");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].name, "apple");
    EXPECT_EQ(items[0].count, 2);
    EXPECT_EQ(items[1].name, "pear");
    EXPECT_EQ(items[1].count, 5);
    EXPECT_EQ(JsonArrayReader::read<int>("[3, 1, 2]"), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(JsonArrayReader::read<double>("[1e300, 0.5]"), (std::vector<double>{1e300, 0.5}));
    std::string error;
    // 1e30 is valid JSON but does not fit the int field, and the record is dropped with an error
    // rather than kept with a wrong count.
    EXPECT_TRUE(JsonArrayReader::read<Item>(R"([{"name": "a", "count": 1e30}])", &error).empty());
    EXPECT_FALSE(error.empty());
}

// Covers missing, cut-off and wrongly typed input, text after the closing bracket, and numbers out
// of range. The text `[1], "data": [2]` would turn into well-formed JSON if pasted in as the value
// of a "data" key, so it must be refused as it stands.
TEST(JsonArrayReader, TextThatIsNotAnArrayOfTheTypeGivesAnEmptyListAndSaysWhy) {
    for (const char* bad : {"", "[1, 2", "{\"a\": 1}", "[\"x\"]", "[1]} , {\"data\": [2]",
                            "[1], \"data\": [2]", "[151e191]", "[-3e9]", "[1e999]"}) {
        // New for each input, so a message left by an earlier one cannot satisfy the check.
        std::string error;
        EXPECT_TRUE(JsonArrayReader::read<int>(bad, &error).empty()) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

// The decimal counterpart of Item: its size accepts values that an int count must refuse.
struct Measure {
    std::string name;
    double size = 0;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Measure, name, size)

// A whole number that does not fit its field is refused and named, never wrapped into another
// number; a decimal field takes any decimal, however far beyond a whole number's range.
struct NumberRange {
    const char* text;
    // Written as the message prints the number, not as the input spells it: "[3e9]" is reported as
    // 3000000000 and "[1e30]" as 1e+30.
    const char* wrong;  // what the error names, or "" when the read succeeds
};

struct WholeNumbers : ::testing::TestWithParam<NumberRange> {};

TEST_P(WholeNumbers, AreReadWhenTheyFitTheirFieldAndNamedWhenTheyDoNot) {
    const NumberRange c = GetParam();
    std::string error;
    const std::vector<int> got = JsonArrayReader::read<int>(c.text, &error);
    // A zero first character means an empty string, that is, a row whose read should succeed.
    if (*c.wrong == 0) {
        EXPECT_EQ(error, "") << c.text;
        EXPECT_FALSE(got.empty()) << c.text;
    } else {
        // One bad number empties the whole list: "[1, 4294967297]" does not keep its 1.
        EXPECT_TRUE(got.empty()) << c.text;
        EXPECT_NE(error.find(std::string("the number ") + c.wrong + " is beyond the range"), std::string::npos) << error;
    }
}

// The first row holds both limits of a 32-bit int, and two later rows go one past each. Cut to 32
// bits, 4294967297 would become 1 and 18446744073709551615 would become -1, both plausible values,
// hence the refusal. Rows are named by index because test names cannot hold brackets or signs.
INSTANTIATE_TEST_SUITE_P(Table, WholeNumbers,
                         ::testing::Values(NumberRange{"[2147483647, -2147483648]", ""}, NumberRange{"[2.9]", ""},
                                           NumberRange{"[3000000000]", "3000000000"}, NumberRange{"[2147483648]", "2147483648"},
                                           NumberRange{"[-2147483649]", "-2147483649"},
                                           NumberRange{"[18446744073709551615]", "18446744073709551615"},
                                           NumberRange{"[1, 4294967297]", "4294967297"}, NumberRange{"[3e9]", "3000000000"},
                                           NumberRange{"[1e30]", "1e+30"}),
                         [](const ::testing::TestParamInfo<NumberRange>& info) { return "Case" + std::to_string(info.index); });

TEST(JsonArrayReader, ChecksEachNumberAgainstTheFieldItLandsIn) {
    std::string error;
    // 1e10 is beyond an int but fits a double, and the whole number 3 is accepted for a decimal
    // field too.
    const auto measures = JsonArrayReader::read<Measure>(R"([{"name": "far", "size": 1e10}, {"name": "tiny", "size": 3}])", &error);
    EXPECT_EQ(error, "");
    ASSERT_EQ(measures.size(), 2u);
    EXPECT_EQ(measures[0].size, 1e10);
    EXPECT_EQ(measures[1].size, 3);

    const auto items = JsonArrayReader::read<Item>(R"([{"name": "big", "count": 3000000000, "extra": 5e300}])", &error);
    EXPECT_TRUE(items.empty());
    // The record holds two huge numbers, but the error must name the one in "count", not the one
    // in the unread "extra".
    EXPECT_NE(error.find("the number 3000000000 is beyond the range"), std::string::npos) << error;

    // A key the record does not read is left alone, whatever number it holds.
    EXPECT_EQ(JsonArrayReader::read<Item>(R"([{"name": "a", "count": 1, "extra": 5e300}])", &error).size(), 1u);
    // The same string still held the previous call's message, so a successful read has to clear
    // it.
    EXPECT_EQ(error, "");
}

}  // namespace
}  // namespace tapland::ads_test
