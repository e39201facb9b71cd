// The effects and lookups the boards share: the steps of a visit, the grow-tilt-settle, the canvas
// shake's strength in a board's own units, the lookups that report what they miss and an item's
// number read from its name.
#include "shell/effects.hpp"

#include "tests/shell/scenes/shell_scene.hpp"


namespace tapland::shell_test {
namespace {

constexpr float kTol = 1e-3f;

void expect_near(const Vec3& got, const Vec3& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, kTol) << what;
    EXPECT_NEAR(got.y, want.y, kTol) << what;
    EXPECT_NEAR(got.z, want.z, kTol) << what;
}

float signed_deg(float a) { return a > 180 ? a - 360 : a; }

// A board of no particular kind: what the lookups report is named after it.
struct Board : Component {};

// --- steps of a visit -----------------------------------------------------------------------

// A step asked for during a visit runs at its time if the board is still open, and never once
// the board has been left, not even on the next visit; by name and typed alike.
TEST_F(ShellScene, AStepOfAVisitRunsInThatVisitOnly) {
    struct Counter : Component {
        int steps = 0;
        void step(int32_t n) { steps += n; }
    };
    GameObject& level = at("level4");
    level.set_active(true);
    auto& board = level.add<Counter>();
    rt.step();
    invoke_in_visit(board, &Counter::step, 0.5, int32_t{1});
    rt.step_seconds(0.45);
    EXPECT_EQ(board.steps, 0) << "ran before its time";
    rt.step_seconds(0.1);
    EXPECT_EQ(board.steps, 1);
    invoke_in_visit(board, &Counter::step, 0.5, int32_t{10});
    level.set_active(false);
    level.set_active(true);  // the next visit starts before the first one's step was due
    rt.step_seconds(1.0);
    EXPECT_EQ(board.steps, 1) << "a step of the left visit ran";
}

// --- lookups --------------------------------------------------------------------------------

TEST_F(ShellScene, NumberedChildFindsPathsBelowTheBoardAndNamesTheOneItMisses) {
    Board& board = at("level1").add<Board>();
    EXPECT_EQ(numbered_child(board, "lev", 2), &at("level1/lev2"));
    EXPECT_EQ(lines_at(LogLevel::Error), 0);

    EXPECT_EQ(numbered_child(board, "lev", 3), nullptr);
    EXPECT_EQ(numbered_child(board, "lev", -1), nullptr);  // never a path of the content
    ASSERT_EQ(lines_at(LogLevel::Error), 2);
    EXPECT_NE(log.lines[log.lines.size() - 2].text.find("\"lev3\""), std::string::npos);
    EXPECT_NE(log.lines.back().text.find("\"lev-1\""), std::string::npos);
}

// Colliders of every board family carry one letter and a number; anything else (a background
// "bg", a bare "b", a sign or a number too long for an int) has no number and matches no item.
TEST(ItemNumber, ReadsPlainDecimalDigitsAfterTheFirstCharacterOnly) {
    struct Case {
        const char* name;
        std::optional<int32_t> want;
    };
    const Case cases[] = {
        {"b5", 5},    {"a10", 10},  {"b007", 7},   {"x2147483647", 2147483647},
        {"b", {}},    {"", {}},     {"bg", {}},    {"b7a", {}},
        {"b-1", {}},  {"b+1", {}},  {"b 1", {}},   {"b2147483648", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(item_number(c.name), c.want) << '"' << c.name << '"';
}

// --- motion ---------------------------------------------------------------------------------

TEST_F(ShellScene, GrowTiltSettlePassesItsFiveStagesAtTheEndOfEachStep) {
    rt.step();
    GameObject& item = rt.root().add_child("item");
    item.set_local_scale({2, 2, 1});
    TweenHandle seq = grow_tilt_settle(item, {.grown = {3, 4, 1}, .rest = {1, 1, 1}, .step_s = 0.25f, .tilt_deg = 20});
    rt.step_seconds(0.25);
    expect_near(item.local_scale(), {3, 4, 1}, "grown after one step");
    const float tilts[] = {20, -20, 0};
    for (float tilt : tilts) {
        rt.step_seconds(0.25);
        EXPECT_NEAR(signed_deg(item.world_euler().z), tilt, 0.05f);
        expect_near(item.local_scale(), {3, 4, 1}, "stays grown while it tilts");
    }
    rt.step_seconds(0.25);
    expect_near(item.local_scale(), {1, 1, 1}, "settled at rest");
    EXPECT_FALSE(seq.alive());
}

TEST_F(ShellRuntime, ShakeInWorldUnitsDividesOutTheParentsScale) {
    struct Case {
        Vec3 parent_scale;
        Vec3 want;
    };
    const Case cases[] = {
        {{1, 1, 1}, {0.1f, 0.1f, 0}},
        {{0.01f, 0.02f, 1}, {10, 5, 0}},
        {{-0.01f, 0.02f, 1}, {10, 5, 0}},   // a mirrored parent shakes as far
        {{0, 0.5f, 1}, {0.1f, 0.2f, 0}},    // a flattened axis keeps the world value
    };
    for (const Case& c : cases) {
        GameObject& parent = rt.root().add_child("parent");
        parent.set_local_scale(c.parent_scale);
        GameObject& board = parent.add_child("board");
        const Shake s = shake_in_world_units(board, kCanvasShake);
        expect_near(s.strength, c.want, "parent scale " + std::to_string(c.parent_scale.x));
        EXPECT_EQ(s.duration_s, kCanvasShake.duration_s);
        EXPECT_EQ(s.vibrato, kCanvasShake.vibrato);
    }
    EXPECT_EQ(shake_in_world_units(rt.root(), kCanvasShake).strength, kCanvasShake.strength);
}

}  // namespace
}  // namespace tapland::shell_test
