// The tap reactions board: the three reactions drawn by a seeded generator, the 0.6 s lock, the
// sorting orders, the star burst and the size every reaction returns to.
#include <cmath>
#include <set>

#include "boards/learn/tap_reactions.hpp"
#include "tests/boards/scenes/learn_scene.hpp"
#include "tests/support/input_lock.hpp"

using tapland::testing_support::lock_open;
using tapland::testing_support::set_lock;

namespace tapland::learn_test {
namespace {

constexpr int kBaseOrder = 10;

// The pictures rest at a scale of 100 under a board scaled by 1/100, as in the game's content.
struct TapReactions : LearnScene {
    GameObject* container = nullptr;
    GameObject* board_object = nullptr;
    TapReactionsBoard* board = nullptr;

    void build(int pictures, float first_scale = 100) {
        container = &level("level10");
        board_object = &container->add_child("board");
        board_object->set_local_scale({0.01f, 0.01f, 0.01f});
        for (int k = 1; k <= pictures; ++k) {
            const float s = k == 1 ? first_scale : 100.0f;
            GameObject& p = picture(*board_object, "b" + std::to_string(k), -500.0f + 120.0f * float(k - 1), 0, {s, s, s});
            p.add<Collider>();
            ItemProperty& d = p.add<ItemProperty>();
            d.sound_name = k % 2 ? "moo" : "pop";
            d.sort_order = kBaseOrder + k;
            p.get<SpriteRenderer>()->sorting_order = d.sort_order;
        }
        board = &board_object->add<TapReactionsBoard>();
        board->picture_count = pictures;
        container->set_active(true);
        rt.step();
        forget_log();
    }
    GameObject& pic(int k) { return at("level10/board/b" + std::to_string(k)); }
    int order(int k) { return pic(k).get<SpriteRenderer>()->sorting_order; }
    // The reaction line of the last tap ("1", "2", "3"), or "" when it wrote none.
    std::string reaction_line() {
        std::string r;
        for (const std::string& l : info_lines())
            if (l == "1" || l == "2" || l == "3") r = l;
        return r;
    }
};

// Angle a in [0, 360) as seen from `want`, in (-180, 180].
float angle_off(float a, float want) {
    float d = std::fmod(a - want + 540.0f, 360.0f) - 180.0f;
    return d;
}

enum class Shape { Wobble, Turn, Bounce };

// Watches one reaction from its press frame to its end and names its shape; fails the test on
// anything that matches none. `rest` is the size the reaction returns to.
Shape watch_reaction(TapReactions& s, GameObject& p, float rest) {
    // Frame n after the press frame is n / 60 s into the reaction (the press frame counts one).
    int done = 1;
    auto to = [&](int frames_in) {
        s.rt.step_frames(frames_in - done);
        done = frames_in;
    };
    to(18);  // 0.3 s
    const float scale_03 = p.local_scale().x;
    to(30);  // 0.5 s
    const float z_05 = p.world_euler().z;
    to(36);  // 0.6 s
    const float scale_06 = p.local_scale().x, z_06 = p.world_euler().z;
    to(54);  // 0.9 s
    const float z_09 = p.world_euler().z;
    const float scale_09 = p.local_scale().x;
    to(60);  // 1.0 s
    const float z_10 = p.world_euler().z;
    to(92);  // past the end of every reaction
    EXPECT_NEAR(angle_off(p.world_euler().z, 0), 0, 0.01f);

    if (std::fabs(scale_03 - 120) < 0.01f && std::fabs(angle_off(z_06, 30)) < 0.01f) {
        EXPECT_NEAR(angle_off(z_09, -30), 0, 0.01f);
        s.rt.step_frames(90 - done);  // 1.5 s
        EXPECT_NEAR(p.local_scale().x, rest, 0.01f);
        return Shape::Wobble;
    }
    if (std::fabs(scale_03 - 120) < 0.01f) {
        EXPECT_NEAR(scale_06, 92, 0.1f);
        EXPECT_NEAR(angle_off(z_06, 0), 0, 0.01f) << "a bounce does not turn";
        // The settle runs from 0.61 s (right after the squash) for 0.3 s, out-quad: at 0.9 s it is
        // at f = 1 - (1 - 0.29 / 0.3)^2 of the way back.
        const float t = 0.29f / 0.3f;
        EXPECT_NEAR(scale_09, 92 + (rest - 92) * (1 - (1 - t) * (1 - t)), 0.002f);
        EXPECT_NEAR(p.local_scale().x, rest, 0.01f);
        return Shape::Bounce;
    }
    EXPECT_NEAR(std::fabs(angle_off(z_05, 180)), 0, 0.01f) << "neither wobble nor bounce: a half turn";
    EXPECT_NEAR(angle_off(z_10, 0), 0, 0.01f);
    EXPECT_NEAR(p.local_scale().x, rest, 0.01f) << "a half turn keeps the size";
    return Shape::Turn;
}

TEST_F(TapReactions, WithNinePicturesTheDrawChoosesWobbleHalfTurnOrBounceAndSaysWhich) {
    build(9);
    std::set<std::string> seen;
    for (int n = 0; n < 30 && seen.size() < 3; ++n) {
        GameObject& p = pic(1 + n % 9);
        forget_log();
        press(p);
        const std::string line = reaction_line();
        const Shape shape = watch_reaction(*this, p, 100);
        const char* want = shape == Shape::Wobble ? "1" : shape == Shape::Turn ? "2" : "3";
        EXPECT_EQ(line, want) << "tap " << n;
        seen.insert(line);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"1", "2", "3"}));
}

