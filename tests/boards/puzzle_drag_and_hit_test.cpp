// The drag-and-hit board and its pictures: the hit with its glide, pulse, word and star, the
// bounce back from anywhere else, the page turn 1.6 s after the second hit, page 16 to 1, the
// page buttons, and pages that come back as they were first shown.
#include "boards/puzzle/drag_and_hit_board.hpp"
#include "boards/puzzle/drag_and_hit_picture.hpp"
#include "tests/boards/scenes/puzzle_scene.hpp"

namespace tapland::puzzle_test {
namespace {

// Pictures at the left (x = -4), targets at the right (x = 3), in world units; every page's
// pictures are "dog" and "cat".
struct DragAndHit : PuzzleScene {
    GameObject* container = nullptr;
    GameObject* next = nullptr;
    GameObject* prev = nullptr;

    DragAndHit() {
        container = &level("level13");
        GameObject& board = container->add_child("board");
        GameObject& pages = board.add_child("game_level");
        pages.set_local_scale({0.01f, 0.01f, 1});
        for (int p = 1; p <= 16; ++p) {
            GameObject& page = pages.add_child("b" + std::to_string(p), false);
            for (int n = 1; n <= 2; ++n) {
                GameObject& target = sprite(page, "a" + std::to_string(n), 300, n == 1 ? 150.0f : -150.0f);
                target.set_local_scale({100, 100, 100});
                target.add<Collider>().size = {0.5f, 0.5f};
                target.add<ItemProperty>();
            }
            for (int n = 1; n <= 2; ++n) {
                GameObject& picture = sprite(page, "b" + std::to_string(n), -400, n == 1 ? 150.0f : -150.0f);
                picture.set_local_scale({100, 100, 100});
                picture.add<Collider>().size = {1, 1};
                picture.add<DragAndHitPicture>();
                picture.add<ItemProperty>().sound_name = n == 1 ? "dog" : "cat";
            }
        }
        next = &board.add_child("Next");
        prev = &board.add_child("Prev");
        auto& b = board.add<DragAndHitBoard>();
        b.pages = &pages;
        b.next_button = next;
        b.previous_button = prev;
        container->set_active(true);
        rt.step();
        forget_log();
    }
    DragAndHitBoard& board() { return *at("level13/board").get<DragAndHitBoard>(); }
    std::string page_path(int p) { return "level13/board/game_level/b" + std::to_string(p); }
    GameObject& picture(int p, int n) { return at(page_path(p) + "/b" + std::to_string(n)); }
    GameObject& target(int p, int n) { return at(page_path(p) + "/a" + std::to_string(n)); }
    int pro(int p, int n) { return first_property(target(p, n))->flag; }
    int shown_page() {
        int shown = 0;
        for (int p = 1; p <= 16; ++p)
            if (at(page_path(p)).active_self()) shown = shown ? -1 : p;
        return shown;
    }
    void drop(int p, int n, Vec3 where, int steps = 12) { drag(picture(p, n).world_position(), where, steps); }
    void hit(int p, int n) { drop(p, n, target(p, n).world_position()); }
    void fill_page(int p) {
        hit(p, 1);
        hit(p, 2);
    }
};

TEST_F(DragAndHit, AHitGlidesOntoTheTargetPulsesAndSaysTheWord) {
    const Vec3 near = target(1, 1).world_position() + Vec3{0.3f, 0.2f, 0};
    drop(1, 1, near);
    EXPECT_EQ(take_sounds(), (std::vector<std::string>{"dog"}));
    EXPECT_EQ(pro(1, 1), 1);
    rt.step_seconds(0.15);
    EXPECT_GT(picture(1, 1).local_scale().x, 101.0f) << "swelling towards 105";
    rt.step_seconds(0.2);
    EXPECT_FALSE(star->active_self());
    rt.step_seconds(0.2);
    expect_near3(picture(1, 1).local_position(), target(1, 1).local_position(), 1e-3f, "on its target");
    EXPECT_NEAR(picture(1, 1).local_scale().x, 100.0f, 1e-3f);
    EXPECT_TRUE(star->active_self());
    expect_near3(star->world_position(), target(1, 1).world_position(), 1e-4f, "the star at the target");
    EXPECT_FALSE(go->active_self());
    // A hit picture can be pressed but no longer moves.
    drop(1, 1, {0, -3, 0});
    rt.step_seconds(0.6);
    expect_near3(picture(1, 1).local_position(), target(1, 1).local_position(), 1e-3f, "stays");
}

TEST_F(DragAndHit, AMissBouncesBackOverHalfASecondAndPlaysNothing) {
    const Vec3 start = picture(1, 1).local_position();
    for (Vec3 where : {target(1, 2).world_position(), Vec3{0, -3, 0}}) {
        drop(1, 1, where);
        const float from_x = picture(1, 1).local_position().x;
        rt.step_seconds(0.25);
        // Out-bounce: past the first bounce, most of the way home at half time.
        EXPECT_LT(std::abs(picture(1, 1).local_position().x - start.x), 0.3f * std::abs(from_x - start.x));
        rt.step_seconds(0.3);
        expect_near3(picture(1, 1).local_position(), start, 1e-3f, "home");
    }
    EXPECT_TRUE(take_sounds().empty());
    EXPECT_EQ(pro(1, 1), 0);
    EXPECT_EQ(pro(1, 2), 0);
}

TEST_F(DragAndHit, APictureCaughtWhileBouncingBackFollowsTheFinger) {
    drop(1, 1, {0, -3, 0});
    rt.step_seconds(0.1);
    const Vec3 caught = picture(1, 1).world_position();
    press_at(caught);
    // Within the bounce's half second: the picture stays under the finger all the way.
    for (int i = 1; i <= 12; ++i) {
        move_to(caught + Vec3{0.1f * float(i), 0, 0});
        expect_near3(picture(1, 1).world_position(), caught + Vec3{0.1f * float(i), 0, 0}, 1e-3f, "with the finger");
    }
    release();
}

TEST_F(DragAndHit, ADropOnTheOwnTargetWithTheOtherPictureEnteredLaterGoesBack) {
    // b2 lies just below target a1. b1 comes onto a1 from above (entering a1 only), then moves
    // down onto the rest of a1, where it enters b2 as well: the latest event is not its target.
    picture(1, 2).set_local_position({300, 60, 0});
    const Vec3 start = picture(1, 1).local_position();
    const Vec3 a1 = target(1, 1).world_position();
    press_at(picture(1, 1).world_position());
    for (int i = 1; i <= 10; ++i) move_to({-4 + 0.7f * float(i), 2.0f, 0});
    move_to(a1);
    rt.step();
    release();
    rt.step_seconds(0.6);
    expect_near3(picture(1, 1).local_position(), start, 1e-3f, "back home");
    EXPECT_EQ(pro(1, 1), 0);
    EXPECT_TRUE(take_sounds().empty());
    // The same path without b2 in the way hits.
    picture(1, 2).set_local_position({-400, -150, 0});
    rt.step();
    press_at(picture(1, 1).world_position());
    for (int i = 1; i <= 10; ++i) move_to({-4 + 0.7f * float(i), 2.0f, 0});
    move_to(a1);
    rt.step();
    release();
    EXPECT_EQ(pro(1, 1), 1);
}

TEST_F(DragAndHit, TheSecondHitTurnsThePageAtOnePointSixSeconds) {
    hit(1, 1);
    rt.step_seconds(2.0);
    EXPECT_EQ(shown_page(), 1) << "one target is not enough";
    hit(1, 2);  // the release frame is the time of the hit
    rt.step_seconds(1.55);
    EXPECT_EQ(shown_page(), 1);
    rt.step_seconds(0.1);
    EXPECT_EQ(shown_page(), 2);
    EXPECT_TRUE(prev->active_self());
    EXPECT_TRUE(next->active_self());
    EXPECT_EQ(pro(1, 1), 0);
    EXPECT_EQ(pro(1, 2), 0);
    EXPECT_FALSE(star->active_self()) << "the star of page 1 does not stay over page 2";
}

TEST_F(DragAndHit, APageTurnedByHandRightAfterAHitLeavesNoStarBehind) {
    hit(1, 1);
    board().next_page();
    rt.step_seconds(1.0);
    EXPECT_FALSE(star->active_self());
}

TEST_F(DragAndHit, AfterPageSixteenComesPageOneWithoutThePreviousButton) {
    for (int p = 1; p < 16; ++p) board().next_page();
    EXPECT_EQ(shown_page(), 16);
    fill_page(16);
    rt.step_seconds(1.7);
    EXPECT_EQ(shown_page(), 1);
    EXPECT_FALSE(prev->active_self());
    EXPECT_TRUE(next->active_self());
}

TEST_F(DragAndHit, ThePageButtonsGoBothWaysAndThePreviousOneHidesOnPageOne) {
    EXPECT_FALSE(prev->active_self());
    board().next_page();
    board().next_page();
    EXPECT_EQ(shown_page(), 3);
    EXPECT_TRUE(prev->active_self());
    board().previous_page();
    EXPECT_EQ(shown_page(), 2);
    EXPECT_TRUE(prev->active_self());
    board().previous_page();
    EXPECT_EQ(shown_page(), 1);
    EXPECT_FALSE(prev->active_self());
    EXPECT_EQ(info_lines(), (std::vector<std::string>{"2", "1"}));
    board().previous_page();  // not reachable by the hidden button: stays on page 1
    EXPECT_EQ(shown_page(), 1);
}

TEST_F(DragAndHit, APageLeftAndComingBackShowsItsPicturesHomeAndItsTargetsEmpty) {
    const Vec3 home1 = picture(1, 1).local_position(), home2 = picture(1, 2).local_position();
    hit(1, 1);
    drop(1, 2, {0, -3, 0});  // and leave mid-bounce
    board().next_page();
    rt.step_seconds(1.0);
    board().previous_page();
    EXPECT_EQ(pro(1, 1), 0);
    expect_near3(picture(1, 1).local_position(), home1, 1e-3f, "b1 home");
    expect_near3(picture(1, 2).local_position(), home2, 1e-3f, "b2 home");
    // The same when the whole board is left on page 5 and entered again: page 1.
    for (int p = 1; p < 5; ++p) board().next_page();
    container->set_active(false);
    container->set_active(true);
    EXPECT_EQ(shown_page(), 1);
    EXPECT_EQ(board().page(), 1);
    EXPECT_FALSE(prev->active_self());
}

TEST_F(DragAndHit, APictureLeftMidPulseIsBackAtItsRestingSize) {
    // Left while it swells, and while it shrinks back: the pulse must not stay cut short.
    for (double left_after : {0.1, 0.4}) {
        hit(1, 1);
        rt.step_seconds(left_after);
        EXPECT_GT(picture(1, 1).local_scale().x, 100.5f) << left_after << ": mid-pulse";
        container->set_active(false);
        rt.step_seconds(1.0);
        EXPECT_FLOAT_EQ(picture(1, 1).local_scale().x, 100.0f) << left_after;
        EXPECT_FLOAT_EQ(picture(1, 1).local_scale().z, 100.0f) << left_after;
        container->set_active(true);
        rt.step();
    }
}

// The arrow that follows a held picture goes when what holds it closes under the finger (the
// picture is let go without a release, which would have hidden it): the whole board left by its
// back control, or the page turned by the page button.
struct HeldPictureClosed : DragAndHit, ::testing::WithParamInterface<const char*> {};

TEST_P(HeldPictureClosed, TakesTheArrowAway) {
    const Vec3 from = picture(1, 1).world_position();
    press_at(from);
    for (int i = 1; i <= 5; ++i) move_to(from + Vec3{0.1f * float(i), 0.05f * float(i), 0});
    ASSERT_TRUE(go->active_self());
    if (GetParam() == std::string("board")) container->set_active(false);
    else board().next_page();
    rt.step();
    move_to(from + Vec3{1, 0.5f, 0});  // the finger goes on moving
    EXPECT_FALSE(go->active_self());
    release();
    rt.step_seconds(1.0);
    EXPECT_FALSE(go->active_self());
}

INSTANTIATE_TEST_SUITE_P(Closing, HeldPictureClosed, ::testing::Values("board", "page"));

// The page turn after the second hit belongs to the visit that earned it: left and opened again
// within its wait, the board stays on page 1 with empty targets.
TEST_F(DragAndHit, AQuickReEntryAfterTheSecondHitStaysOnPageOne) {
    fill_page(1);
    rt.step_seconds(0.2);
    container->set_active(false);
    rt.step_seconds(0.3);
    container->set_active(true);
    rt.step_seconds(2.0);
    EXPECT_EQ(shown_page(), 1);
    EXPECT_EQ(pro(1, 1), 0);
    EXPECT_EQ(pro(1, 2), 0);
    EXPECT_FALSE(star->active_self());
}

}  // namespace
}  // namespace tapland::puzzle_test
