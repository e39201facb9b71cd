// The dialogs and pickers drawn by the game: the trace of what opens, answers by role or by tap,
// actions on the next frame, picker values and their checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/dialogs.hpp"
#include "platform/core/input.hpp"
#include "platform/core/log.hpp"
#include "platform/core/runtime.hpp"

namespace tapland {
namespace {

// Drives dialogs and pickers through a real Runtime and judges them by three things: the trace
// kept in log, the boxes in the overlay layers, and the ran list that the button actions append
// to. A test opens a dialog, answers it by role through answer() or by pressing and releasing at a
// box's window position, then steps the runtime. Answering and running the action are separate:
// the action waits for a later frame, so the tests check ran only after a further step. The picker
// tests work the same way, with set_picker() or taps on the field buttons, and PickerSet runs one
// body over a table of values.
struct DialogsTest : ::testing::Test {
    DialogsTest() {
        rt.log().add_sink(&log);
        rt.log().set_tracing(true);
        rt.step();
    }
    ComponentRegistry registry;
    // Declared before rt, so it is destroyed after it: the runtime's log is given a pointer to
    // this sink.
    CaptureSink log;
    Runtime rt{registry};
    Dialogs& dialogs = rt.dialogs();
    // Each action appends its role here, so the list shows which actions ran, how often and in
    // what order.
    std::vector<std::string> ran;

