// The hold button: a completed hold fires its actions once; an early release shows the hint
// panel for 1.5 s, also a tap so quick that no frame passed while it was held.
#include "shell/hold_button.hpp"
#include "tests/shell/scenes/shell_scene.hpp"

namespace tapland::shell_test {
namespace {

struct HeldButton : ShellScene {
    HoldButton* button = nullptr;
    Image* fill = nullptr;

    HeldButton() {
        GameObject& o = rt.root().add_child("exit_hold");
        o.add<Image>();
        fill = &o.add_child("fill").add<Image>();
        button = &o.add<HoldButton>();
        button->hold_s = 2.0f;
        button->fill_image = fill;
        button->hint_panel = &rt.root().add_child("hint", false);
        // What the exit control's content asks for: a sound stands for any action here.
        button->on_completed = {Action{&rt.root(), "Global", "Play_Sound", std::string("back1")}};
        rt.step();
        log.lines.clear();
    }
    int fired() const { return log.count("sound play back1"); }
};

struct Hold {
    const char* name;
    int held_frames;      // frames between press and release
    bool with_actions;
    int fired;
    bool hint;            // the hint panel is shown right after the release
};
void PrintTo(const Hold& h, std::ostream* os) { *os << h.name; }

struct HoldCase : HeldButton, ::testing::WithParamInterface<Hold> {};

TEST_P(HoldCase, FiresOnlyAfterACompletedHoldAndHintsOnlyAfterAnEarlyRelease) {
    const Hold h = GetParam();
    if (!h.with_actions) button->on_completed.clear();
    button->on_pointer_down();
    rt.step_frames(h.held_frames);
    button->on_pointer_up();
    EXPECT_EQ(fired(), h.fired);
    EXPECT_EQ(shown("hint"), h.hint);
    EXPECT_FALSE(button->held);
    EXPECT_EQ(button->held_s, 0.0f);
    EXPECT_EQ(fill->fill_amount, 0.0f);
    EXPECT_EQ(lines_at(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Holds, HoldCase,
    ::testing::Values(Hold{"ReleasedBeforeAnyFrame", 0, true, 0, true},
                      Hold{"ReleasedEarly", 30, true, 0, true},
                      Hold{"ReleasedOneFrameShort", 118, true, 0, true},
                      Hold{"HeldToTheEnd", 125, true, 1, false},
                      Hold{"HeldLongPastTheEnd", 300, true, 1, false},
                      Hold{"HeldToTheEndWithNoActions", 125, false, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeldButton, TheFillShowsTheProgressWhileHeld) {
    button->on_pointer_down();
    rt.step_frames(60);
    EXPECT_NEAR(fill->fill_amount, 0.5f, 1e-4f);
    EXPECT_TRUE(button->held);
}

TEST_F(HeldButton, TheHintPanelHidesAgainAfterOneAndAHalfSeconds) {
    button->on_pointer_down();
    rt.step_frames(30);
    button->on_pointer_up();
    rt.step_seconds(1.45);
    EXPECT_TRUE(shown("hint"));
    rt.step_seconds(0.05);
    EXPECT_FALSE(shown("hint"));
}

TEST_F(HeldButton, AHoldTimeNotAboveZeroIsReportedAndNeverDividesByZero) {
    GameObject& o = rt.root().add_child("broken");
    auto& b = o.add<HoldButton>();
    b.hold_s = 0;
    b.fill_image = &o.add<Image>();
    rt.step();
    EXPECT_EQ(lines_at(LogLevel::Error), 1);
    b.on_pointer_down();
    rt.step();
    EXPECT_EQ(b.fill_image->fill_amount, 0.0f);
    EXPECT_FALSE(b.held);
}

TEST_F(HeldButton, AHoldCutShortByTheButtonGoingAwayNeverFiresLater) {
    button->on_pointer_down();
    rt.step_frames(60);
    button->object().set_active(false);  // its release never comes
    button->object().set_active(true);
    rt.step_frames(200);
    EXPECT_EQ(fired(), 0);
    EXPECT_FALSE(button->held);
    EXPECT_EQ(fill->fill_amount, 0.0f);
}

}  // namespace
}  // namespace tapland::shell_test
