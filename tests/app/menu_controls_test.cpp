// The grown-up controls of the menu on the game's own content: the hints of the hold buttons
// stay on screen whatever its shape, and one panel is open at a time.
#include <gtest/gtest.h>

#include "platform/core/input.hpp"
#include "platform/core/ui.hpp"
#include "platform/core/ui_rect.hpp"
#include "shell/grownups_gate.hpp"
#include "tests/app/game_fixture.hpp"

namespace tapland {
namespace {

struct Screen {
    const char* name;
    int width_px, height_px;
};
void PrintTo(const Screen& s, std::ostream* os) { *os << s.name; }

struct HoldHint : GameOnMenu, ::testing::WithParamInterface<Screen> {};

TEST_P(HoldHint, ShowsWhollyOnScreenWithItsTextInsideItsBox) {
    const Screen s = GetParam();
    rt->camera().set_viewport(s.width_px, s.height_px);
    for (const char* path : {"Exit/Exit_game/Hint", "Exit/GrownUps/Hint"}) {
        GameObject* hint = rt->find(path);
        ASSERT_TRUE(hint) << path;
        const auto* box = hint->get<Image>();
        const auto* text = hint->child("Text") ? hint->child("Text")->get<Text>() : nullptr;
        ASSERT_TRUE(box && text) << path;
        for (Vec2 corner : world_corners(*hint, box->size)) {
            const Vec2 px = rt->camera().world_to_screen({corner.x, corner.y, 0});
            EXPECT_TRUE(px.x >= 0 && px.y >= 0 && px.x <= float(s.width_px) && px.y <= float(s.height_px))
                << path << " has a corner at " << px.x << ", " << px.y;
        }
        EXPECT_LE(text->size.x, box->size.x) << path;
        EXPECT_LE(text->size.y, box->size.y) << path;
    }
}

INSTANTIATE_TEST_SUITE_P(Aspects, HoldHint,
                         ::testing::Values(Screen{"FourByThree", 1024, 768}, Screen{"SixteenByNine", 1280, 720},
                                           Screen{"TwentyByNine", 1600, 720}),
                         [](const auto& info) { return std::string(info.param.name); });

// The newest panel is on top and takes every tap: holding the control of the other panel beneath
// it the whole hold time opens nothing.
struct OnePanel : GameOnMenu {
    void hold(const char* path) {
        GameObject* control = rt->find(path);
        ASSERT_TRUE(control) << path;
        rt->input().queue_press(rt->camera().world_to_screen(control->world_position()));
        rt->step_seconds(2.5);
        rt->input().queue_release();
        rt->step_seconds(1.0);  // the exit panel opens 0.5 s after its hold
    }
    bool shown(const char* path) { return rt->find(path) && rt->find(path)->active_in_hierarchy(); }
    // The grown-up reads the gate's question and taps its answer.
    void answer_gate() {
        auto* gate = rt->find("GrownUpsGate")->get<GrownupsGate>();
        ASSERT_TRUE(gate && gate->right_answer());
        rt->step_seconds(1.1);
        rt->input().queue_press(rt->camera().world_to_screen(gate->right_answer()->world_position()));
        rt->step();
        rt->input().queue_release();
        rt->step();
    }
};

TEST_F(OnePanel, TheExitControlIsOutOfReachUnderTheGrownUpsCorner) {
    hold("Exit/GrownUps");
    answer_gate();
    ASSERT_TRUE(shown("GrownUpsCorner/Credits"));
    hold("Exit/Exit_game");
    EXPECT_FALSE(shown("exitpanel"));
    EXPECT_TRUE(shown("GrownUpsCorner/Credits"));
}

TEST_F(OnePanel, TheGrownUpsCornerIsOutOfReachUnderTheExitPanel) {
    hold("Exit/Exit_game");
    ASSERT_TRUE(shown("exitpanel"));
    hold("Exit/GrownUps");
    EXPECT_FALSE(shown("GrownUpsGate/Ask"));
    EXPECT_FALSE(shown("GrownUpsCorner/Credits"));
}

}  // namespace
}  // namespace tapland
