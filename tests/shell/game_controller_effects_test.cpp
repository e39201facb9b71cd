// The controller's shared effects: the effect objects, the grow-wobble-shrink, the blink back to
// the recorded scale and the canvas shake with its vibration.
#include "tests/shell/scenes/shell_scene.hpp"
#include "platform/core/app_services.hpp"

namespace tapland::shell_test {
namespace {

// Runs the controller's effects and reads their results off the scene: which effect objects are
// shown, an item's scale and tilt, the canvas position, the log and the number of live tweens.
// Each test steps time itself and checks a tween where one of its stages ends, so the step lengths
// must match the stage lengths. Scales and positions are compared within kTol, angles within a
// wider 0.05 degrees.
constexpr float kTol = 1e-3f;

void expect_near(const Vec3& got, const Vec3& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, kTol) << what;
    EXPECT_NEAR(got.y, want.y, kTol) << what;
    EXPECT_NEAR(got.z, want.z, kTol) << what;
}

// Angles come back in [0, 360); -30 reads as 330.
float signed_deg(float a) { return a > 180 ? a - 360 : a; }

TEST_F(ShellScene, EffectOperationsOnlySwitchTheirEffectObjects) {
    global->show_star_burst();
    global->show_go_arrow();
    EXPECT_TRUE(shown("star"));
    EXPECT_TRUE(shown("go"));
    global->hide_star_burst();
    EXPECT_FALSE(shown("star"));
    EXPECT_TRUE(shown("go"));
    global->hide_go_arrow();
    EXPECT_FALSE(shown("go"));
}

TEST_F(ShellScene, ObjShakeEffectGrowsWobblesAndSettlesAtItsRestScale) {
    rt.step();
    GameObject& item = rt.root().add_child("item");
    global->grow_and_wobble(&item);
    // The sequence has five stages of 0.5 s: grow, tilt to 30, tilt to -30, back to 0, shrink.
    // Each step below lands on the end of one.
    ASSERT_TRUE(global->shake_sequence.alive());
    rt.step_seconds(0.5);
    expect_near(item.local_scale(), {0.6f, 0.6f, 0}, "grown at 0.5 s");
    rt.step_seconds(0.5);
    EXPECT_NEAR(signed_deg(item.world_euler().z), 30, 0.05f);
    rt.step_seconds(0.5);
    EXPECT_NEAR(signed_deg(item.world_euler().z), -30, 0.05f);
    rt.step_seconds(0.5);
    EXPECT_NEAR(signed_deg(item.world_euler().z), 0, 0.05f);
    rt.step_seconds(0.5);
    expect_near(item.local_scale(), {0.30027f, 0.30027f, 0.30027f}, "rest scale at 2.5 s");
    EXPECT_FALSE(global->shake_sequence.alive());  // killed when it ended
}

TEST_F(ShellScene, BlinkAniEndsAtTheRecordedScaleNotTheScaleItWasCalledAt) {
    GameObject& item = rt.root().add_child("item");
    item.set_local_scale({1.5f, 1.5f, 1});
    item.add<ItemProperty>();
    rt.step();  // the descriptor records (1.5, 1.5)
    item.set_local_scale({2, 2, 1});  // a board's pulse had grown it
    global->blink(&item);
    // Six frames at 60 a second are 0.1 s. The shrink starts from the current scale, 2 * 0.9 =
    // 1.8; from the recorded 1.5 it would reach 1.35.
    rt.step_frames(6);
    expect_near(item.local_scale(), {1.8f, 1.8f, 1}, "shrunk to 90 % after 0.1 s");
    rt.step_frames(6);
    expect_near(item.local_scale(), {1.5f, 1.5f, 0}, "recorded scale, z 0, after 0.2 s");
    rt.step_seconds(1);
    EXPECT_EQ(rt.tweens().alive_count(), 1u);  // auto-kill off: the finished blink stays alive
    expect_near(item.local_scale(), {1.5f, 1.5f, 0}, "still at rest");
}

TEST_F(ShellScene, BlinkAniOnAnObjectWithoutADescriptorIsOneErrorAndNoTween) {
    GameObject& item = rt.root().add_child("plain");
    global->blink(&item);
    global->blink(nullptr);
    // One error per call: the first for the item without an ItemProperty, the second for null.
    EXPECT_EQ(lines_at(LogLevel::Error), 2);
    EXPECT_EQ(rt.tweens().alive_count(), 0u);
}

TEST_F(ShellScene, ShakeEffectShakesTheCanvasBackToWhereItWasAndVibratesOnce) {
    rt.step();
    int vibrations = 0;
    rt.app().vibrator = [&] { ++vibrations; };
    global->shake_canvas();
    EXPECT_EQ(vibrations, 1);
    EXPECT_EQ(log.count("vibrate"), 1);
    rt.step_seconds(0.1);
    const Vec3 mid = rt.root().local_position();
    EXPECT_GT(mid.length(), 0.0f);
    // The strength is 0.1 on x and on y, so the farthest offset is the diagonal, 0.1 * 1.4142 =
    // 0.1414; the factor 1.415 leaves room for rounding.
    EXPECT_LE(mid.length(), 0.1f * 1.415f);
    EXPECT_EQ(mid.z, 0.0f);
    rt.step_seconds(0.5);
    expect_near(rt.root().local_position(), {0, 0, 0}, "at rest after 0.5 s");
}

}  // namespace
}  // namespace tapland::shell_test