    // Passing an empty neutral gives a dialog whose middle button has no label.
    void three_button(std::string neutral = "later") {
        dialogs.show_three_button("Like this game?", "Please rate!", "Rate app", neutral, "No, thanks",
                                  [this] { ran.push_back("accept"); }, [this] { ran.push_back("neutral"); },
                                  [this] { ran.push_back("decline"); });
    }
    // Finds the first box with this id and turns its centre from overlay to window coordinates.
    // The box must be on show at the time of the call. When it is not, the test is marked as
    // failed but carries on with {0, 0}. For a dialog the id is the button's index, from 0.
    Vec2 button_px(int id) {
        for (const OverlayLayer& l : rt.overlays().layers())
            for (const OverlayBox& b : l.boxes)
                if (b.button == id) return Overlays::to_window(rt.camera(), b.centre);
        ADD_FAILURE() << "no button " << id;
        return {0, 0};
    }
    // Press and release go in separate frames, so one tap moves the runtime on by two steps.
    void tap_at(Vec2 px) {
        rt.input().queue_press(px);
        rt.step();
        rt.input().queue_release();
        rt.step();
    }
};

TEST_F(DialogsTest, OpeningTracesKindTextsAndLabelsInButtonOrderWithAnEmptyLabelQuoted) {
    three_button("");
    // No step runs between opening and checking, so the trace has to be written by the show calls
    // themselves. Null actions are accepted here.
    dialogs.show_confirm("Confirm popup", "Sure?", "Yes", "No1", nullptr, nullptr);
    dialogs.show_info("Sorry", "Watch it all", "Ok", nullptr);
    EXPECT_TRUE(log.contains("dialog three-button \"Like this game?\" \"Please rate!\" \"Rate app\" \"\" \"No, thanks\""));
    EXPECT_TRUE(log.contains("dialog confirm \"Confirm popup\" \"Sure?\" \"Yes\" \"No1\""));
    EXPECT_TRUE(log.contains("dialog info \"Sorry\" \"Watch it all\" \"Ok\""));
}

TEST_F(DialogsTest, AnAnswerRunsItsActionOnTheNextFrameAndClosesTheDialog) {
    three_button();
    std::string error;
    ASSERT_TRUE(dialogs.answer("neutral", error)) << error;
    EXPECT_TRUE(ran.empty());
    // The dialog is gone as soon as answer() returns, while its action is still waiting for the
    // next step.
    EXPECT_EQ(dialogs.dialog(), nullptr);
    rt.step();
    EXPECT_EQ(ran, (std::vector<std::string>{"neutral"}));
    EXPECT_TRUE(log.contains("dialog answer neutral"));
}

TEST_F(DialogsTest, AnsweringNamesWhatIsWrong) {
    std::string error;
    EXPECT_FALSE(dialogs.answer("ok", error));
    EXPECT_EQ(error, "no dialog on show to answer");
    three_button();
    EXPECT_FALSE(dialogs.answer("yes", error));
    EXPECT_EQ(error, "the three-button dialog on show has no button \"yes\" (it has accept, neutral, decline)");
    // A refused answer leaves the dialog open, so it can still be answered properly.
    EXPECT_NE(dialogs.dialog(), nullptr);
}

// The buttons drawn for a dialog, by the role of each, with the text on it.
std::vector<std::string> drawn_buttons(Runtime& rt, const Dialog& d) {
    std::vector<std::string> drawn;
    // The role is looked up by the box's id, not by its place among the drawn boxes. With neutral
    // left out, decline must still carry id 2, or it would be listed under the wrong role. Boxes
    // whose id is no index into the dialog's buttons are skipped.
    for (const OverlayLayer& l : rt.overlays().layers())
        for (const OverlayBox& b : l.boxes)
            if (b.button >= 0 && size_t(b.button) < d.buttons.size()) drawn.push_back(d.buttons[size_t(b.button)].role + "=" + b.text);
    return drawn;
}

// A phone leaves an unlabelled button out of its dialog: no blank button is drawn, the others
// keep their places in order, and the driver can still answer the unlabelled one by its role.
TEST_F(DialogsTest, AnUnlabelledButtonIsLeftOutAndEveryDrawnButtonShowsItsLabel) {
    three_button("");
    ASSERT_NE(dialogs.dialog(), nullptr);
    EXPECT_EQ(drawn_buttons(rt, *dialogs.dialog()), (std::vector<std::string>{"accept=Rate app", "decline=No, thanks"}));
    std::string error;
    ASSERT_TRUE(dialogs.answer("neutral", error)) << error;
    rt.step();
    EXPECT_EQ(ran, (std::vector<std::string>{"neutral"}));

    three_button();
    EXPECT_EQ(drawn_buttons(rt, *dialogs.dialog()),
              (std::vector<std::string>{"accept=Rate app", "neutral=later", "decline=No, thanks"}));
}

// A dialog must always have a way out: when every label is empty, every button is drawn.
TEST_F(DialogsTest, ADialogWhoseOnlyButtonIsUnlabelledStillShowsItAndATapAnswersIt) {
    dialogs.show_info("Sorry", "Watch it all", "", [this] { ran.push_back("ok"); });
    ASSERT_NE(dialogs.dialog(), nullptr);
    EXPECT_EQ(drawn_buttons(rt, *dialogs.dialog()), (std::vector<std::string>{"ok="}));
    rt.input().queue_press(button_px(0));
    rt.step();
    // The press lands on the dialog, so the game must not see it as its own.
    EXPECT_FALSE(rt.input().went_down());
    rt.input().queue_release();
    // One frame takes the release, and one more gives the action its turn after the answer.
    rt.step();
    rt.step();
    EXPECT_EQ(ran, (std::vector<std::string>{"ok"}));
}

// A child taps twice on "Rate app": the first tap answers, the second must not press what lies
// under the button in the game (the grown-ups corner's own Rate button, which would ask again).
TEST_F(DialogsTest, ADoubleTapOnAButtonAnswersOnceAndTheGameSeesNeitherTap) {
    three_button();
    // The position is taken while the dialog is open; after the first tap the box is gone and
    // button_px would fail the test.
    const Vec2 accept = button_px(0);
    tap_at(accept);
    rt.input().queue_press(accept);
    rt.step();
    EXPECT_FALSE(rt.input().went_down());
    rt.input().queue_release();
    rt.step();
    EXPECT_EQ(ran, (std::vector<std::string>{"accept"}));

    // The hold on presses after a dialog closes must also end: once kAfterModal_s has passed, a
    // press at the same spot reaches the game.
    rt.step_seconds(Overlays::kAfterModal_s);
    rt.input().queue_press(accept);
    rt.step();
    EXPECT_TRUE(rt.input().went_down());
}

TEST_F(DialogsTest, TheNewestDialogIsAnsweredFirst) {
    three_button();
    dialogs.show_info("Sorry", "Watch it all", "Ok", [this] { ran.push_back("ok"); });
    std::string error;
    // The info dialog is on top and has no accept role, so this is refused. Answering ok uncovers
    // the three-button dialog at once, with no step between, and a single step then runs both
    // actions in the order of the answers.
    EXPECT_FALSE(dialogs.answer("accept", error));
    ASSERT_TRUE(dialogs.answer("ok", error));
    ASSERT_TRUE(dialogs.answer("accept", error));
    rt.step();
    EXPECT_EQ(ran, (std::vector<std::string>{"ok", "accept"}));
}

TEST_F(DialogsTest, ANativePresenterGetsTheDialogBetweenFramesAndItsAnswerRunsAFrameLater) {
    std::vector<std::string> shown;
    dialogs.native = [&](const Dialog& d) {
        shown.push_back(d.title);
        // The presenter answers with a button index: 2 is the third button, decline.
        return 2;
    };
    three_button();
    EXPECT_EQ(dialogs.dialog(), nullptr);  // not drawn by the game
    // Opening the dialog does not call the presenter. The first step shows it and takes the index,
    // and the second runs the action.
    EXPECT_TRUE(shown.empty());
    rt.step();
    EXPECT_EQ(shown, (std::vector<std::string>{"Like this game?"}));
    EXPECT_TRUE(ran.empty());
    rt.step();
    EXPECT_EQ(ran, (std::vector<std::string>{"decline"}));
}

TEST_F(DialogsTest, ANewSceneDropsTheDialogsOfTheOldOne) {
    three_button();
    std::string error;
    dialogs.answer("accept", error);
    // At the reset one action is waiting to run and one dialog is open; both must go, so that
    // nothing from the old scene runs in the new one.
    dialogs.show_info("Sorry", "Watch it all", "Ok", [this] { ran.push_back("ok"); });
    rt.reset_scene();
    rt.step();
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(dialogs.dialog(), nullptr);
}

// --- pickers --------------------------------------------------------------------------------

struct PickerCase {
    PickerKind kind;
    const char* value;
    bool ok;
    const char* shown;  // the value text after the set (unchanged when it was refused)
};
// GoogleTest finds this by argument-dependent lookup and prints the value instead of the raw bytes
// of the case.
void PrintTo(const PickerCase& c, std::ostream* os) { *os << c.value; }

struct PickerSet : DialogsTest, ::testing::WithParamInterface<PickerCase> {};

TEST_P(PickerSet, TakesWellFormedValuesAndRefusesTheRest) {
    const PickerCase c = GetParam();
    std::vector<std::string> changes;
    // Serves as both the change and the close action, so a count of one also shows that setting a
    // value does not close the picker.
    auto record = [&](const LocalTime& t) { changes.push_back(std::to_string(t.year) + "/" + std::to_string(t.hour)); };
    // These starting values, 1992-05-10 and 09:05, are what the refused cases expect to still see.
    if (c.kind == PickerKind::Date) dialogs.show_date_picker(1992, 5, 10, record, record);
    else dialogs.show_time_picker({2024, 1, 2, 9, 5, 33}, record, record);
    std::string error;
    EXPECT_EQ(dialogs.set_picker(c.value, error), c.ok) << error;
    EXPECT_EQ(picker_value_text(*dialogs.picker()), c.shown);
    rt.step();
    EXPECT_EQ(changes.size(), c.ok ? 1u : 0u);
    if (!c.ok) {
        // The message must name the refused value.
        EXPECT_NE(error.find(c.value), std::string::npos) << error;
    }
}

// The refused values cover a 29 February outside a leap year, a month or hour out of range,
// missing leading zeros, and a value meant for the other kind of picker.
INSTANTIATE_TEST_SUITE_P(Values, PickerSet,
                         ::testing::Values(PickerCase{PickerKind::Date, "2020-02-29", true, "2020-02-29"},
                                           PickerCase{PickerKind::Date, "2021-02-29", false, "1992-05-10"},
                                           PickerCase{PickerKind::Date, "1992-13-01", false, "1992-05-10"},
                                           PickerCase{PickerKind::Date, "1992-5-1", false, "1992-05-10"},
                                           PickerCase{PickerKind::Date, "12:30", false, "1992-05-10"},
                                           PickerCase{PickerKind::Time, "23:59", true, "23:59"},
                                           PickerCase{PickerKind::Time, "24:00", false, "09:05"},
                                           PickerCase{PickerKind::Time, "9:05", false, "09:05"},
                                           PickerCase{PickerKind::Time, "1992-05-10", false, "09:05"}));

TEST_F(DialogsTest, TheDatePickerOpensWhereAskedStepsByTapsAndReportsOnClose) {
    std::vector<std::string> seen;
    auto record = [&](const LocalTime& t) { seen.push_back(std::to_string(t.month) + "-" + std::to_string(t.day)); };
    dialogs.show_date_picker(1992, 5, 10, record, [&](const LocalTime& t) { seen.push_back("close " + std::to_string(t.day)); });
    EXPECT_TRUE(log.contains("picker date 1992-05-10"));
    // Field buttons are numbered 100 + 2 * field for "+" and one more for "-", with year 0, month
    // 1 and day 2. So 105 takes the day from 10 to 9, and 102 takes the month from 5 to 6.
    tap_at(button_px(100 + 2 * 2 + 1));  // the day's "-"
    tap_at(button_px(100 + 1 * 2));      // the month's "+"
    tap_at(button_px(200));              // done
    rt.step();
    EXPECT_EQ(seen, (std::vector<std::string>{"5-9", "6-9", "close 9"}));
    EXPECT_EQ(dialogs.picker(), nullptr);
    EXPECT_TRUE(log.contains("picker closed 1992-06-09"));
}

TEST_F(DialogsTest, TheTimePickerDropsTheSecondsAndWrapsAroundMidnight) {
    // Starts zeroed, so the minute of 59 is what proves that the change was reported.
    LocalTime last{};
    dialogs.show_time_picker({2024, 1, 2, 23, 59, 41}, [&](const LocalTime& t) { last = t; }, nullptr);
    EXPECT_TRUE(log.contains("picker time 23:59"));
    tap_at(button_px(100));  // the hour's "+"
    rt.step();
    // The hour goes from 23 to 0 on its own, the minute stays, and the 41 seconds passed in come
    // back as 0.
    EXPECT_EQ(last.hour, 0);
    EXPECT_EQ(last.minute, 59);
    EXPECT_EQ(last.second, 0);
}

}  // namespace
}  // namespace tapland
