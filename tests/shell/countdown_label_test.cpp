// The countdown label: the "MM:SS:mmm" text and the restart at every activation.
#include "shell/countdown_label.hpp"
#include "tests/shell/scenes/shell_scene.hpp"

namespace tapland::shell_test {
namespace {

// Checks the countdown's text on its own and then on a running label. The format cases call a
// static function with a time and compare the whole string, so they need no scene. The scene cases
// begin with a hidden label object; activating it starts the clock at 5 s, and the text then
// follows the frames the test steps.
struct Shown {
    float t;
    const char* text;
};
struct CountdownText : ::testing::TestWithParam<Shown> {};

TEST_P(CountdownText, ReadsAsMinutesSecondsAndRoundedMilliseconds) {
    EXPECT_EQ(CountdownLabel::format(GetParam().t), GetParam().text) << GetParam().t;
}

INSTANTIATE_TEST_SUITE_P(Times, CountdownText,
                         ::testing::Values(Shown{4.25f, "00:04:250"}, Shown{5.0f, "00:05:000"},
                                           Shown{0.0f, "00:00:000"}, Shown{-0.01f, "00:00:000"},
                                           Shown{0.9997f, "00:01:000"},  // a fraction just under a second carries
                                           Shown{2.9996f, "00:03:000"}, Shown{59.9998f, "01:00:000"},
                                           Shown{1.9994f, "00:01:999"},
                                           Shown{0.0004f, "00:00:000"}, Shown{0.0005f, "00:00:001"},
                                           Shown{65.5f, "01:05:500"}, Shown{600.125f, "10:00:125"}));

struct CountdownScene : ShellRuntime {
    CountdownLabel* clock = nullptr;
    Text* label = nullptr;
    CountdownScene() {
        // Added inactive, so the step at the end of this constructor counts nothing down and each
        // test decides when the five seconds begin.
        GameObject& o = rt.root().add_child("Time_Text", false);
        label = &o.add<Text>();
        clock = &o.add<CountdownLabel>();
        clock->label = label;
        rt.step();
    }
};

TEST_F(CountdownScene, CountsDownFromFiveSecondsToZero) {
    clock->object().set_active(true);
    // 45 frames at 60 a second take 0.75 s off the 5 s, which leaves 4.25 s.
    rt.step_frames(45);
    EXPECT_EQ(label->text, "00:04:250");
    rt.step_seconds(5);
    EXPECT_EQ(label->text, "00:00:000");
    EXPECT_EQ(clock->remaining_s, 0.0f);
}

TEST_F(CountdownScene, RestartsAtFiveSecondsAtEveryActivation) {
    clock->object().set_active(true);
    rt.step_seconds(3);
    clock->object().set_active(false);
    clock->object().set_active(true);
    EXPECT_EQ(clock->remaining_s, 5.0f);
    // One frame is 1/60 s: 5 - 0.0167 = 4.9833 s, shown as 983 ms.
    rt.step_frames(1);
    EXPECT_EQ(label->text, "00:04:983");
}

TEST_F(CountdownScene, TimedisplayIsReachableByNameAndWritesTheLabel) {
    clock->object().set_active(true);
    ASSERT_TRUE(rt.call(*clock, "timedisplay", OpArg{65.5f}));
    EXPECT_EQ(label->text, "01:05:500");
}

}  // namespace
}  // namespace tapland::shell_test
