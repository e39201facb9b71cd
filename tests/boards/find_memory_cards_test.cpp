// The memory cards: the timeline of a deal and its input lock, right and wrong taps, the code
// deal's pictures and places, the wrap of the target index, leaving and coming back, and the
// content check of the picture pool.
#include <algorithm>
#include <set>

#include "tests/boards/scenes/find_scene.hpp"
#include "tests/support/input_lock.hpp"

using tapland::testing_support::lock_of;
using tapland::testing_support::lock_open;
using tapland::testing_support::set_lock;

namespace tapland::find_test {
namespace {

using Memory = FindScene;

// Steps frame by frame from now to `to` s after the entry and returns when the lock first
// opened (seconds after the entry), or -1.
double lock_opens_before(FindScene& s, double to) {
    while (s.since_entry() < to) {
        s.rt.step();
        if (lock_open(s.rt)) return s.since_entry();
    }
    return -1;
}

// --- the deal -------------------------------------------------------------------------------

TEST_F(Memory, ADealShowsTheCardsCountsDownHidesThemAndOpensTheLockAtFourteenPointSix) {
    enter(14);
    EXPECT_FALSE(lock_open(rt));
    until(0.5);
    EXPECT_EQ(shown_faces(), 0);
    EXPECT_GT(card(4).local_scale().x, 0.1f);  // growing
    until(4.7);
    EXPECT_EQ(shown_faces(), 6);
    EXPECT_FALSE(shown("level14/board/Time_Text"));
    until(5.1);
    EXPECT_TRUE(shown("level14/board/timer"));
    EXPECT_TRUE(shown("level14/board/Time_Text"));
    until(13.45);
    EXPECT_EQ(shown_faces(), 0);
    // The countdown display goes when the count is over.
    EXPECT_FALSE(shown("level14/board/Time_Text"));
    EXPECT_FALSE(shown("level14/board/timer"));
    EXPECT_NEAR(lock_opens_before(*this, 20), 14.6, 0.02);
    EXPECT_TRUE(near(at("level14/board/ans1").local_scale(), {1, 1, 1}));

    EXPECT_EQ(plays_at("card_multi"), (std::vector<double>{1.0, 10.0}));
    EXPECT_EQ(plays_at("count"), std::vector<double>{5.0});
    EXPECT_EQ(plays_at("open_obj"), std::vector<double>{13.5});
    EXPECT_EQ(lines_at(LogLevel::Error), 0);
}

TEST_F(Memory, TapsWhileTheLockIsClosedDoNothing) {
    enter(14);
    for (double t : {2.0, 7.0, 11.0, 14.4}) {
        until(t);
        tap(card(2));
        tap(card(5));
    }
    EXPECT_EQ(plays("card_sing"), 0);
    EXPECT_FALSE(shown("correct"));
}

TEST_F(Memory, AWrongTapShowsThatCardForAMomentAndLetsTheChildTryAgainAfterTwoAndAHalfSeconds) {
    enter(14);
    until(15);
    tap(card(4));
    const double tapped = plays_at("card_sing").at(0);
    EXPECT_FALSE(lock_open(rt));
    EXPECT_EQ(plays_at("wrong"), std::vector<double>{});
    until(tapped + 1.0);
    EXPECT_GT(face(4).local_scale().x, 0.5f);
    EXPECT_EQ(shown_faces(), 1);
    EXPECT_EQ(plays_at("wrong"), std::vector<double>{tapped + 0.5});
    until(tapped + 2.05);
    EXPECT_EQ(shown_faces(), 0);
    EXPECT_NEAR(card(4).world_euler().y, 0, 0.01);
    EXPECT_NEAR(lock_opens_before(*this, tapped + 3), tapped + 2.5, 0.02);
    EXPECT_FALSE(shown("correct"));
    EXPECT_EQ(plays("good job"), 0);
}

// The retry after a wrong tap gives up the board's own hold only: a lock another board closed
// meanwhile stays closed until that board opens it.
TEST_F(Memory, TheRetryAfterAWrongTapLeavesALockClosedElsewhereAlone) {
    enter(14);
    until(15);
    tap(card(4));
    const double tapped = plays_at("card_sing").at(0);
    InputLock::Hold other;
    lock_of(rt).close(other);
    until(tapped + 2.6);
    EXPECT_FALSE(lock_open(rt));
    lock_of(rt).release(other);
    EXPECT_TRUE(lock_open(rt)) << "the board's own hold is gone";
    tap(card(2));
    EXPECT_EQ(plays("card_sing"), 2);
}

TEST_F(Memory, ARightTapPutsTheMarkerOneUnitBelowTheCardAndDealsAgainThreeSecondsLater) {
    enter(14);
    until(15);
    tap(card(2));
    const double tapped = plays_at("card_sing").at(0);
    EXPECT_TRUE(shown("correct"));
    const Vec3 c = card(2).world_position();
    EXPECT_TRUE(near(at("correct").world_position(), {c.x, c.y - 1, c.z}));
    EXPECT_TRUE(near(cards->marker_position, {c.x, c.y - 1, c.z}));
    EXPECT_EQ(cards->tapped_number, 2);
    until(tapped + 1.05);
    EXPECT_GT(face(2).local_scale().x, 0.5f);
    until(tapped + 2.9);
    EXPECT_TRUE(shown("correct"));
    until(tapped + 3.05);
    EXPECT_FALSE(shown("correct"));
    EXPECT_EQ(plays_at("good job"), std::vector<double>{tapped + 0.5});
    // The next deal: new pictures at T+4.5, cards grow, face up, count down, hide, ask.
    until(tapped + 4.45);
    EXPECT_EQ(picture_index(at("level14/board/ans1").get<SpriteRenderer>()->sprite), 1);
    until(tapped + 4.55);
    EXPECT_EQ(cards->target_index, 2);
    EXPECT_EQ(face_picture(2), 2);
    EXPECT_NEAR(lock_opens_before(*this, tapped + 20), tapped + 17.6, 0.02);
    EXPECT_EQ(plays_at("count").back(), tapped + 8);
    EXPECT_EQ(plays_at("open_obj").back(), tapped + 16.5);
}

TEST_F(Memory, AfterTheRightCardTapsUntilTheNextDealAreNotJudged) {
    // A wrong card, then the right one before the wrong one's timer reopens the lock: that timer
    // opens it during the wait for the next deal, and another card tapped then must change nothing.
    enter(14);
    until(15);
    tap(card(4));
    const double wrong = plays_at("card_sing").at(0);
    set_lock(rt, true);  // as a stale timer of another board may open it
    tap(card(2));
    until(wrong + 2.6);
    ASSERT_TRUE(lock_open(rt)) << "the wrong tap's timer has reopened the lock";
    tap(card(7));
    EXPECT_EQ(plays("card_sing"), 2);
    EXPECT_EQ(cards->tapped_number, 2);
    until(wrong + 4.6);
    EXPECT_EQ(lines_at(LogLevel::Error), 0);
    EXPECT_EQ(plays("good job"), 1);
    EXPECT_LT(face(2).local_scale().x, 0.1f) << "the found card's face is hidden for the next deal";
}

// --- the code deal --------------------------------------------------------------------------

// One code deal from a given target index, on a board whose first deal ran to the lock opening.
struct CodeDeal : Memory, ::testing::WithParamInterface<int> {};

TEST_P(CodeDeal, GivesTheTargetToB2FiveOtherDifferentPicturesAndMovesEveryCardButB7) {
    enter(14);
    until(15);
    cards->target_index = GetParam() - 1;
    std::vector<Vec3> before;
    for (int k = 2; k <= 7; ++k) before.push_back(card(k).local_position());
    rt.call(*cards, "next_image_level");
    const int target = cards->target_index;
    EXPECT_EQ(target, GetParam());
    EXPECT_EQ(picture_index(at("level14/board/ans1").get<SpriteRenderer>()->sprite), target);
    EXPECT_EQ(face_picture(2), target);
    std::set<int> others;
    for (int k = 3; k <= 7; ++k) others.insert(face_picture(k));
    EXPECT_EQ(others.size(), 5u);
    EXPECT_FALSE(others.count(target));
    EXPECT_FALSE(others.count(0));  // picture 0 is never dealt by the code
    EXPECT_GE(*others.begin(), 1);
    EXPECT_LE(*others.rbegin(), 35);

    EXPECT_TRUE(near(card(7).local_position(), before[5]));
    for (int k = 2; k <= 6; ++k) {
        const Vec3 now = card(k).local_position();
        EXPECT_FALSE(near(now, before[size_t(k - 2)])) << "b" << k << " stayed";
        const bool held = std::any_of(before.begin(), before.begin() + 5, [&](const Vec3& p) { return near(p, now); });
        EXPECT_TRUE(held) << "b" << k << " went to a place no card held";
    }
    EXPECT_EQ(lines_at(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Targets, CodeDeal, ::testing::Values(2, 5, 17, 35));

TEST_F(Memory, AfterIndexThirtyFiveTheTargetsStartOverAtTwoAndNeverLeaveThePool) {
    enter(14);
    until(15);
    cards->target_index = 35;
    rt.call(*cards, "next_image_level");
    EXPECT_EQ(cards->target_index, 2);
    EXPECT_EQ(face_picture(2), 2);
    std::vector<int> seen;
    for (int deal = 0; deal < 80; ++deal) {
        rt.call(*cards, "next_image_level");
        seen.push_back(cards->target_index);
    }
    EXPECT_EQ(*std::min_element(seen.begin(), seen.end()), 2);
    EXPECT_EQ(*std::max_element(seen.begin(), seen.end()), 35);
    EXPECT_EQ(seen[33], 2);  // 3 .. 35, then 2 again
    EXPECT_EQ(lines_at(LogLevel::Error), 0);
}

// --- leaving and coming back ----------------------------------------------------------------

// An answer's steps belong to the visit that gave it: left right after a right or a wrong card
// and opened again at once, the board deals afresh; no marker, no next deal, no retry reopening
// the lock comes from the visit left, and the new deal's face-up phase takes no taps.
struct QuickReEntry : Memory, ::testing::WithParamInterface<int> {};

TEST_P(QuickReEntry, AfterAnAnswerDealsAfreshWithNothingOfTheVisitLeft) {
    enter(14);
    until(15);
    tap(card(GetParam()));
    ASSERT_EQ(plays("card_sing"), 1);
    global->go_back();
    rt.step_seconds(0.35);
    ASSERT_FALSE(shown("level14"));
    EXPECT_FALSE(global->correct_mark->active_self());
    EXPECT_TRUE(lock_open(rt));
    open(14);
    for (double t = 0.5; t < 14.5; t += 0.25) {
        until(t);
        EXPECT_FALSE(lock_open(rt)) << t << " s into the new deal";
        EXPECT_FALSE(global->correct_mark->active_self()) << t;
    }
    EXPECT_EQ(plays("card_multi"), 4);  // the first visit's two passes and the new deal's
    EXPECT_EQ(plays("good job") + plays("wrong"), 0) << "the left answer is not said";
    EXPECT_NEAR(lock_opens_before(*this, 20), 14.6, 0.02);
}

INSTANTIATE_TEST_SUITE_P(Answers, QuickReEntry, ::testing::Values(2, 5));  // the right card and a wrong one

TEST_F(Memory, LeavingDuringTheCountdownSilencesItAndTheNextEntryShowsTheSamePictures) {
    enter(14);
    until(15);
    tap(card(2));
    const double tapped = plays_at("card_sing").at(0);
    until(tapped + 10);  // the next deal (target 2) is counting down
    ASSERT_TRUE(shown("level14/board/Time_Text"));
    std::vector<int> dealt;
    for (int k = 2; k <= 7; ++k) dealt.push_back(face_picture(k));
    at("level14").set_active(false);  // as back_level does
    EXPECT_EQ(plays("card_multi"), 3);  // 1 s, 10 s, T+6 s
    EXPECT_EQ(log.count("sound stop card_multi"), 1);
    EXPECT_EQ(log.count("sound stop count"), 1);
    EXPECT_FALSE(shown("level14/board/Time_Text"));
    EXPECT_TRUE(near(at("level14/board/ans1").local_scale(), {0, 0, 0}));
    rt.step_seconds(2);

    set_lock(rt, true);  // back_level needed it open
    open(14);
    until(4.7);
    std::vector<int> shown_again;
    for (int k = 2; k <= 7; ++k) shown_again.push_back(face_picture(k));
    EXPECT_EQ(shown_again, dealt);
    EXPECT_EQ(shown_faces(), 6);
    EXPECT_NEAR(lock_opens_before(*this, 20), 14.6, 0.02);
    tap(card(2));
    rt.step_seconds(4.6);
    EXPECT_EQ(cards->target_index, 3);
    EXPECT_EQ(face_picture(2), 3);
}

// --- content --------------------------------------------------------------------------------

TEST_F(Memory, APicturePoolShorterThanThirtySixIsAContentError) {
    MemoryCards& board = *cards;
    EXPECT_EQ(validate_memory_cards(board), "");
    board.pictures.pop_back();
    const std::string problem = validate_memory_cards(board);
    EXPECT_NE(problem.find("images_change_arr needs 36 pictures"), std::string::npos) << problem;
    EXPECT_NE(problem.find("it has 35"), std::string::npos) << problem;
    board.pictures.push_back(test_picture(35));
    EXPECT_EQ(validate_memory_cards(board), "");
}

// A board is checked for every object it turns, grows or shows when played: a bare one names
// the first missing, and each object added moves the check on to the next.
TEST_F(Memory, ABoardWithoutItsFrameCardsFacesOrCountdownIsAContentError) {
    GameObject& bare = rt.root().add_child("bare", false);
    auto& board = bare.add<MemoryCards>();
    board.pictures = cards->pictures;
    auto problem = [&] { return validate_memory_cards(board); };
    EXPECT_NE(problem().find("needs an object at \"b1\" (the frame and the cards, \"b1\" to \"b7\")"), std::string::npos) << problem();
    for (int k = 1; k <= 6; ++k) bare.add_child("b" + std::to_string(k));
    EXPECT_NE(problem().find("needs an object at \"b7\""), std::string::npos) << problem();
    bare.add_child("b7");
    EXPECT_NE(problem().find("needs an object at \"ans1\""), std::string::npos) << problem();
    bare.add_child("ans1");
    EXPECT_NE(problem().find("needs an object at \"b2/ans2\""), std::string::npos) << problem();
    for (int k = 2; k <= 7; ++k) bare.child("b" + std::to_string(k))->add_child("ans" + std::to_string(k));
    EXPECT_NE(problem().find("needs an object at \"timer\""), std::string::npos) << problem();
    bare.add_child("timer");
    bare.add_child("Time_Text");
    EXPECT_EQ(problem(), "");
    // A second card of one name would never be found: the game would turn only the first.
    bare.add_child("b4");
    EXPECT_NE(problem().find("has 2 objects named \"b4\""), std::string::npos) << problem();
}

}  // namespace
}  // namespace tapland::find_test
