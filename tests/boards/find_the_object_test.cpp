// Find the object: the prompt on entry and after "next", the wrap after the last target, the
// distractor rule and its log lines, the shuffled places, right and wrong taps, leaving and
// coming back, and the content check of its lists.
#include <algorithm>
#include <set>

#include "tests/boards/scenes/find_scene.hpp"
#include "tests/support/input_lock.hpp"
#include "platform/core/log.hpp"

using tapland::testing_support::lock_open;
using tapland::testing_support::set_lock;

namespace tapland::find_test {
namespace {

using FindObject = FindScene;

// Presses "next" as its button does and steps past the deal 1.2 s later.
void next_deal(FindScene& s) {
    s.rt.call(*s.finder, "scale_change");
    // The deal falls 1.2 s after the press, so 1.25 s lands just past it: prompt, picture and lock
    // have changed, while the new pictures may still be growing. Checks of full size need a longer
    // wait.
    s.rt.step_seconds(1.25);
}

// --- prompts --------------------------------------------------------------------------------

TEST_F(FindObject, TheFirstEntryAsksForTheBagAndTheFirstNextForTheBoat) {
    enter(15);
    EXPECT_EQ(prompt->text, "Find Bag");
    EXPECT_EQ(log.count("clip play sounds/find1.wav"), 1);  // spoken as the board opens
    // The target sits on b1 in each deal and the distractors on b2 to b4. Only the places are
    // shuffled, so tests find the right answer by name and not by position.
    EXPECT_EQ(first_property(item(1))->flag, 1);
    EXPECT_TRUE(near(at("level15/board/next").local_scale(), {0, 0, 0}));
    EXPECT_TRUE(lock_open(rt));

    rt.call(*finder, "scale_change");
    // The checks at 1.15 s and 1.25 s bracket the deal at 1.2 s: the old prompt still stands over
    // the cleared table before it, and prompt, picture, clip and log line change together with it.
    until(1.15);
    EXPECT_EQ(prompt->text, "Find Bag");
    EXPECT_NEAR(item(1).local_scale().x, 0, 0.01);  // the table is cleared
    until(1.25);
    EXPECT_EQ(prompt->text, "Find Boat");
    EXPECT_EQ(item_picture(1), 2);
    EXPECT_EQ(times_of("clip play sounds/find2.wav"), std::vector<double>{1.2});
    EXPECT_EQ(times_of("2"), std::vector<double>{1.2});
    EXPECT_TRUE(lock_open(rt));
    until(2.3);
    for (int k = 1; k <= 4; ++k) EXPECT_TRUE(near(item(k).local_scale(), {1, 1, 1})) << "b" << k;
    EXPECT_EQ(lines_at(LogLevel::Error), 0);
}

TEST_F(FindObject, TheTextsOfThePromptsAreTheGamesOwn) {
    enter(15);
    // Entry 0 is an empty prompt and the targets are 1 to 26, so a target's number is its index
    // without an offset. The picture and clip lists have the same length for the same reason.
    ASSERT_EQ(finder->prompt_texts.size(), 27u);
    EXPECT_EQ(finder->prompt_texts[0], "");
    EXPECT_EQ(finder->prompt_texts[17], "Find Lalipop");
    EXPECT_EQ(finder->prompt_texts[21], "Find Scissor");
    EXPECT_EQ(finder->prompt_texts[22], "Find Skatingboard");
    EXPECT_EQ(finder->prompt_texts[26], "Find Truck");
}

TEST_F(FindObject, AfterTheTruckComesTheBagAgain) {
    enter(15);
    // Starting from 25 reaches the last target, 26, with one deal. The second deal must then wrap
    // to 1 and not to 0, whose prompt is empty.
    finder->current_target = 25;
    next_deal(*this);
    EXPECT_EQ(prompt->text, "Find Truck");
    EXPECT_EQ(item_picture(1), 26);
    next_deal(*this);
    EXPECT_EQ(finder->current_target, 1);
    EXPECT_EQ(prompt->text, "Find Bag");
    EXPECT_EQ(item_picture(1), 1);
    // Once on entry and once after the wrap.
    EXPECT_EQ(log.count("clip play sounds/find1.wav"), 2);
    EXPECT_EQ(lines_at(LogLevel::Error), 0);
}

// --- deals ----------------------------------------------------------------------------------

TEST_F(FindObject, EveryDealShowsThreeDifferentDistractorsAndMovesEveryPicture) {
    enter(15);
    int repeats = 0;
    for (int deal = 0; deal < 60; ++deal) {
        std::vector<Vec3> before;
        // These are the four places before the deal, b1's at index 0. After it each picture must
        // stand on one of them, but not on its own.
        for (int k = 1; k <= 4; ++k) before.push_back(item(k).local_position());
        // With the log emptied, a "repeated" line of an earlier deal can't satisfy the check for
        // this one.
        log.lines.clear();
        rt.call(*finder, "ran_val");
        const int target = finder->current_target;
        const std::vector<int32_t>& order = finder->distractor_order;
        // Slot 0 is a filler: the distractors use slots 1 to 3, and slot k is shown on picture b(k
        // + 1).
        EXPECT_EQ(order[0], 0);
        std::set<int> distractors;
        for (int k = 1; k <= 3; ++k) {
            const int shown_picture = item_picture(k + 1);
            distractors.insert(shown_picture);
            // A slot that holds the target takes its picture from the spare five places further
            // on. With target 7, order[2] == 7 and order[7] == 12, b3 shows picture 12 and the log
            // says "2same..repeated12". Slots 1 to 3 use spares 6 to 8, so no two share one.
            if (order[size_t(k)] == target) {
                ++repeats;
                const std::string line = std::to_string(k) + "same..repeated" + std::to_string(order[size_t(k + 5)]);
                EXPECT_TRUE(log.contains(line)) << line;
                EXPECT_EQ(shown_picture, order[size_t(k + 5)]);
            } else {
                EXPECT_EQ(shown_picture, order[size_t(k)]);
            }
        }
        // The set drops duplicates, so a size of 3 means that the three pictures differ, even when
        // one of them came from a spare slot.
        EXPECT_EQ(distractors.size(), 3u) << "deal " << deal;
        EXPECT_FALSE(distractors.count(target));
        EXPECT_FALSE(distractors.count(0));
        for (int k = 1; k <= 4; ++k) {
            const Vec3 now = item(k).local_position();
            EXPECT_FALSE(near(now, before[size_t(k - 1)])) << "b" << k << " stayed, deal " << deal;
            EXPECT_TRUE(std::any_of(before.begin(), before.end(), [&](const Vec3& p) { return near(p, now); }));
        }
    }
    EXPECT_GT(repeats, 0);  // the seeded run meets the repeated case
    EXPECT_EQ(lines_at(LogLevel::Error), 0);
}

TEST_F(FindObject, EachDealLogsTheTargetThenOneLineForEachDistractorSlot) {
    enter(15);
    for (int deal = 0; deal < 30; ++deal) {
        log.lines.clear();
        rt.call(*finder, "ran_val");
        std::vector<std::string> lines;
        for (const LogLine& l : log.lines)
            if (l.level == LogLevel::Info) lines.push_back(l.text);
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(lines[0], std::to_string(finder->current_target));
        for (int k = 1; k <= 3; ++k) {
            const std::string& l = lines[size_t(k)];
            const std::string repeated = std::to_string(k) + "same..repeated";
            // rfind with position 0 matches only at the start of the line, which makes it a prefix
            // test. The number of the replacement picture follows the prefix and differs from deal
            // to deal.
            EXPECT_TRUE(l == "Correct" || l.rfind(repeated, 0) == 0) << l;
        }
    }
}

// --- taps -----------------------------------------------------------------------------------

TEST_F(FindObject, AWrongTapShakesThePictureSaysNoooAndTheChildCanTapAgainAtOnce) {
    enter(15);
    const Vec3 home = item(3).local_position();
    tap(item(3));
    EXPECT_EQ(plays("nooo"), 1);
    EXPECT_TRUE(lock_open(rt));
    // The second shake starts while the picture is off its place. If it took that spot as its
    // start, the picture would end beside its home and the check at rest below would fail.
    tap(item(3));  // mid-shake
    EXPECT_EQ(plays("nooo"), 2);
    rt.step_seconds(0.1);
    EXPECT_GT(std::fabs(item(3).local_position().x - home.x), 1e-4f);
    rt.step_seconds(0.4);
    EXPECT_TRUE(near(item(3).local_position(), home, 1e-4f));  // back where it stood
    EXPECT_EQ(plays("corr"), 0);
    EXPECT_FALSE(shown("level15/board/next"));
}

TEST_F(FindObject, TheShakeMovesHalfAWorldUnitAtMostUnderAScaledCanvas) {
    at("level15").set_local_scale({0.01f, 0.01f, 1});  // as under the game's canvas
    enter(15);
    const Vec3 home = item(3).world_position();
    tap(item(3));
    float widest = 0;
    for (int frame = 0; frame < 20; ++frame) {
        rt.step();
        const Vec3 now = item(3).world_position();
        widest = std::max(widest, std::fabs(now.x - home.x));
        EXPECT_NEAR(now.y, home.y, 1e-4);
    }
    // Under the 0.01 scale half a world unit is 50 local units. A shake of 0.5 local units would
    // move the picture only 0.005 on screen, which this lower bound catches. The bound stays well
    // below 0.5 because the widest point may fall between two frames.
    EXPECT_GT(widest, 0.15f);
    EXPECT_LE(widest, 0.5f + 1e-3f);
    // The 20 frames, a third of a second, must therefore cover the whole shake.
    EXPECT_TRUE(near(item(3).world_position(), home, 1e-4f));
}

TEST_F(FindObject, ARightTapPraisesRingsFillsTheTickAndPulsesNext) {
    enter(15);
    tap(item(1));
    EXPECT_EQ(plays("corr"), 1);
    EXPECT_EQ(plays("praise"), 1);
    EXPECT_TRUE(shown("circle"));
    EXPECT_TRUE(near(at("circle").world_position(), item(1).world_position()));
    EXPECT_TRUE(shown("level15/board/next"));
    EXPECT_TRUE(shown("level15/board/tic"));
    const Vec3 b1 = item(1).world_position();
    // The tick is placed from the target's world position, 1.9 units below it, because b1 stands
    // somewhere else after each deal.
    EXPECT_TRUE(near(at("level15/board/tic").world_position(), {b1.x, b1.y - 1.9f, 0}));
    rt.step_seconds(0.45);
    EXPECT_GT(item(1).local_scale().x, 1.2f);
    // Depth grows further than width in this pulse, so the two axes have bounds of their own.
    EXPECT_GT(item(1).local_scale().z, 1.4f);
    rt.step_seconds(0.1);
    EXPECT_NEAR(at("level15/board/tic").get<Image>()->fill_amount, 1, 1e-3);
    // The steps add up to 1.0 s after the tap (0.45 + 0.1 + 0.45): the picture's pulse is over by
    // then, while that of "next" is at its peak.
    rt.step_seconds(0.45);
    EXPECT_TRUE(near(item(1).local_scale(), {1, 1, 1}));
    EXPECT_NEAR(at("level15/board/next").local_scale().x, 0.009838314f, 2e-4);  // at its largest
    EXPECT_TRUE(lock_open(rt));

    // Again before "next": the praise again and one pulse of "next" from now on.
    const TweenHandle first_pulse = finder->next_pulse;
    tap(item(1));
    EXPECT_EQ(plays("praise"), 2);
    // The handle copied before the tap still refers to the first pulse after next_pulse has been
    // replaced. Two live pulses would both write the scale of "next".
    EXPECT_FALSE(first_pulse.alive());
    EXPECT_TRUE(finder->next_pulse.alive());

    rt.call(*finder, "scale_change");
    EXPECT_FALSE(shown("circle"));
    EXPECT_FALSE(shown("level15/board/next"));
    EXPECT_FALSE(shown("level15/board/tic"));
    // The fill goes back to 0 at the press, so that the tick of the next right answer fills from
    // empty again.
    EXPECT_EQ(at("level15/board/tic").get<Image>()->fill_amount, 0);
}

TEST_F(FindObject, TapsWhileTheTableClearsWaitForTheNextDeal) {
    enter(15);
    tap(item(1));
    rt.call(*finder, "scale_change");
    // 0.3 s is well inside the 1.2 s between the press and the deal, when taps must not count,
    // neither as right nor as wrong.
    rt.step_seconds(0.3);
    tap(item(1));
    tap(item(2));
    EXPECT_EQ(plays("corr"), 1);
    EXPECT_EQ(plays("nooo"), 0);
    EXPECT_FALSE(shown("level15/board/next"));
    // Together with the 0.3 s above this passes the deal, which opens the lock again. The tap on
    // b2 that was ignored before now gets its "nooo".
    rt.step_seconds(1.0);
    EXPECT_TRUE(lock_open(rt));
    tap(item(2));
    EXPECT_EQ(plays("nooo"), 1);
}

// --- leaving and coming back ----------------------------------------------------------------

TEST_F(FindObject, ComingBackShowsAndSpeaksTheSameTarget) {
    enter(15);
    next_deal(*this);
    next_deal(*this);
    ASSERT_EQ(prompt->text, "Find Book");
    // The right tap gets the ring, "next" and its pulse going, so that leaving has something to
    // put away.
    tap(item(1));
    global->go_back();
    rt.step_seconds(0.4);
    ASSERT_FALSE(at("level15").active_self());
    EXPECT_FALSE(shown("circle"));  // the ring does not stay over the menu
    EXPECT_FALSE(shown("level15/board/next"));
    EXPECT_FALSE(finder->next_pulse.alive());

    open(15);
    EXPECT_EQ(prompt->text, "Find Book");
    EXPECT_EQ(item_picture(1), 3);
    EXPECT_EQ(first_property(item(1))->flag, 1);
    // Spoken once by the deal and once more by the return.
    EXPECT_EQ(log.count("clip play sounds/find3.wav"), 2);
    EXPECT_TRUE(near(at("level15/board/next").local_scale(), {0, 0, 0}));
    // The count goes on from where the child left: 3 is followed by 4, not by 1.
    next_deal(*this);
    EXPECT_EQ(prompt->text, "Find Bread");
}

// The deal made after the child left does not open the lock of the board open now.
TEST_F(FindObject, ADealMadeAfterLeavingLeavesTheNextBoardsLockClosed) {
    enter(15);
    rt.call(*finder, "scale_change");
    // Counted from the press, the child leaves at 0.2 s, the other board opens at about 0.55 s and
    // the last step ends past 1.4 s, so the deal at 1.2 s falls while the cards hold the lock.
    rt.step_seconds(0.2);
    global->go_back();
    rt.step_seconds(0.35);
    ASSERT_FALSE(at("level15").active_self());
    open(14);  // the memory cards close the lock for their deal
    ASSERT_FALSE(lock_open(rt));
    rt.step_seconds(0.9);  // the find board's deal comes meanwhile, before the cards turn
    // The new prompt proves that the deal did run. Without this the lock check below could pass
    // merely because nothing had happened.
    EXPECT_EQ(prompt->text, "Find Boat");
    EXPECT_FALSE(lock_open(rt));
}

TEST_F(FindObject, LeavingBetweenNextAndTheDealKeepsThePromptForTheReturn) {
    enter(15);
    rt.call(*finder, "scale_change");
    rt.step_seconds(0.5);
    global->go_back();
    rt.step_seconds(1.0);  // the deal comes while the menu shows
    ASSERT_FALSE(at("level15").active_self());
    EXPECT_EQ(log.count("clip play sounds/find2.wav"), 0);  // not spoken over the menu
    open(15);
    EXPECT_EQ(prompt->text, "Find Boat");
    EXPECT_EQ(item_picture(1), 2);
    EXPECT_EQ(log.count("clip play sounds/find2.wav"), 1);
    // The table was cleared when the child left, so the return has to bring all four pictures back
    // to full size.
    rt.step_seconds(1.0);
    for (int k = 1; k <= 4; ++k) EXPECT_TRUE(near(item(k).local_scale(), {1, 1, 1})) << "b" << k;
}

// --- content --------------------------------------------------------------------------------

TEST_F(FindObject, ListsWithoutAnEntryForEveryPromptAreAContentError) {
    FindTheObject& board = *finder;
    board.pictures.pop_back();
    std::string problem = FindTheObject::validate(board);
    EXPECT_NE(problem.find("images_arr needs 27 entries"), std::string::npos) << problem;
    // Each list is checked by itself, and the message names it as the content does, not by its C++
    // member.
    EXPECT_EQ(problem.find("audioSources1"), std::string::npos) << problem;
    // Entry 26 is put back first, so that the clip list is the only short one in the next check.
    board.pictures.push_back(test_picture(26));
    board.prompt_clips.pop_back();
    problem = FindTheObject::validate(board);
    EXPECT_NE(problem.find("audioSources1 needs 27 entries"), std::string::npos) << problem;
    board.prompt_clips.push_back(test_clip(26));
    EXPECT_EQ(FindTheObject::validate(board), "");
}

// The label, the four pictures, "next", "tic" and what the target speaks and keeps are checked
// when the content loads: each missing one is named, in turn.
TEST_F(FindObject, ABoardWithoutItsLabelPicturesOrControlsIsAContentError) {
    GameObject& bare = rt.root().add_child("bare", false);
    auto& board = bare.add<FindTheObject>();
    board.pictures = finder->pictures;
    board.prompt_clips = finder->prompt_clips;
    // Runs the validation afresh at each call. It reports one problem at a time, so adding the
    // part just named brings up the next message, until the empty string says that nothing is
    // wrong.
    auto problem = [&] { return FindTheObject::validate(board); };
    EXPECT_EQ(problem(), "the field text_show is not set");
    board.prompt_label = prompt;
    EXPECT_NE(problem().find("needs an object at \"b1\" (the target and the other pictures"), std::string::npos) << problem();
    // Stopping at b3 shows that the search goes through all four pictures and doesn't end with the
    // target.
    for (int k = 1; k <= 3; ++k) bare.add_child("b" + std::to_string(k));
    EXPECT_NE(problem().find("needs an object at \"b4\""), std::string::npos) << problem();
    bare.add_child("b4");
    EXPECT_NE(problem().find("needs an object at \"next\""), std::string::npos) << problem();
    bare.add_child("next");
    bare.add_child("tic");
    EXPECT_NE(problem().find("\"b1\" (the target) needs a Property"), std::string::npos) << problem();
    bare.child("b1")->add<ItemProperty>();
    EXPECT_NE(problem().find("\"b1\" (the target) needs an AudioSource"), std::string::npos) << problem();
    bare.child("b1")->add<AudioSource>();
    EXPECT_EQ(problem(), "");
}

}  // namespace
}  // namespace tapland::find_test
