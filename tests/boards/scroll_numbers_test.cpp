// The scrolling numbers board: entry at number 1, choosing numbers, taps on the pictures of a
// page and their animation, and the strip scrolled back on re-entry.
#include <cmath>
#include <string>

#include "boards/scroll/scrolling_numbers.hpp"
#include "boards/scroll/register.hpp"
#include "platform/core/input.hpp"
#include "platform/core/physics.hpp"
#include "tests/shell/scenes/shell_scene.hpp"
#include "tests/support/input_lock.hpp"

using tapland::testing_support::lock_open;
using tapland::testing_support::set_lock;

namespace tapland::scroll_test {
namespace {

using shell_test::ShellScene;
using shell_test::SoundSpec;

constexpr Vec3 kNormal{0.0835873f, 0.2605894f, 0.9139494f};
constexpr Vec3 kSelected{0.105086f, 0.327613f, 1.149017f};
constexpr float kRest = 5184;
constexpr float kGrown = 6566;

bool near(const Vec3& a, const Vec3& b, float tol = 1e-3f) {
    return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol;
}
float tilt(float deg) {
    const float w = std::fmod(std::fmod(deg, 360.0f) + 360.0f, 360.0f);
    return std::min(w, 360.0f - w);
}
Vec3 uniform(float s) { return {s, s, s}; }

// Activity 11 holding the number strip: ten buttons and ten hidden pages. Each page is scaled so
// that its pictures, resting at 5184, are one world unit wide; page n holds "p<n>_1" at the
// centre of the screen and, from page 2 on, "p<n>_2" three units to the right.
struct NumberStrip : ShellScene {
    ScrollingNumbers* board = nullptr;
    GameObject* level = nullptr;
    GameObject* content = nullptr;

    NumberStrip() {
        register_scroll_types(registry);
        level = &rt.root().add_child("level11", false);
        GameObject& b = level->add_child("board");
        GameObject& view = b.add_child("Scroll View2");
        view.set_local_position({0, 4, 0});
        content = &view.add_child("Viewport").add_child("Content");
        content->set_local_position({1.5f, 0, 0});
        for (int n = 1; n <= 10; ++n) {
            GameObject& a = content->add_child("a" + std::to_string(n));
            a.set_local_position({float(n), 0, 0});
            a.set_local_scale(kNormal);
        }
        for (int n = 1; n <= 10; ++n) {
            GameObject& page = b.add_child("num" + std::to_string(n), false);
            page.set_local_scale(uniform(1 / kRest));
            add_word("word_" + std::to_string(n));
            for (int j = 1; j <= std::min(n, 2); ++j) {
                GameObject& p = page.add_child("p" + std::to_string(n) + "_" + std::to_string(j));
                p.set_local_position({3.0f * kRest * float(j - 1), 0, 0});
                p.set_local_scale(uniform(kRest));
                p.add<SpriteRenderer>().sorting_order = 2;
                p.add<Collider>();
                p.add<ItemProperty>().sound_name = "word_" + std::to_string(n);
            }
        }
        board = &b.add<ScrollingNumbers>();
    }

    // A registry entry for a picture's word, with its own source like the content's entries.
    void add_word(const std::string& name) {
        SoundEntry e;
        e.name = name;
        e.clip = clip(SoundSpec{name, "sounds/" + name + ".wav", 0.5});
        e.source = &audio->object().add<AudioSource>();
        e.source->clip = e.clip;
        audio->sounds.push_back(std::move(e));
    }

    void enter() {
        to_menu();
        global->open_activity(11);
    }
    void after(double seconds) { rt.step_frames(int(std::llround(seconds * 60.0))); }
    // A press and release at a world point, each taking a frame; returns the press's frame.
    long long tap(Vec2 world) {
        rt.input().queue_press(rt.camera().world_to_screen({world.x, world.y, 0}));
        rt.step();
        const long long pressed = rt.frame_index();
        rt.input().queue_release();
        rt.step();
        return pressed;
    }
    // Steps to `seconds` into the animation of a tap pressed in frame `pressed`: the animation
    // makes its first step of a frame in the press's frame.
    void animation(long long pressed, double seconds) {
        const long long target = pressed + std::llround(seconds * 60.0) - 1;
        while (rt.frame_index() < target) rt.step();
    }

