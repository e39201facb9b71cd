// Tweens and sequences: when start values are read, where children sit in a sequence, loops,
// killing, duration 0, shortest-way rotation and the position shake. The expected numbers come
// from the easing formulas by hand (out-quad f = -t (t - 2), so f(0.25) = 0.4375, f(0.5) = 0.75,
// f(0.75) = 0.9375).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/random.hpp"
#include "platform/core/runtime.hpp"
#include "platform/core/tween.hpp"

namespace tapland {
namespace {

// Checks tweens and sequences by advancing them by chosen amounts and comparing the target's
// transform with values worked out by hand. A TweenSpec describes a tween; playing it, or adding
// it to a sequence, puts it to work, and the TweenHandle returned controls and queries it. Most
// tests use the fixture's own Tweens object, so time passes just by the seconds handed to update,
// and two use the one inside a Runtime. The groups build on each other: single tweens and loops
// first, then sequences, killing, duration 0, rotation and the shake.
constexpr float kTol = 1e-4f;

struct TweenTest : ::testing::Test {
    ComponentRegistry registry;
    Runtime rt{registry};
    // Separate from rt.tweens(): stepping rt does not advance it, and updating it does not run a
    // frame.
    Tweens tweens;  // a runtime of our own, stepped by hand
    GameObject& obj = rt.root().add_child("item");
    GameObject& other = rt.root().add_child("other");

