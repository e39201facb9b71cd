// The click effect, the panel opener, the numbers at start and the scene loader.
#include "shell/counting_log.hpp"
#include "shell/panel_opener.hpp"
#include "shell/press_marker.hpp"
#include "shell/scene_loader.hpp"
#include "tests/shell/scenes/shell_scene.hpp"
#include "tests/support/input_lock.hpp"
#include "platform/core/app_services.hpp"
#include "platform/core/input.hpp"

using tapland::testing_support::lock_open;
using tapland::testing_support::set_lock;

namespace tapland::shell_test {
namespace {

// Runs the small shell components one at a time on a bare runtime and checks what they leave
// behind. Input is queued first and takes effect at the next step, after which the tests read the
// effect object, the log or the pending scene.
struct PressMarkerScene : ShellRuntime {
    GameObject* effect = nullptr;
    PressMarkerScene() {
        effect = &rt.root().add_child("click");
        // The marker sits on the root, not on the effect, so hiding the effect does not deactivate
        // the marker's own object.
        rt.root().add<PressMarker>().effect = effect;
        // The effect is created active; this first frame lets the marker hide it before a test
        // begins.
        rt.step();
    }
};

TEST_F(PressMarkerScene, StartsHiddenAndShowsAtThePressUntilTheRelease) {
    EXPECT_FALSE(effect->active_self());
    const Vec2 press{960, 180};
    rt.input().queue_press(press);
    rt.step();
    EXPECT_TRUE(effect->active_self());
    // The expected place is the press converted by the camera, with z held at 0.
    const Vec3 want = rt.camera().screen_to_world(press);
    EXPECT_NEAR(effect->world_position().x, want.x, 1e-4f);
    EXPECT_NEAR(effect->world_position().y, want.y, 1e-4f);
    EXPECT_EQ(effect->world_position().z, 0.0f);
    auto* c = rt.root().get<PressMarker>();
    EXPECT_EQ(c->press_position, (Vec2{want.x, want.y}));

    rt.input().queue_move({100, 100});
    rt.step();
    EXPECT_TRUE(effect->active_self());
    EXPECT_NEAR(effect->world_position().x, want.x, 1e-4f);  // stays where it appeared

    rt.input().queue_release();
    rt.step();
    EXPECT_FALSE(effect->active_self());
}

// Both events are handled in one step: the effect ends hidden, yet press_position still records
// the press.
TEST_F(PressMarkerScene, APressAndReleaseInOneFrameLeavesNothingShown) {
    set_lock(rt, false);  // the effect ignores the lock
    const Vec2 press{700, 300};
    rt.input().queue_press(press);
    rt.input().queue_release();
    rt.step();
    EXPECT_FALSE(effect->active_self());
    const Vec3 want = rt.camera().screen_to_world(press);
    EXPECT_EQ(rt.root().get<PressMarker>()->press_position, (Vec2{want.x, want.y}));
}

// With no panel set, opening must neither fail nor log.
TEST_F(ShellRuntime, PanelOpenerOpensItsPanelAndDoesNothingWithoutOne) {
    GameObject& credits = rt.root().add_child("credits", false);
    auto& p = rt.root().add<PanelOpener>();
    p.open_panel();
    EXPECT_EQ(log.lines.size(), 0u);
    p.panel = &credits;
    p.open_panel();
    EXPECT_TRUE(credits.active_self());
}

TEST_F(ShellRuntime, CountingLogLogsItsNumbersLastFirst) {
    rt.root().add<CountingLog>();
    rt.step();
    // One frame logs all seven numbers, with 0 after 6.
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "0"}));
}

TEST_F(ShellRuntime, SceneLoaderLoadsTheNextOrTheFirstScene) {
    auto& m = rt.root().add<SceneLoader>();
    rt.app().set_scene_count(3);
    // Scene 1 of 3 is active, so the next is index 2, the last one.
    rt.app().set_active_scene(1);
    m.load_next_scene();
    EXPECT_EQ(rt.app().take_pending_scene(), 2);
    m.load_start_scene();
    EXPECT_EQ(rt.app().take_pending_scene(), 0);
}

TEST_F(ShellRuntime, SceneLoaderStaysWhenThereIsNoNextScene) {
    auto& m = rt.root().add<SceneLoader>();
    m.load_next_scene();  // one scene only
    // -1 means no scene is pending; the refused load logs one error instead.
    EXPECT_EQ(rt.app().take_pending_scene(), -1);
    EXPECT_EQ(lines_at(LogLevel::Error), 1);
}

}  // namespace
}  // namespace tapland::shell_test
