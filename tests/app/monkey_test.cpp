// The monkey's invariants on the game's own boards: the boards that keep the input locked on
// purpose are excused by their registry lines, and by nothing else.
#include <functional>
#include <string>
#include <vector>

#include "app/monkey.hpp"
#include "boards/registry.hpp"
#include "shell/game_controller.hpp"
#include "tests/app/game_fixture.hpp"
#include "tests/support/input_lock.hpp"

namespace tapland {
namespace {

Component* component_named(GameObject& o, const std::string& type) {
    for (const auto& c : o.components())
        if (c->type() && c->type()->name == type) return c.get();
    return nullptr;
}

// The game's registry with the lock hold of one board type taken off its line.
ActivityRegistry without_lock_hold(const std::string& type) {
    std::vector<Activity> lines = game_activities().activities();
    for (Activity& a : lines)
        for (BoardEntry& b : a.boards)
            if (b.type == type) b.lock = {};
    return ActivityRegistry(lines);
}

struct LockCase {
    const char* board;
    int activity;
    // Closes the lock the board's way, then plays on (called every frame with the time since).
    std::function<void(RuntimeControl&, double since_s)> play;
};

struct MonkeyLockRules : GameOnMenu {
    // Plays `c` for `seconds` and gives the first breach of each set of invariants.
    std::pair<std::string, std::string> run(const LockCase& c, double seconds) {
        Invariants with_line(*rt, game_activities());
        const ActivityRegistry without = without_lock_hold(c.board);
        Invariants without_line(*rt, without);
        with_line.check();
        without_line.check();
        rt->call(*rt->root().get<GameController>(), "level_fun", int32_t(c.activity));
        rt->step();
        std::string first_with, first_without;
        const double start = rt->time_s();
        while (rt->time_s() - start < seconds) {
            c.play(*rt, rt->time_s() - start);
            rt->step();
            if (first_with.empty()) first_with = with_line.check();
            if (first_without.empty()) first_without = without_line.check();
        }
        return {first_with, first_without};
    }
};

TEST_F(MonkeyLockRules, ABoardThatHoldsTheLockOnPurposeIsExcusedByItsLineOnly) {
    const LockCase cases[] = {
        // A won swap puzzle keeps the lock closed under its "success" panel.
        {"swap_puzz", 12,
         [](RuntimeControl& rt, double since) {
             if (since > 0) return;
             rt.find("level12/board/success")->set_active(true);
             testing_support::set_lock(rt, false);
         }},
        // A child pressing letters of the alphabet strip every 3 s: each press starts a slide-in
        // and renews the strip's lock.
        {"Scorll_alpha", 1,
         [next = 0.0](RuntimeControl& rt, double since) mutable {
             if (since == 0) {
                 next = 1;  // the class room opens first
                 rt.call(*rt.root().get<GameController>(), "class_room", int32_t(1));
             }
             if (since < next) return;
             next += 3;
             rt.call(*component_named(*rt.find("level1/lev1"), "Scorll_alpha"), "select_images",
                     int32_t(1 + int(since / 3) % 5));
         }},
    };
    for (const LockCase& c : cases) {
        SCOPED_TRACE(c.board);
        ASSERT_TRUE(game_activities().board(c.board));
        const auto [with_line, without_line] = run(c, 24);
        EXPECT_EQ(with_line, "");
        EXPECT_EQ(without_line, "the input lock has been closed for more than 20 s");
        testing_support::set_lock(*rt, true);
        rt->call(*rt->root().get<GameController>(), "back_level");
        rt->step_seconds(1);
    }
}

}  // namespace
}  // namespace tapland