    float x() const { return obj.local_position().x; }
    // Stands for outside code moving the object. It also sets y and z to 0.
    void place(float px) { obj.set_local_position({px, 0, 0}); }
    TweenSpec move_x(float to, float duration_s) { return move_local_to(obj, {to, 0, 0}, duration_s); }
};

// Difference of two angles in degrees, the short way round.
float angle_between(float a, float b) { return std::fabs(std::remainder(a - b, 360.0f)); }

// --- start values and timing ---

TEST_F(TweenTest, ATweenStartsFromWhereItsTargetIsAtTheFirstUpdateNotWhereItWasBuilt) {
    TweenSpec spec = move_x(10, 1).ease(Ease::Linear);
    place(2);  // after the TweenSpec was built
    tweens.play(spec);
    place(4);  // after play, before the first update
    tweens.update(0.5f);
    EXPECT_NEAR(x(), 7, kTol);  // 4 + 6 * 0.5
}

TEST_F(TweenTest, TheDefaultEasingIsOutQuad) {
    tweens.play(move_x(10, 1));
    tweens.update(0.5f);
    EXPECT_NEAR(x(), 7.5f, kTol);
}

TEST_F(TweenTest, ATweenCreatedDuringAFrameAdvancesByThatWholeFrameInTheSameFrame) {
    // Played on the runtime's own tweens, because here a frame has to advance them. At 60 units a
    // second, one frame is one unit.
    rt.tweens().play(move_x(60, 1).ease(Ease::Linear));
    rt.step();
    EXPECT_NEAR(x(), 60 * Runtime::kVirtualFrameTime, 1e-3f);
}

TEST_F(TweenTest, ADelayedTweenReadsItsStartWhenTheDelayHasRunOut) {
    tweens.play(move_x(10, 1).ease(Ease::Linear).delay(0.5f));
    tweens.update(0.25f);
    // Nothing is written during the delay, so the object may still be moved freely until the start
    // is read.
    EXPECT_EQ(x(), 0);
    place(6);
    // 0.75 s have passed in all, less the delay of 0.5 s.
    tweens.update(0.5f);  // 0.25 s into the tween itself
    EXPECT_NEAR(x(), 7, kTol);  // 6 + 4 * 0.25
}

TEST_F(TweenTest, AFinishedTweenLandsExactlyOnItsTargetAndIsKilled) {
    bool completed = false;
    TweenHandle h = tweens.play(move_local_to(obj, {0.3f, 0.7f, -1.1f}, 0.5f).on_complete([&] { completed = true; }));
    place(0.1f);
    tweens.update(0.2f);
    EXPECT_TRUE(h.playing());
    // Runs past the end, 0.6 s of 0.5 s. The comparison below is exact, so the end value itself
    // has to be written, free of interpolation rounding.
    tweens.update(0.4f);
    EXPECT_EQ(obj.local_position(), (Vec3{0.3f, 0.7f, -1.1f}));
    EXPECT_TRUE(completed);
    EXPECT_FALSE(h.alive());
    EXPECT_EQ(tweens.alive_count(), 0u);
}

TEST_F(TweenTest, OneSpecUsedTwiceKeepsSeparateStartValues) {
    // A TweenSpec is a template: each use reads its own start, and a backward pass of the first use
    // returns to the first use's start.
    const TweenSpec grow = scale_to(obj, {2, 2, 2}, 0.5f).ease(Ease::Linear);
    TweenHandle seq = tweens.sequence();
    seq.append(grow).append(scale_to(obj, {1.5f, 1.5f, 1.5f}, 0.5f).ease(Ease::Linear)).append(grow);
    seq.set_loops(2, LoopType::Yoyo);
    // The passes run 1 to 2, 2 to 1.5 and 1.5 to 2, half a second each. At 1.25 s the third is
    // half done.
    tweens.update(1.25f);
    EXPECT_NEAR(obj.local_scale().x, 1.75f, kTol);  // the second use starts from 1.5
    tweens.update(1.5f);                            // back to 0.25: the first use, from 1
    EXPECT_NEAR(obj.local_scale().x, 1.5f, kTol);
}

// --- loops ---

struct LoopSample {
    float time_s;
    float expected;
};

TEST_F(TweenTest, AYoyoLoopPlaysTheBackwardPassAsTheExactTimeReverse) {
    // Forward: 10 f(t); backward at t into the pass: 10 f(1 - t), an in-quad look on the way back.
    tweens.play(move_x(10, 1).loops(2, LoopType::Yoyo));
    const LoopSample samples[] = {{0.25f, 4.375f}, {0.5f, 7.5f}, {1.25f, 9.375f}, {1.5f, 7.5f}, {1.75f, 4.375f}};
    float now = 0;
    for (const auto& s : samples) {
        // update takes the time since the last call, while the samples hold absolute times.
        tweens.update(s.time_s - now);
        now = s.time_s;
        EXPECT_NEAR(x(), s.expected, kTol) << "at " << s.time_s << " s";
    }
    tweens.update(0.5f);
    EXPECT_EQ(x(), 0);  // two passes end back at the start
    EXPECT_EQ(tweens.alive_count(), 0u);
}

TEST_F(TweenTest, TimeLeftOverAtATurnaroundCarriesIntoTheNextPass) {
    tweens.play(move_x(10, 1).loops(-1, LoopType::Yoyo));
    // 0.25 s are left after the turn, which gives 10 f(0.75). Dropping them would leave the value
    // at 10.
    tweens.update(1.25f);  // one update across the turnaround
    EXPECT_NEAR(x(), 9.375f, kTol);
    tweens.update(1.0f);  // across the next one: 0.25 s into a forward pass
    EXPECT_NEAR(x(), 4.375f, kTol);
}

TEST_F(TweenTest, RestartLoopsReuseTheStoredStartInsteadOfReadingTheTargetAgain) {
    TweenHandle h = tweens.play(move_x(10, 1).ease(Ease::Linear).loops(3));
    tweens.update(1.0f);
    place(50);  // something else moves it between passes
    tweens.update(0.25f);
    // From the stored start 0 a quarter of the way is 2.5; reading the target again would give 50
    // - 40 * 0.25 = 40.
    EXPECT_NEAR(x(), 2.5f, kTol);
    EXPECT_TRUE(h.playing());
}

// --- sequences: placement ---

struct PlacementStep {
    // Interval adds empty time and no child, so it has no entry among the expected starts.
    enum Kind { Append, Insert, Join, Interval } kind;
    float duration_s;  // of the child, or of the interval
    float at_s = 0;     // Insert only
    float delay_s = 0;
};

struct PlacementCase {
    const char* name;
    std::vector<PlacementStep> steps;
    // Includes the child's own delay: these are the times at which it begins to move.
    std::vector<float> child_starts_s;  // expected start of each child, in the order added
    float duration_s;
};

class SequencePlacement : public TweenTest, public ::testing::WithParamInterface<PlacementCase> {};

// Gives each child an object of its own, so that the time at which it moves can be read apart from
// the others.
TEST_P(SequencePlacement, PutsEachChildAtItsTimeAndEndsAtTheLatestEnd) {
    const auto& c = GetParam();
    // Child k drives object k's x from 0 to 1, linearly.
    std::vector<GameObject*> targets;
    std::vector<float> durations;
    TweenHandle seq = tweens.sequence();
    for (const auto& step : c.steps) {
        if (step.kind == PlacementStep::Interval) {
            seq.append_interval(step.duration_s);
            continue;
        }
        GameObject& t = rt.root().add_child("child" + std::to_string(targets.size()));
        targets.push_back(&t);
        // Kept without the delay, since the half-way sample is taken from the moment the child
        // begins to move.
        durations.push_back(step.duration_s);
        TweenSpec spec = move_local_to(t, {1, 0, 0}, step.duration_s).ease(Ease::Linear).delay(step.delay_s);
        if (step.kind == PlacementStep::Append) seq.append(spec);
        if (step.kind == PlacementStep::Insert) seq.insert(step.at_s, spec);
        if (step.kind == PlacementStep::Join) seq.join(spec);
    }
    ASSERT_EQ(targets.size(), c.child_starts_s.size());
    EXPECT_NEAR(seq.duration_s(), c.duration_s, kTol);

    // Sample each child just before its start (untouched) and half-way through (at 0.5).
    struct Sample {
        float time_s;
        size_t child;
        float expected;
    };
    std::vector<Sample> samples;
    for (size_t k = 0; k < targets.size(); ++k) {
        // A child that starts at 0 has no moment before its start, so it gets the half-way sample
        // alone.
        if (c.child_starts_s[k] > 0.02f) samples.push_back({c.child_starts_s[k] - 0.01f, k, 0.0f});
        samples.push_back({c.child_starts_s[k] + durations[k] / 2, k, 0.5f});
    }
    // The samples are gathered child by child, but the sequence is played forward once, so the
    // times must not go down.
    std::stable_sort(samples.begin(), samples.end(), [](auto& a, auto& b) { return a.time_s < b.time_s; });
    float now = 0;
    for (const auto& s : samples) {
        tweens.update(s.time_s - now);
        now = s.time_s;
        EXPECT_NEAR(targets[s.child]->local_position().x, s.expected, kTol)
            << "child " << s.child << " at " << s.time_s << " s";
    }
}

using P = PlacementStep;
// Append starts at the current end, and Join at the start of the last child: after children at 0
// and 0.5 s, a joined one of 1 s also starts at 0.5 and stretches the whole to 1.5 s. A delay
// shifts its child and what is appended after it: 0.2 + 0.5 = 0.7 s is where the next one begins.
// An insert extends the sequence just when it ends later than everything else, so 0.6 + 0.25 =
// 0.85 s is the length in the last case.
INSTANTIATE_TEST_SUITE_P(
    Tweens, SequencePlacement,
    ::testing::Values(
        PlacementCase{"AppendGoesAtTheCurrentDuration", {{P::Append, 0.5f}, {P::Append, 0.25f}}, {0, 0.5f}, 0.75f},
        PlacementCase{"InsertGoesAtAnAbsoluteTimeAndExtends", {{P::Append, 0.5f}, {P::Insert, 0.5f, 2.0f}}, {0, 2.0f}, 2.5f},
        PlacementCase{"InsertInsideDoesNotExtend", {{P::Append, 0.5f}, {P::Insert, 0.2f, 0.1f}}, {0, 0.1f}, 0.5f},
        PlacementCase{"JoinGoesAtTheLastChildsStart",
                      {{P::Append, 0.5f}, {P::Append, 0.25f}, {P::Join, 1.0f}}, {0, 0.5f, 0.5f}, 1.5f},
        PlacementCase{"JoinFollowsAnInsert", {{P::Insert, 0.5f, 1.0f}, {P::Join, 0.75f}}, {1.0f, 1.0f}, 1.75f},
        PlacementCase{"AnIntervalLeavesAGap", {{P::Append, 0.2f}, {P::Interval, 0.3f}, {P::Append, 0.2f}}, {0, 0.5f}, 0.7f},
        PlacementCase{"AChildsDelayBecomesAnOffset",
                      {{P::Append, 0.5f, 0, 0.2f}, {P::Append, 0.25f}}, {0.2f, 0.7f}, 0.95f},
        PlacementCase{"InsertionOrderDoesNotMatter",
                      {{P::Insert, 0.25f, 0.6f}, {P::Insert, 0.5f, 0.0f}}, {0.6f, 0.0f}, 0.85f}),
    [](const auto& info) { return std::string(info.param.name); });

// --- sequences: start values ---

TEST_F(TweenTest, AChildInsertedAtHalfASecondReadsItsStartThen) {
    TweenHandle seq = tweens.sequence();
    // Runs on the other object, so that the sequence is under way before the child under test
    // begins.
    seq.insert(0, scale_to(other, {2, 2, 2}, 1));
    seq.insert(0.5f, move_x(10, 0.5f));
    tweens.update(0.25f);
    EXPECT_EQ(x(), 0);  // not reached yet
    place(4);
    tweens.update(0.5f);  // 0.25 s into the child
    // 0.25 s of 0.5 s is half-way, where out-quad stands at 0.75: 4 + 4.5 = 8.5.
    EXPECT_NEAR(x(), 4 + 6 * 0.75f, kTol);
}

TEST_F(TweenTest, AChildThePlayheadPassedIsSetToItsEndBeforeTheNextChildReadsItsStart) {
    TweenHandle seq = tweens.sequence();
    seq.append(scale_to(obj, {2, 2, 2}, 0.2f));
    seq.append(scale_to(obj, {3, 3, 3}, 0.2f));
    tweens.update(0.3f);  // jumps over the whole first child
    // The first child leaves 2 behind and the second goes from there, half-way at f(0.5). Had the
    // first been skipped, the second would start from 1 and give 2.5.
    EXPECT_NEAR(obj.local_scale().x, 2 + 1 * 0.75f, kTol);
}

TEST_F(TweenTest, ASequenceEasingRemapsThePlayheadAndChildrenEaseOnTop) {
    TweenHandle seq = tweens.sequence();
    seq.append(move_x(10, 1).ease(Ease::Linear));
    seq.set_ease(Ease::InQuad);
    tweens.update(0.5f);
    EXPECT_NEAR(x(), 2.5f, kTol);  // p' = 1 * (0.5)^2
}

TEST_F(TweenTest, AYoyoSequenceRunsItsChildrenBackwardAndForwardAgain) {
    TweenHandle seq = tweens.sequence();
    seq.append(move_x(10, 1));  // out-quad
    seq.append(scale_to(obj, {3, 3, 3}, 1).ease(Ease::Linear));
    // A pass lasts 2 s, so the pattern repeats every 4 s: 4.5 s is the same as 0.5 s, and 5.5 s
    // the same as 1.5 s.
    seq.set_loops(-1, LoopType::Yoyo);
    struct Sample {
        float time_s, x, scale;
    };
    const Sample samples[] = {
        {0.25f, 4.375f, 1},  // forward, in the first child
        {2.5f, 10, 2},       // backward, playhead at 1.5: the second child half-way back
        {3.5f, 7.5f, 1},     // playhead at 0.5: the first child at f(0.5), the second at its start
        {3.75f, 4.375f, 1},  // playhead at 0.25: f(0.25)
        {4.5f, 7.5f, 1},     // forward again
        {5.5f, 10, 2},
    };
    float now = 0;
    for (const auto& s : samples) {
        tweens.update(s.time_s - now);
        now = s.time_s;
        EXPECT_NEAR(x(), s.x, kTol) << "at " << s.time_s << " s";
        EXPECT_NEAR(obj.local_scale().x, s.scale, kTol) << "at " << s.time_s << " s";
    }
}

TEST_F(TweenTest, ABackwardJumpOverTwoChildrenOnOnePropertyLandsOnTheEarlierOne) {
    TweenHandle seq = tweens.sequence();
    seq.append(scale_to(obj, {2, 2, 2}, 0.5f).ease(Ease::Linear));
    seq.append(scale_to(obj, {3, 3, 3}, 0.5f).ease(Ease::Linear));
    seq.set_loops(2, LoopType::Yoyo);
    tweens.update(1.0f);
    EXPECT_EQ(obj.local_scale().x, 3);
    // Going backward, the later child has to be undone first, to 2, and the earlier one set after
    // it, to 1.5. The other order would leave the scale at 2.
    tweens.update(0.75f);  // playhead from 1 back to 0.25 in one update
    EXPECT_NEAR(obj.local_scale().x, 1.5f, kTol);
    tweens.update(0.25f);
    EXPECT_EQ(obj.local_scale().x, 1);
    EXPECT_FALSE(seq.alive());
}

TEST_F(TweenTest, ARestartingSequenceRewindsToTheStoredStartsAndNeverReadsThemAgain) {
    TweenHandle seq = tweens.sequence();
    seq.append(scale_to(obj, {2, 2, 2}, 1).ease(Ease::Linear));
    seq.set_loops(2);
    tweens.update(1.0f);
    // Landing exactly on the end of a pass shows the start of the next one, not the end value 2.
    EXPECT_NEAR(obj.local_scale().x, 1, kTol);  // rewound at the end of the first pass
    obj.set_local_scale({7, 7, 7});
    tweens.update(0.25f);
    // From the stored start, 1 + 0.25. A fresh reading of 7 would give 5.75.
    EXPECT_NEAR(obj.local_scale().x, 1.25f, kTol);
}

TEST_F(TweenTest, AutoKillOffKeepsAFinishedSequenceAlivePausedAtItsEnd) {
    int completions = 0;
    TweenHandle seq = tweens.sequence();
    seq.append(move_x(10, 0.5f)).set_auto_kill(false).on_complete([&] { ++completions; });
    // Runs past the end: the completion callback comes once, and the sequence then stays paused
    // instead of being removed.
    tweens.update(0.6f);
    EXPECT_TRUE(seq.alive());
    EXPECT_FALSE(seq.playing());
    EXPECT_EQ(x(), 10);
    EXPECT_EQ(completions, 1);
    place(3);
    tweens.update(0.5f);
    EXPECT_EQ(x(), 3);  // paused: it applies nothing more
    EXPECT_EQ(completions, 1);
    // Still counted while paused, so whoever turns auto-kill off has to kill the tween in the end.
    EXPECT_EQ(tweens.alive_count(), 1u);
    seq.kill();
    EXPECT_FALSE(seq.alive());
    EXPECT_EQ(tweens.alive_count(), 0u);
}

TEST_F(TweenTest, AliveCountCountsSequencesButNotTheirChildren) {
    TweenHandle seq = tweens.sequence();
    seq.append(move_x(1, 1)).append(move_x(2, 1)).append(move_x(3, 1));
    tweens.play(scale_to(obj, {2, 2, 2}, 1));
    EXPECT_EQ(tweens.alive_count(), 2u);
}

// --- killing ---

TEST_F(TweenTest, KillLeavesValuesWhereTheyAreWithoutCompleting) {
    bool completed = false;
    TweenHandle h = tweens.play(move_x(10, 1).on_complete([&] { completed = true; }));
    tweens.update(0.5f);
    // Stops at 10 f(0.5) = 7.5, neither returning to the start nor jumping to the end.
    h.kill();
    tweens.update(1.0f);
    EXPECT_NEAR(x(), 7.5f, kTol);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(h.alive());
    EXPECT_FALSE(h.playing());
}

TEST_F(TweenTest, KillIsANoOpTwiceOnEmptyHandlesAndOnFinishedTweens) {
    TweenHandle empty;
    empty.kill();
    EXPECT_FALSE(empty.alive());

    TweenHandle finished = tweens.play(move_x(1, 0.1f));
    TweenHandle running = tweens.play(scale_to(obj, {2, 2, 2}, 1));
    tweens.update(0.2f);
    finished.kill();
    // A copy names the same tween, so killing through either handle ends it for both.
    TweenHandle copy = running;
    running.kill();
    copy.kill();
    running.kill();
    EXPECT_FALSE(copy.alive());
    EXPECT_EQ(tweens.alive_count(), 0u);

    // A stale handle must not reach a new tween that reuses its storage.
    TweenHandle fresh = tweens.play(move_x(5, 1));
    tweens.update(0);
    running.kill();
    EXPECT_TRUE(fresh.alive());
}

TEST(TweenHandles, AHandleKeptPastItsRuntimeIsHarmless) {
    // Boards keep handles in class-wide fields, which outlive a runtime (and a test).
    TweenHandle kept;
    {
        ComponentRegistry registry;
        Runtime rt{registry};
        GameObject& o = rt.root().add_child("o");
        kept = rt.tweens().play(move_local_to(o, {1, 0, 0}, 1));
        EXPECT_TRUE(kept.alive());
    }
    // The runtime and its tweens are destroyed by now, so the handle must notice that without
    // reading their memory. Its queries then answer as for an empty handle.
    kept.kill();
    EXPECT_FALSE(kept.alive());
    EXPECT_FALSE(kept.playing());
    EXPECT_EQ(kept.duration_s(), 0);
}

TEST_F(TweenTest, KillingASequenceKillsItsChildren) {
    TweenHandle seq = tweens.sequence();
    seq.append(move_x(10, 1).ease(Ease::Linear)).append(scale_to(other, {5, 5, 5}, 1));
    tweens.update(0.5f);
    seq.kill();
    // Long enough to have finished both children, had either outlived its sequence.
    tweens.update(2.0f);
    EXPECT_NEAR(x(), 5, kTol);
    EXPECT_EQ(other.local_scale().x, 1);  // never reached, never started
    EXPECT_EQ(tweens.alive_count(), 0u);
}

TEST_F(TweenTest, ATweenKilledInsideAnotherTweensOnCompleteAppliesNothingMore) {
    // Declared ahead of the callback that captures it by reference, and filled in before the first
    // update, when the callback can run.
    TweenHandle later;
    tweens.play(scale_to(other, {2, 2, 2}, 0.5f).on_complete([&] { later.kill(); }));
    later = tweens.play(move_x(10, 1).ease(Ease::Linear));
    tweens.update(0.25f);
    EXPECT_NEAR(x(), 2.5f, kTol);
    // Both tweens are due in this update, and they run in the order they were started. Without the
    // kill, x would reach 7.5.
    tweens.update(0.5f);  // the first completes and kills the second, which comes after it
    EXPECT_NEAR(x(), 2.5f, kTol);
    EXPECT_FALSE(later.alive());
    EXPECT_EQ(tweens.alive_count(), 0u);
}

TEST_F(TweenTest, ASequenceKilledByItsOwnChildsOnCompleteDoesNotComplete) {
    bool completed = false;
    TweenHandle seq = tweens.sequence();
    seq.append(move_x(10, 0.5f).on_complete([&] { seq.kill(); }));
    seq.append(scale_to(obj, {4, 4, 4}, 0.5f));
    seq.on_complete([&] { completed = true; });
    // The first child completes at 0.5 s and kills the sequence, yet this update still places the
    // second child at its 0.25 s, half-way, where the scale is 3.25. The next update adds nothing.
    tweens.update(0.75f);
    tweens.update(1.0f);
    EXPECT_FALSE(seq.alive());
    EXPECT_FALSE(completed);
    EXPECT_NEAR(obj.local_scale().x, 1 + 3 * 0.75f, kTol);  // left where the kill found it
}

TEST_F(TweenTest, ATweenStartedInsideAnOnCompleteStartsOnTheNextUpdateFromTheFinishedValue) {
    tweens.play(move_x(10, 0.5f).on_complete([&] { tweens.play(move_x(0, 1).ease(Ease::Linear)); }));
    tweens.update(0.5f);
    EXPECT_EQ(x(), 10);
    // The inner tween read 10 as its start and is half-way to 0 after its first 0.5 s. Had it also
    // taken part in the update that created it, it would be further on.
    tweens.update(0.5f);
    EXPECT_NEAR(x(), 5, kTol);
}

TEST_F(TweenTest, CallbacksMayStartManyTweensWhileTheSequenceThatCalledThemGoesOn) {
    // Starting tweens from a callback grows the runtime's storage in the middle of an update;
    // the sequence being updated must carry on unharmed (run under the sanitizers in CI).
    std::vector<std::unique_ptr<GameObject>> extra;
    TweenHandle seq = tweens.sequence();
    seq.append(move_x(10, 0.25f).on_complete([&] {
        for (int i = 0; i < 200; ++i) {
            // Held by pointer so that each object keeps its address while the vector grows, as the
            // tweens go on writing to it.
            extra.push_back(std::make_unique<GameObject>(rt, "extra", nullptr));
            tweens.play(scale_to(*extra.back(), {2, 2, 2}, 1));
        }
    }));
    seq.append(scale_to(obj, {3, 3, 3}, 0.5f).ease(Ease::Linear));
    // The callback runs at 0.25 s inside this update, and the second child then covers its first
    // 0.25 s, half of the way from 1 to 3.
    tweens.update(0.5f);
    EXPECT_EQ(x(), 10);
    EXPECT_NEAR(obj.local_scale().x, 2, kTol);
    // The 200 new tweens and the sequence itself.
    EXPECT_EQ(tweens.alive_count(), 201u);
    tweens.update(0.5f);
    EXPECT_EQ(obj.local_scale().x, 3);
    EXPECT_NEAR(extra.back()->local_scale().x, 1.75f, kTol);  // started one update after the callback
}

// --- duration 0 ---

TEST_F(TweenTest, AZeroDurationTweenSetsItsValueInsidePlay) {
    bool completed = false;
    // The callback runs before play returns, so it must not rely on the handle, which is not
    // assigned yet and is already dead when it is.
    TweenHandle h = tweens.play(scale_to(obj, {1.15f, 1.15f, 1.15f}, 0).on_complete([&] { completed = true; }));
    EXPECT_EQ(obj.local_scale(), (Vec3{1.15f, 1.15f, 1.15f}));
    EXPECT_TRUE(completed);
    EXPECT_FALSE(h.alive());
}

TEST_F(TweenTest, AZeroDurationChildAtZeroAppliesOnTheSequencesFirstUpdate) {
    TweenHandle seq = tweens.sequence();
    seq.append(scale_to(obj, {2, 2, 2}, 0));
    seq.append(scale_to(obj, {4, 4, 4}, 1).ease(Ease::Linear));
    // Unlike a single tween of duration 0, a child waits for its sequence to be updated, which
    // leaves time to add the rest.
    EXPECT_EQ(obj.local_scale().x, 1);  // not at creation
    tweens.update(0.5f);
    EXPECT_NEAR(obj.local_scale().x, 3, kTol);  // the next child read 2 as its start
}

TEST_F(TweenTest, ASequenceOfOnlyZeroDurationChildrenAppliesThemAllInOrderAndCompletes) {
    TweenHandle seq = tweens.sequence();
    seq.append(scale_to(obj, {2, 2, 2}, 0)).append(scale_to(obj, {3, 3, 3}, 0)).append(move_x(4, 0));
    // The sequence has length 0, so the first update of any size finishes it.
    tweens.update(1 / 60.0f);
    EXPECT_EQ(obj.local_scale().x, 3);
    EXPECT_EQ(x(), 4);
    EXPECT_FALSE(seq.alive());
}

TEST_F(TweenTest, AZeroDurationChildAppliesWhenThePlayheadCrossesItAndAgainOnTheWayBack) {
    TweenHandle seq = tweens.sequence();
    seq.insert(0, move_x(10, 1));
    seq.insert(0.5f, scale_to(obj, {5, 5, 5}, 0));
    seq.set_loops(2, LoopType::Yoyo);
    tweens.update(0.4f);
    EXPECT_EQ(obj.local_scale().x, 1);
    tweens.update(0.2f);
    EXPECT_EQ(obj.local_scale().x, 5);
    // A value the tween would not write, so that a repeated application shows.
    obj.set_local_scale({9, 9, 9});
    tweens.update(0.2f);
    EXPECT_EQ(obj.local_scale().x, 9);  // applied once on crossing, not every update
    // Total time is 1.8 s, which puts the playhead at 0.2 on the way back, past 0.5 once more.
    tweens.update(1.0f);                // backward across 0.5: the end value again, not a revert
    EXPECT_EQ(obj.local_scale().x, 5);
}

// --- rotation ---

struct TurnCase {
    const char* name;
    float from_z, to_z;
    // Chosen so that a turn the long way round misses them: from 350 to 10 by way of 180 would be
    // at 265 after a quarter.
    float quarter_z, half_z;  // linear, at 0.25 and 0.5 of the way
};

class ShortestTurn : public TweenTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(ShortestTurn, TurnsEachAxisTheShortWay) {
    const auto& c = GetParam();
    obj.set_local_euler({0, 0, c.from_z});
    tweens.play(rotate_local_to(obj, {0, 0, c.to_z}, 1).ease(Ease::Linear));
    tweens.update(0.25f);
    EXPECT_LT(angle_between(obj.local_euler().z, c.quarter_z), 1e-3f) << obj.local_euler().z;
    tweens.update(0.25f);
    EXPECT_LT(angle_between(obj.local_euler().z, c.half_z), 1e-3f) << obj.local_euler().z;
    tweens.update(0.5f);
    EXPECT_LT(angle_between(obj.local_euler().z, c.to_z), 1e-3f);
    // Angles are compared modulo a full turn above, so the range they are read back in needs its
    // own check.
    EXPECT_GE(obj.local_euler().z, 0);
    EXPECT_LT(obj.local_euler().z, 360);
}

// From 350 to 10 is 20 degrees forward: 355 after a quarter, 0 at the half. For 180 degrees both
// ways are equally long and the sign of the target decides: 180 passes 45, -180 passes 315. A
// target of 810 counts as 90, so a quarter of it is 22.5.
INSTANTIATE_TEST_SUITE_P(Tweens, ShortestTurn,
                         ::testing::Values(TurnCase{"From350To10PassesThroughZero", 350, 10, 355, 0},
                                           TurnCase{"From350To30TurnsForty", 350, 30, 0, 10},
                                           TurnCase{"From10To350TurnsBack", 10, 350, 5, 0},
                                           TurnCase{"From0To180KeepsItsSign", 0, 180, 45, 90},
                                           TurnCase{"From0ToMinus180KeepsItsSign", 0, -180, 315, 270},
                                           TurnCase{"ATargetOverAFullTurnIsTakenMod360", 0, 810, 22.5f, 45}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, ACardTurnedAboutYAndBackSweepsOnlyY) {
    TweenHandle seq = tweens.sequence();
    seq.append(rotate_local_to(obj, {0, 90, 0}, 0.5f).ease(Ease::Linear));
    seq.append(rotate_local_to(obj, {0, 0, 0}, 0.5f).ease(Ease::Linear));
    tweens.update(0.25f);
    // Compared exactly: x and z must stay at 0 and not pick up rounding from a conversion between
    // angles and another form.
    EXPECT_EQ(obj.local_euler(), (Vec3{0, 45, 0}));
    tweens.update(0.5f);
    EXPECT_NEAR(obj.local_euler().y, 45, kTol);
    tweens.update(0.25f);
    EXPECT_EQ(obj.local_euler(), (Vec3{0, 0, 0}));
}

TEST_F(TweenTest, AWorldRotationDrivesTheWorldAnglesUnderARotatedParent) {
    GameObject& parent = rt.root().add_child("parent");
    parent.set_local_euler({0, 0, 90});
    GameObject& child = parent.add_child("child");
    tweens.play(rotate_world_to(child, {0, 0, 180}, 1).ease(Ease::Linear));
    // The child inherits 90 degrees, so its world angle goes from 90 to 180 and is at 135
    // half-way. Less the parent's 90, the local angle is 45.
    tweens.update(0.5f);
    EXPECT_LT(angle_between(child.world_euler().z, 135), 1e-2f);
    EXPECT_LT(angle_between(child.local_euler().z, 45), 1e-2f);
}

// --- shake ---

struct ShakeTest : TweenTest {
    // A fixed seed, so each run of a test sees the same shake.
    Random random{12345};
    // Positions sampled every frame until the shake is over.
    std::vector<Vec3> run(const TweenSpec& spec, float duration_s) {
        std::vector<Vec3> out;
        tweens.play(spec);
        // Goes on for 0.05 s, about three frames, past the end, so the last position is taken
        // after the shake is over.
        for (float t = 0; t < duration_s + 0.05f; t += 1 / 60.0f) {
            tweens.update(1 / 60.0f);
            out.push_back(obj.local_position());
        }
        return out;
    }
};

TEST_F(ShakeTest, EndsExactlyAtItsStartAndNeverMovesZWhenZStrengthIsZero) {
    obj.set_local_position({1.3f, -2.7f, 0.4f});
    const auto path = run(shake_position(obj, {.duration_s = 0.5f, .strength = {1, 1, 0}, .vibrato = 10, .randomness_deg = 90, .snapping = false, .fade_out = true}, random), 0.5f);
    // Exact, since a shake repeated often would otherwise let the object drift away from its
    // place.
    EXPECT_EQ(path.back(), (Vec3{1.3f, -2.7f, 0.4f}));
    float moved = 0;
    for (const Vec3& p : path) {
        EXPECT_EQ(p.z, 0.4f);
        moved = std::max(moved, (p - Vec3{1.3f, -2.7f, 0.4f}).length());
    }
    // Guards against a shake that passes the other checks by hardly moving.
    EXPECT_GT(moved, 0.5f);
    EXPECT_EQ(tweens.alive_count(), 0u);
}

TEST_F(ShakeTest, TenOscillationsOverHalfASecondMakeFiveEqualSegments) {
    // Strength along x only and no randomness: the waypoints are +-1 in turn, then 0.
    tweens.play(shake_position(obj, {.duration_s = 0.5f, .strength = {1, 0, 0}, .vibrato = 10, .randomness_deg = 0, .snapping = false, .fade_out = false}, random));
    float previous = 0;
    for (int k = 1; k <= 4; ++k) {
        tweens.update(0.1f);
        EXPECT_NEAR(std::fabs(x()), 1, 1e-3f) << "waypoint " << k;
        if (k > 1) {
            // A negative product means that two neighbouring waypoints lie on opposite sides of
            // the start.
            EXPECT_LT(x() * previous, 0) << "waypoint " << k << " turns the other way";
        }
        previous = x();
    }
    tweens.update(0.1f);
    EXPECT_EQ(x(), 0);
}

TEST_F(ShakeTest, FadeOutShrinksTheAmplitudeAndLengthensTheSegments) {
    // N = 5: segments weighted 1..5 of 15 (ends at 1/15, 3/15, 6/15, 10/15 of 0.5 s); the
    // magnitude drops by 1/5 per waypoint.
    tweens.play(shake_position(obj, {.duration_s = 0.5f, .strength = {1, 0, 0}, .vibrato = 10, .randomness_deg = 0, .snapping = false, .fade_out = true}, random));
    // Times are the running sums 1, 3, 6 and 10 of the weights, over 15, times 0.5 s; so the third
    // is 6 / 15 * 0.5 = 3 / 15. The fifth segment leads back to the start and is not listed.
    const LoopSample waypoints[] = {{0.5f / 15, 1}, {1.5f / 15, 0.8f}, {3.0f / 15, 0.6f}, {5.0f / 15, 0.4f}};
    float now = 0;
    for (const auto& w : waypoints) {
        tweens.update(w.time_s - now);
        now = w.time_s;
        EXPECT_NEAR(std::fabs(x()), w.expected, 1e-3f) << "at " << w.time_s << " s";
    }
}

TEST_F(ShakeTest, OffsetsAreAddedToThePositionAtStartUp) {
    TweenSpec spec = shake_position(obj, {.duration_s = 0.3f, .strength = {0.5f, 0.5f, 0}, .vibrato = 20, .randomness_deg = 90, .snapping = false, .fade_out = true}, random);
    obj.set_local_position({5, 5, 0});  // moved after the shake was built
    const auto path = run(spec, 0.3f);
    // Strength 0.5 in x and y allows an offset of at most the square root of 0.25 + 0.25. Offsets
    // from the place where the shake was built would be about 7 units off.
    for (const Vec3& p : path) EXPECT_LE((p - Vec3{5, 5, 0}).length(), std::sqrt(0.5f) + 1e-4f);
    EXPECT_EQ(path.back(), (Vec3{5, 5, 0}));
}

TEST_F(ShakeTest, SnappingKeepsTheOffsetsOnWholeUnits) {
    // Both fractions are exact in binary, so taking them off again leaves a whole number and the
    // checks can compare without a tolerance.
    obj.set_local_position({0.25f, 0.5f, 0});
    const auto path = run(shake_position(obj, {.duration_s = 0.5f, .strength = {3, 3, 0}, .vibrato = 10, .randomness_deg = 90, .snapping = true, .fade_out = false}, random), 0.5f);
    // Covers each frame, so positions between two waypoints have to be rounded too.
    for (const Vec3& p : path) {
        EXPECT_EQ(p.x - 0.25f, std::round(p.x - 0.25f));
        EXPECT_EQ(p.y - 0.5f, std::round(p.y - 0.5f));
    }
    EXPECT_EQ(path.back(), (Vec3{0.25f, 0.5f, 0}));
}

TEST_F(ShakeTest, AShakeOfDurationZeroDoesNothing) {
    obj.set_local_position({1, 2, 3});
    TweenHandle h = tweens.play(shake_position(obj, {.duration_s = 0, .strength = {1, 1, 1}, .vibrato = 10, .randomness_deg = 90, .snapping = false, .fade_out = true}, random));
    tweens.update(0.1f);
    EXPECT_EQ(obj.local_position(), (Vec3{1, 2, 3}));
    // Nothing is left waiting: a shake of no length is finished and its handle dead.
    EXPECT_FALSE(h.alive());
}

TEST_F(ShakeTest, MovesLinearlyBetweenWaypointsWhateverTheEasing) {
    tweens.play(shake_position(obj, {.duration_s = 0.5f, .strength = {1, 0, 0}, .vibrato = 10, .randomness_deg = 0, .snapping = false, .fade_out = false}, random).ease(Ease::InOutBounce));
    tweens.update(0.05f);  // half-way to the first waypoint
    // A segment lasts 0.1 s, so 0.05 s is half of the way to 1. A bounce applied to the whole
    // shake or to a segment's offset from the start would not be free to change this.
    EXPECT_NEAR(std::fabs(x()), 0.5f, 1e-3f);
}

TEST_F(ShakeTest, TheSameSeedGivesTheSameShake) {
    // Two generators with one seed: a shared one would hand the second shake the numbers after
    // those of the first.
    Random a{7}, b{7};
    GameObject& twin = rt.root().add_child("twin");
    tweens.play(shake_position(obj, {.duration_s = 0.4f, .strength = {1, 1, 0}, .vibrato = 15, .randomness_deg = 60, .snapping = false, .fade_out = true}, a));
    tweens.play(shake_position(twin, {.duration_s = 0.4f, .strength = {1, 1, 0}, .vibrato = 15, .randomness_deg = 60, .snapping = false, .fade_out = true}, b));
    // Ten frames are about 0.17 s of 0.4 s, so the positions are compared while both objects are
    // still shaking.
    for (int i = 0; i < 10; ++i) {
        tweens.update(1 / 60.0f);
        EXPECT_EQ(obj.local_position(), twin.local_position());
    }
}

}  // namespace
}  // namespace tapland
