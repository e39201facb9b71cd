// The way out on the game's own content: from every board, whatever it is doing (a deal, a
// slide-in, an answer, a win), a tap on its back control leaves within a second of the press,
// and what the board showed or still had to do stays behind with it.
#include <string>
#include <vector>

#include "platform/core/input.hpp"
#include "platform/core/ui.hpp"
#include "shell/game_controller.hpp"
#include "tests/app/game_fixture.hpp"
#include "tests/support/input_lock.hpp"

using tapland::testing_support::lock_open;
using tapland::testing_support::set_lock;

namespace tapland {
namespace {

constexpr double kWayOut_s = 1.0;  // back's own 0.3 s included

// The shared markers a board may show; none of them stays over the screen left to.
constexpr const char* kMarkers[] = {"go_effect", "star_effect", "correct_click", "Success_effect", "circle_effect"};

struct WayOut : GameOnMenu {
    GameController& global() { return *rt->root().get<GameController>(); }
    bool shown(const std::string& path) {
        GameObject* o = rt->find(path);
        return o && o->active_in_hierarchy();
    }

    void tap(const std::string& path) {
        GameObject* o = rt->find(path);
        ASSERT_TRUE(o) << path;
        rt->input().queue_press(rt->camera().world_to_screen(o->world_position()));
        rt->step();
        rt->input().queue_release();
        rt->step();
    }

    // Taps the back control `control` and steps until `left` holds; the seconds from the press
    // (the frame of the tap) until then, or a large number if it never held within 3 s.
    template <class Left>
    double seconds_to_leave(const std::string& control, Left left) {
        EXPECT_TRUE(shown(control)) << control << " is not on screen";
        const double pressed = rt->time_s();
        tap(control);
        while (!left() && rt->time_s() - pressed < 3.0) rt->step();
        return left() ? rt->time_s() - pressed : 99.0;
    }

    bool on_menu(int activity) { return shown("Category1") && !shown("level" + std::to_string(activity)); }

    // On the menu after leaving: the lock open, no marker left, no stale step of the board left
    // acting later, and no closed object keeping a live component.
    void expect_nothing_left(const std::string& where) {
        EXPECT_TRUE(lock_open(*rt)) << where;
        rt->step_seconds(4.0);  // the board's steps still due would have come by now
        EXPECT_TRUE(shown("Category1")) << where;
        for (const char* m : kMarkers) EXPECT_FALSE(shown(m)) << m << " stays after leaving " << where;
        EXPECT_EQ(rt->activation_fault(), "") << where;
    }

    std::vector<int> activities() {
        std::vector<int> all;
        for (int n = 1; rt->find("level" + std::to_string(n)); ++n) all.push_back(n);
        return all;
    }
};

struct BackAfter : WayOut, ::testing::WithParamInterface<double> {};

TEST_P(BackAfter, LeavesEveryActivityWithinASecond) {
    const double after_s = GetParam();
    const std::vector<int> all = activities();
    ASSERT_GE(all.size(), 10u);
    for (int n : all) {
        const std::string where = "activity " + std::to_string(n) + ", back " + std::to_string(after_s) + " s after entry";
        tap("Category1/m" + std::to_string(n));
        ASSERT_TRUE(shown("level" + std::to_string(n))) << where;
        rt->step_seconds(after_s);
        EXPECT_LE(seconds_to_leave("back", [&] { return on_menu(n); }), kWayOut_s) << where;
        expect_nothing_left(where);
        if (HasFailure()) return;
    }
}

// The class rooms of activity 1 and the jigsaw boards of activity 6 have their own back control,
// which leads to their list; the activity's back from there leads to the menu.
struct Inner {
    int activity;
    const char* open;     // the plate that opens the board
    const char* board;    // the board opened
    const char* control;  // its back control
};

TEST_P(BackAfter, LeavesEveryClassRoomAndJigsawBoardWithinASecond) {
    const double after_s = GetParam();
    const std::vector<Inner> inner{
        {1, "level1/Scroll_View1/room1", "level1/lev1", "Back_Room"},
        {1, "level1/Scroll_View1/room2", "level1/lev2", "Back_Room"},
        {1, "level1/Scroll_View1/room3", "level1/lev3", "Back_Room"},
        {1, "level1/Scroll_View1/room4", "level1/lev4", "Back_Room"},
        {6, "level6/jigsaw/puzzle1", "level6/match_puz1", "jigsaw_Back"},
        {6, "level6/jigsaw/puzzle2", "level6/match_puz2", "jigsaw_Back"},
    };
    for (const Inner& b : inner) {
        const std::string where = std::string(b.board) + ", back " + std::to_string(after_s) + " s after entry";
        tap("Category1/m" + std::to_string(b.activity));
        tap(b.open);
        ASSERT_TRUE(shown(b.board)) << where;
        rt->step_seconds(after_s);
        EXPECT_LE(seconds_to_leave(b.control, [&] { return !shown(b.board) && shown("back"); }), kWayOut_s) << where;
        rt->step_seconds(0.5);  // "back" shows where the finger was: it takes a press a moment later
        EXPECT_LE(seconds_to_leave("back", [&] { return on_menu(b.activity); }), kWayOut_s) << where;
        expect_nothing_left(where);
        if (HasFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Moments, BackAfter, ::testing::Values(0.5, 1.0, 5.0, 15.0),
                         [](const auto& info) { return "At" + std::to_string(int(info.param * 10)) + "Tenths"; });

// Right after the answers that hold the lock longest: the memory cards' right card (the next deal
// follows 3 s later) and the swap puzzle's win (held until the green tick is tapped).
TEST_F(WayOut, LeavesRightAfterAMemoryMatch) {
    tap("Category1/m14");
    rt->step_seconds(15.0);  // the deal is over: the target has grown and the lock is open
    ASSERT_TRUE(lock_open(*rt));
    tap("level14/board/b2");  // the right card
    ASSERT_TRUE(shown("correct_click"));
    ASSERT_FALSE(lock_open(*rt));
    EXPECT_LE(seconds_to_leave("back", [&] { return on_menu(14); }), kWayOut_s);
    expect_nothing_left("the memory cards after a match");

    // The next visit deals afresh: the left visit's next deal does not come on top of it.
    tap("Category1/m14");
    rt->step_seconds(14.0);
    EXPECT_FALSE(lock_open(*rt)) << "the face-up phase of the new deal takes no taps";
}

TEST_F(WayOut, LeavesRightAfterASwapWin) {
    tap("Category1/m12");
    rt->step_seconds(0.5);
    for (auto [a, b] : std::vector<std::pair<int, int>>{{1, 4}, {1, 7}, {5, 8}, {2, 8}}) {
        tap("level12/board/b" + std::to_string(a));
        tap("level12/board/b" + std::to_string(b));
        rt->step_seconds(0.5);
    }
    ASSERT_TRUE(shown("level12/board/success")) << "the swaps did not win";
    ASSERT_FALSE(lock_open(*rt));
    EXPECT_LE(seconds_to_leave("back", [&] { return on_menu(12); }), kWayOut_s);
    expect_nothing_left("the swap puzzle after a win");
}

}  // namespace
}  // namespace tapland