    GameObject& picture(int page, int j) {
        return at("level11/board/num" + std::to_string(page) + "/p" + std::to_string(page) + "_" + std::to_string(j));
    }
    Vec3 button_scale(int n) { return at("level11/board/Scroll View2/Viewport/Content/a" + std::to_string(n)).local_scale(); }
    int enlarged_buttons() {
        int count = 0;
        for (int n = 1; n <= 10; ++n) count += near(button_scale(n), kSelected);
        return count;
    }
    // The one page shown, 0 if none or several.
    int shown_page() {
        int page = 0;
        for (int n = 1; n <= 10; ++n)
            if (shown("level11/board/num" + std::to_string(n))) page = page ? -1 : n;
        return page < 0 ? 0 : page;
    }
};

// --- entry and choosing numbers -----------------------------------------------------------------

TEST_F(NumberStrip, EntryShowsPageOneWithItsButtonEnlargedAndLogsWhereTheStripStands) {
    enter();
    set_lock(rt, false);  // left closed by some other board
    level->set_active(false);
    level->set_active(true);
    EXPECT_TRUE(lock_open(rt));
    EXPECT_EQ(shown_page(), 1);
    EXPECT_TRUE(near(button_scale(1), kSelected));  // at once
    EXPECT_EQ(enlarged_buttons(), 1);
    EXPECT_EQ(board->shown_number, 1);
    rt.step();
    EXPECT_TRUE(log.contains("(1.5, 4, 0)"));
    EXPECT_EQ(lines_at(LogLevel::Error), 0);
}

// Seven is chosen before the back control is pressed, or in its 0.3 s wait: a grow still running
// when the board is left must not finish afterwards.
struct SevenThenBack : NumberStrip, ::testing::WithParamInterface<bool> {};

TEST_P(SevenThenBack, ReEntryStartsAtOneAndChoosingThreeLeavesOneButtonEnlarged) {
    const bool in_the_back_wait = GetParam();
    enter();
    if (in_the_back_wait) {
        rt.call(*global, "back_level");
        after(0.2);
        rt.call(*board, "number_click", 7);
        ASSERT_EQ(shown_page(), 7);
        after(0.15);
    } else {
        rt.call(*board, "number_click", 7);
        after(0.25);
        ASSERT_EQ(shown_page(), 7);
        rt.call(*global, "back_level");
        after(0.35);
    }
    ASSERT_FALSE(level->active_self());
    after(0.2);
    for (int n = 1; n <= 10; ++n) EXPECT_TRUE(near(button_scale(n), kNormal)) << "button " << n;
    EXPECT_EQ(shown_page(), 0);

    global->open_activity(11);
    EXPECT_EQ(shown_page(), 1);
    EXPECT_TRUE(near(button_scale(1), kSelected));
    EXPECT_EQ(enlarged_buttons(), 1);
    rt.call(*board, "number_click", 3);
    EXPECT_EQ(shown_page(), 3);
    after(0.25);
    EXPECT_TRUE(near(button_scale(1), kNormal));
    EXPECT_TRUE(near(button_scale(3), kSelected));
    EXPECT_EQ(enlarged_buttons(), 1);
    EXPECT_EQ(lines_at(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(ChosenWhen, SevenThenBack, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "InTheBackWait" : "BeforeTheBack"; });

TEST_F(NumberStrip, ChoosingTheShownNumberAgainKeepsItsPageAndButton) {
    enter();
    rt.call(*board, "number_click", 4);
    after(0.3);
    rt.call(*board, "number_click", 4);
    EXPECT_EQ(shown_page(), 4);
    after(0.25);
    EXPECT_TRUE(near(button_scale(4), kSelected));
    EXPECT_EQ(enlarged_buttons(), 1);
}

TEST_F(NumberStrip, ANumberOffTheStripIsReportedAndChangesNothing) {
    enter();
    rt.call(*board, "number_click", 5);
    after(0.25);
    for (int n : {0, 11}) {
        log.lines.clear();
        rt.call(*board, "number_click", n);
        EXPECT_EQ(lines_at(LogLevel::Error), 1);
        after(0.25);
        EXPECT_EQ(shown_page(), 5);
        EXPECT_EQ(board->shown_number, 5);
        EXPECT_TRUE(near(button_scale(5), kSelected));
    }
}

// --- taps on pictures ---------------------------------------------------------------------------

TEST_F(NumberStrip, ATappedPictureSaysItsWordComesToTheTopAndGrowsRocksAndSettles) {
    enter();
    rt.call(*board, "number_click", 2);
    GameObject& p = picture(2, 2);
    log.lines.clear();
    const long long pressed = tap({3, 0});
    EXPECT_EQ(board->shared().tapped, &p);
    EXPECT_EQ(board->shared().animated, &p);
    EXPECT_TRUE(log.contains("p2_2"));
    EXPECT_EQ(log.count("sound play word_2"), 1);
    EXPECT_EQ(p.get<SpriteRenderer>()->sorting_order, 500);
    EXPECT_TRUE(lock_open(rt));  // the tap does not close the lock

    animation(pressed, 0.3);
    EXPECT_TRUE(near(p.local_scale(), uniform(kGrown), 0.01f));
    animation(pressed, 0.6);
    EXPECT_NEAR(p.world_euler().z, 30, 1e-3);
    animation(pressed, 0.9);
    EXPECT_NEAR(p.world_euler().z, 330, 1e-3);
    animation(pressed, 1.2);
    EXPECT_LT(tilt(p.world_euler().z), 1e-3f);
    EXPECT_TRUE(near(p.local_scale(), uniform(kGrown), 0.01f));
    animation(pressed, 1.5);
    EXPECT_TRUE(near(p.local_scale(), uniform(kRest), 0.01f));
    EXPECT_LT(tilt(p.world_euler().z), 1e-3f);
    EXPECT_EQ(p.get<SpriteRenderer>()->sorting_order, 500);
    EXPECT_TRUE(near(picture(2, 1).local_scale(), uniform(kRest)));  // its neighbour never moved
    EXPECT_EQ(lines_at(LogLevel::Error), 0);
}

TEST_F(NumberStrip, APictureTappedAgainDuringItsAnimationSaysItAgainAndEndsAtItsRestScale) {
    enter();
    GameObject& p = picture(1, 1);
    const long long first = tap({0, 0});
    after(0.5);
    const long long second = tap({0, 0});
    EXPECT_EQ(log.count("sound play word_1"), 2);
    animation(first, 1.5);  // the first animation is over while the second still rocks
    EXPECT_TRUE(board->tap_animation.alive());
    EXPECT_GT(tilt(p.world_euler().z), 1.0f);
    animation(second, 1.5);
    EXPECT_FALSE(board->tap_animation.alive());
    EXPECT_TRUE(near(p.local_scale(), uniform(kRest), 0.01f));
    EXPECT_LT(tilt(p.world_euler().z), 1e-3f);
}

// The last tap is the class's, not the board's: any number board reads it through the table,
// and a new scene, whose tree the old pictures are not part of, starts without one.
TEST_F(NumberStrip, TheLastTapIsSharedByTheClassAndANewSceneForgetsIt) {
    enter();
    GameObject& p = picture(1, 1);
    tap({0, 0});
    const ComponentType& type = ScrollingNumbers::describe();
    auto& untapped = rt.root().add_child("other", false).add<ScrollingNumbers>();
    for (const char* field : {"currunt_obj", "mclip1"}) {
        SCOPED_TRACE(field);
        ASSERT_NE(type.field(field), nullptr);
        EXPECT_EQ(type.field(field)->get(untapped), p.path());
    }
    GameObject& root = rt.reset_scene();
    auto& fresh = root.add_child("board", false).add<ScrollingNumbers>();
    for (const char* field : {"currunt_obj", "mclip1", "Global"}) {
        SCOPED_TRACE(field);
        EXPECT_EQ(type.field(field)->get(fresh), "none");
    }
}

struct IdleTap {
    const char* what;
    Vec2 at;
    bool lock_open;
};
void PrintTo(const IdleTap& t, std::ostream* os) { *os << t.what; }
struct TapsThatDoNothing : NumberStrip, ::testing::WithParamInterface<IdleTap> {};

TEST_P(TapsThatDoNothing, LeaveEveryPictureAsItWas) {
    enter();
    set_lock(rt, GetParam().lock_open);
    log.lines.clear();
    tap(GetParam().at);
    after(0.4);
    EXPECT_EQ(board->shared().tapped, nullptr);
    EXPECT_EQ(log.count("sound play word_1"), 0);
    EXPECT_TRUE(near(picture(1, 1).local_scale(), uniform(kRest)));
    EXPECT_EQ(picture(1, 1).get<SpriteRenderer>()->sorting_order, 2);
}

INSTANTIATE_TEST_SUITE_P(Taps, TapsThatDoNothing,
                         ::testing::Values(IdleTap{"a tap beside every picture", {0, -3}, true},
                                           IdleTap{"a tap on a picture while the lock is closed", {0, 0}, false}));

// --- the strip ----------------------------------------------------------------------------------

TEST_F(NumberStrip, ReEntryScrollsTheStripBackOneFrameLater) {
    enter();
    rt.step();
    const Vec3 first = content->world_position();
    content->set_local_position({-6, 0, 0});  // the child scrolled the strip
    rt.call(*global, "back_level");
    after(0.35);
    global->open_activity(11);
    EXPECT_FALSE(near(content->world_position(), first));
    rt.step();
    EXPECT_TRUE(near(content->world_position(), first));
}

}  // namespace
}  // namespace tapland::scroll_test