TEST_F(TapReactions, WithTenPicturesTheSecondDrawIsASilentWobble) {
    build(10);
    int silent = 0;
    for (int n = 0; n < 20; ++n) {
        GameObject& p = pic(1 + n % 10);
        forget_log();
        press(p);
        const std::string line = reaction_line();
        const Shape shape = watch_reaction(*this, p, 100);
        EXPECT_NE(shape, Shape::Turn);
        if (line.empty()) {
            ++silent;
            EXPECT_EQ(shape, Shape::Wobble);
        } else {
            EXPECT_EQ(line, shape == Shape::Wobble ? "1" : "3");
        }
    }
    EXPECT_GT(silent, 0);
}

TEST_F(TapReactions, TheSameSeedDrawsTheSameReactions) {
    build(9);
    auto draws = [](TapReactions& s) {
        std::string out;
        for (int n = 0; n < 8; ++n) {
            s.forget_log();
            s.press(s.pic(2));
            out += s.reaction_line();
            s.rt.step_seconds(1.6);
        }
        return out;
    };
    const std::string first = draws(*this);
    struct SecondGame : TapReactions {
        void TestBody() override {}
    } again;  // a second game with the same seed
    again.build(9);
    EXPECT_EQ(draws(again), first);
}

TEST_F(TapReactions, TheLockAndTheRaisedOrderLastSixTenthsThenThePictureStaysFourAbove) {
    build(10);
    press(pic(3));
    EXPECT_EQ(take_sounds(), std::vector<std::string>{"moo"});
    EXPECT_EQ(info_lines().front(), "b3");
    EXPECT_FALSE(lock_open(rt));
    EXPECT_EQ(order(3), kBaseOrder + 3 + 51);
    EXPECT_TRUE(star->active_self());
    EXPECT_NEAR(star->world_position().x, pic(3).world_position().x, 1e-4f);
    EXPECT_NEAR(star->world_position().y, pic(3).world_position().y, 1e-4f);

    rt.step_frames(30);  // 0.5 s: a second tap does nothing
    forget_log();
    press(pic(4));
    EXPECT_TRUE(take_sounds().empty());
    EXPECT_EQ(order(4), kBaseOrder + 4);

    rt.step_frames(6);  // 0.6 s
    EXPECT_TRUE(lock_open(rt));
    EXPECT_FALSE(star->active_self());
    EXPECT_EQ(order(3), kBaseOrder + 3 + 4);

    // A tap after the lock is taken while the last reaction still runs, which goes on.
    const TweenHandle last7 = board->wobble_or_turn, last8 = board->last_bounce;
    press(pic(4));
    EXPECT_EQ(take_sounds(), std::vector<std::string>{"pop"});
    EXPECT_EQ(order(4), kBaseOrder + 4 + 51);
    EXPECT_TRUE(last7.alive() || last8.alive());
    rt.step_seconds(2);
    EXPECT_EQ(order(3), kBaseOrder + 3 + 4) << "not lowered further";
    EXPECT_EQ(order(4), kBaseOrder + 4 + 4);
}

TEST_F(TapReactions, APictureOfAnotherSizeEndsAtTheLastPicturesSize) {
    build(10, 80);
    EXPECT_EQ(board->rest_scale, (Vec3{100, 100, 100}));
    press(pic(1));
    rt.step_seconds(1.6);
    expect_scale(pic(1), {100, 100, 100});
}

TEST_F(TapReactions, LeavingResetsNothingAndEnteringReadsTheRestingSizeAgain) {
    build(10);
    const Vec3 rest = pic(10).local_scale();
    press(pic(2));
    rt.step_seconds(0.7);
    container->set_active(false);
    EXPECT_EQ(order(2), kBaseOrder + 2 + 4);
    // The last picture still grown by its reaction while the board is away: entering reads the
    // size it rests at, or every later reaction would end grown.
    pic(10).set_local_scale({120, 120, 120});
    set_lock(rt, false);
    container->set_active(true);
    EXPECT_TRUE(lock_open(rt));
    EXPECT_EQ(board->rest_scale, rest);
}

TEST_F(TapReactions, ATapLetThroughBeforeTheLockReopenedLeavesNoPictureRaised) {
    build(10);
    press(pic(2));
    set_lock(rt, true);  // the content opens the lock outright
    press(pic(3));
    rt.step_seconds(1.0);
    EXPECT_EQ(order(2), kBaseOrder + 2 + 4);
    EXPECT_EQ(order(3), kBaseOrder + 3 + 4);
}

// The reopening after a reaction gives up this board's own hold only: a lock closed since (the
// board was left, which lets every hold go, and the next board closed the lock for its own
// answer) stays closed until that board reopens it.
TEST_F(TapReactions, ItsLateReopeningLeavesALockClosedSinceClosed) {
    build(10);
    press(pic(2));
    set_lock(rt, true);
    set_lock(rt, false);
    rt.step_seconds(0.7);
    EXPECT_FALSE(lock_open(rt)) << "the newer lock is not cut short";
    EXPECT_EQ(order(2), kBaseOrder + 2 + 4) << "the picture is lowered all the same";

    set_lock(rt, true);
    forget_log();
    press(pic(3));
    EXPECT_EQ(take_sounds(), std::vector<std::string>{"moo"});
    EXPECT_FALSE(lock_open(rt));
    rt.step_seconds(0.6);
    EXPECT_TRUE(lock_open(rt)) << "its own hold goes at its time";
}

TEST_F(TapReactions, ATapOnAColliderWithoutADescriptorIsIgnored) {
    build(10);
    GameObject& frame = picture(*board_object, "frame", 400, 300);
    frame.add<Collider>();
    press(frame);
    EXPECT_TRUE(take_sounds().empty());
    EXPECT_TRUE(lock_open(rt));
    EXPECT_FALSE(star->active_self());
    EXPECT_EQ(board->shared().last_tapped, nullptr);
}

}  // namespace
}  // namespace tapland::learn_test
