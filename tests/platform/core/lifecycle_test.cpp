// Activation rules, delayed calls by name and timed routines.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/core/log.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/run_state.hpp"
#include "platform/core/runtime.hpp"
#include "platform/core/type_builder.hpp"

namespace tapland {
namespace {

// Checks in which order and in which frame the runtime calls component hooks, delayed calls and
// routines. Recorder appends a line per hook through g_events, which the Lifecycle fixture points
// at its own vector for the length of one test; the tests compare that vector with an exact list.
// Time moves only when a test steps the runtime, by 1/60 s a frame, so due times can be worked out
// as frame numbers. Hooks that depend on activation run inside add or set_active, while starts,
// frames and delayed calls wait for a step.
std::vector<std::string>* g_events = nullptr;

// Records its hooks as "name:hook".
struct Recorder : Component {
    std::string tag;
    explicit Recorder(std::string t = "r") : tag(std::move(t)) {}
    // Without a current test g_events is null and the hook leaves no trace, so a Recorder may
    // outlive the event list.
    void note(const char* hook) { if (g_events) g_events->push_back(tag + ":" + hook); }
    void on_created() override { note("created"); }
    void on_activated() override { note("activated"); }
    void on_started() override { note("started"); }
    void on_deactivated() override { note("deactivated"); }
    // Off by default, so that tests stepping many frames can still compare against a short list.
    void on_frame() override { if (frames_noted) note("frame"); }
    bool frames_noted = false;
    // Both operations add to this one number, so a sum tells which calls ran: 11 is one add of 10
    // and one ping.
    int pings = 0;
    void ping() { ++pings; note("ping"); }
    void add(int32_t n) { pings += n; }

    // Counts before it waits: 1 on starting, 2 after 0.5 s, 3 after 1.0 s. It has no end of its
    // own, so the counter must live until the routine is ended by deactivation.
    Routine counting(int* counter) {
        for (;;) {
            ++*counter;
            co_await wait_seconds(0.5);
        }
    }
    Routine one_frame_then(int* flag) {
        co_await next_frame();
        *flag = 1;
    }
    // Throws after `waits` waits of one frame each; never gets past the throw.
    Routine failing(int waits, int* after) {
        for (int i = 0; i < waits; ++i) co_await next_frame();
        // True for the counts the tests pass, 0 and 2, so the increment below is not reached and a
        // non-zero `after` would mean the routine went on past its error.
        if (waits >= 0) throw std::runtime_error("no picture for slot 3");
        ++*after;
    }

    // Built once, on the first call, and alive until the program ends, so the fresh registry of
    // each test can be given the same description.
    static const ComponentType& describe() {
        static const ComponentType t = TypeBuilder<Recorder>("Recorder").op("ping", &Recorder::ping).op("add", &Recorder::add).build();
        return t;
    }
};

struct Lifecycle : ::testing::Test {
    // Members are built before this body runs, so the runtime already holds the registry when
    // Recorder is added to it and has to see the later addition.
    Lifecycle() {
        registry.add(Recorder::describe());
        g_events = &events;
    }
    // Runs before the members are destroyed, so hooks called while the runtime is torn down write
    // nothing.
    ~Lifecycle() override { g_events = nullptr; }
    ComponentRegistry registry;
    std::vector<std::string> events;
    // Declared after the registry it refers to, and therefore destroyed before it.
    Runtime rt{registry};
    CaptureSink log;
    void SetUp() override { rt.log().add_sink(&log); }
};

TEST_F(Lifecycle, ActivationRunsCreatedThenActivatedAndStartsBeforeTheFirstFrame) {
    auto& o = rt.root().add_child("o");
    auto& r = o.add<Recorder>("o");
    r.frames_noted = true;
    // No step has run yet: adding to an active object calls both hooks on the spot, and only the
    // start is left for the next frame.
    EXPECT_EQ(events, (std::vector<std::string>{"o:created", "o:activated"}));
    rt.step();
    EXPECT_EQ(events, (std::vector<std::string>{"o:created", "o:activated", "o:started", "o:frame"}));
}

TEST_F(Lifecycle, AnObjectThatStartsInactiveGetsNothingUntilFirstActivated) {
    auto& o = rt.root().add_child("o", false);
    o.add<Recorder>("o");
    rt.step_frames(3);
    EXPECT_TRUE(events.empty());
    // Activation catches up on the creation hook that was held back; the start is missing from the
    // list because no step follows.
    o.set_active(true);
    EXPECT_EQ(events, (std::vector<std::string>{"o:created", "o:activated"}));
}

TEST_F(Lifecycle, ReactivationRepeatsNeitherCreatedNorStarted) {
    auto& o = rt.root().add_child("o");
    o.add<Recorder>("o");
    rt.step();
    o.set_active(false);
    o.set_active(true);
    rt.step();
    EXPECT_EQ(events, (std::vector<std::string>{"o:created", "o:activated", "o:started", "o:deactivated", "o:activated"}));
}

TEST_F(Lifecycle, ActivatingAParentActivatesItsSubtreeInTreeOrderAndSkipsInactiveChildren) {
    // Built under an inactive parent so that no hook runs until the whole subtree is in place.
    auto& p = rt.root().add_child("p", false);
    p.add<Recorder>("p");
    auto& a = p.add_child("a");
    a.add<Recorder>("a");
    a.add_child("a1").add<Recorder>("a1");
    p.add_child("b", false).add<Recorder>("b");
    p.add_child("c").add<Recorder>("c");
    p.set_active(true);
    // Each object finishes its own pair of hooks before its children begin, depth first: a1 comes
    // before c. The child b keeps its own inactive flag and is passed over.
    EXPECT_EQ(events, (std::vector<std::string>{"p:created", "p:activated", "a:created", "a:activated", "a1:created",
                                                "a1:activated", "c:created", "c:activated"}));
    events.clear();
    p.set_active(false);
    // Deactivation walks in the same order, parent first, not in reverse.
    EXPECT_EQ(events, (std::vector<std::string>{"p:deactivated", "a:deactivated", "a1:deactivated", "c:deactivated"}));
}

TEST_F(Lifecycle, DeactivatingAChildOfAnInactiveParentRunsNoHooks) {
    auto& p = rt.root().add_child("p");
    auto& c = p.add_child("c");
    c.add<Recorder>("c");
    rt.step();
    p.set_active(false);
    events.clear();
    // The parent is already inactive, so this changes the child's own flag but not its effective
    // state; that flag then keeps it out when the parent comes back.
    c.set_active(false);
    p.set_active(true);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(c.active_in_hierarchy());
}

TEST_F(Lifecycle, AComponentDeactivatedBeforeItsStartStartsAtItsNextActivation) {
    auto& o = rt.root().add_child("o");
    o.add<Recorder>("o");
    // Comes before any step, so the start is still owed. The step that follows must not pay it
    // while the object is inactive.
    o.set_active(false);
    rt.step();
    o.set_active(true);
    rt.step();
    EXPECT_EQ(events, (std::vector<std::string>{"o:created", "o:activated", "o:deactivated", "o:activated", "o:started"}));
}

TEST_F(Lifecycle, DelayedCallsRunAtTheirTimeEvenOnInactiveObjects) {
    auto& o = rt.root().add_child("o");
    auto& r = o.add<Recorder>("o");
    rt.step();  // frame 0, time 0
    rt.invoke(r, "ping", 0.5);
    rt.invoke(r, "add", 0.25, int32_t{10});
    o.set_active(false);
    rt.step_seconds(0.2);
    EXPECT_EQ(r.pings, 0);
    // 0.05 s is three frames, which brings the clock to frame 15, the 0.25 s at which the add of
    // 10 is due.
    rt.step_seconds(0.05);  // 0.25 s
    EXPECT_EQ(r.pings, 10);
    rt.step_seconds(0.2);
    EXPECT_EQ(r.pings, 10);
    rt.step_seconds(0.05);  // 0.5 s
    EXPECT_EQ(r.pings, 11);
}

TEST_F(Lifecycle, DelayedCallsDueInTheSameFrameRunInTimeThenRequestOrder) {
    auto& r = rt.root().add_child("o").add<Recorder>("o");
    rt.step();
    rt.invoke(r, "add", 0.1, int32_t{1});
    rt.invoke(r, "ping", 0.1);
    // 0.09 s lies between frame 5 (0.083 s) and frame 6 (0.1 s), so this call falls due in the
    // same frame as the two before it. The sum is 100 + 1 + 1.
    rt.invoke(r, "add", 0.09, int32_t{100});
    rt.step_seconds(0.1);
    EXPECT_EQ(r.pings, 102);
}

// A step asked for from C++ (member function, delay) and one asked for by name share one queue:
// due time first, then the order they were asked in, and neither runs in the frame that asks.
TEST_F(Lifecycle, TypedAndNamedDelayedCallsKeepOneOrder) {
    auto& r = rt.root().add_child("o").add<Recorder>("o");
    rt.step();
    std::vector<int32_t> seen;
    // Has no description in the registry: calls through a member function pointer need no
    // operation name.
    struct Tally : Component {
        std::vector<int32_t>* seen = nullptr;
        void see(int32_t n) { seen->push_back(n); }
    };
    auto& tally = rt.root().add_child("t").add<Tally>();
    tally.seen = &seen;
    rt.invoke(tally, &Tally::see, 0.1, int32_t{1});
    rt.invoke(r, "add", 0.1, int32_t{10});
    rt.invoke(tally, &Tally::see, 0.05, int32_t{2});
    // A delay of 0 still waits for the next step, as the empty list just below shows.
    rt.invoke(tally, &Tally::see, 0.0, int32_t{3});
    EXPECT_TRUE(seen.empty());
    rt.step();
    EXPECT_EQ(seen, (std::vector<int32_t>{3}));
    // Covers both remaining due times in one go. The 2 was asked for after the 1 but is due at
    // 0.05 s, so it comes first.
    rt.step_seconds(0.1);
    EXPECT_EQ(seen, (std::vector<int32_t>{3, 2, 1}));
    EXPECT_EQ(r.pings, 10);
    // Like calls by name, a typed call runs on an object deactivated meanwhile.
    rt.invoke(r, &Recorder::ping, 0.1);
    r.object().set_active(false);
    // 0.12 s leaves more than a frame's margin over the delay of 0.1 s.
    rt.step_seconds(0.12);
    EXPECT_EQ(r.pings, 11);
}

// State of the run: made on first use, one per type, and a new scene puts back only what the
// type's new_scene says.
TEST_F(Lifecycle, RunStatesLastTheRunAndHearOfANewScene) {
    struct Counts {
        int scenes = 0, kept = 0;
        void new_scene() { ++scenes; }
    };
    // Has no new_scene, which is allowed: a new scene then leaves the state as it was.
    struct Plain {
        int kept = 0;
    };
    auto& r = rt.root().add_child("o").add<Recorder>("o");
    run_state<Counts>(r).kept = 5;
    run_state<Plain>(r).kept = 7;
    // The same object is reached through a component and through the runtime.
    EXPECT_EQ(&run_state<Counts>(r), &rt.run_states().get<Counts>());
    // The old tree goes with the reset, so r must not be used from here on.
    rt.reset_scene();
    rt.reset_scene();
    EXPECT_EQ(rt.run_states().get<Counts>().scenes, 2);
    EXPECT_EQ(rt.run_states().get<Counts>().kept, 5);
    EXPECT_EQ(rt.run_states().get<Plain>().kept, 7);
}

TEST_F(Lifecycle, AnUnknownOperationNameIsOneErrorLineAndNothingRuns) {
    auto& r = rt.root().add_child("o").add<Recorder>("o");
    rt.step();
    EXPECT_FALSE(rt.call(r, "pong"));
    rt.invoke(r, "pong", 0.1);
    rt.step_seconds(0.2);
    // One line from the direct call and one from the delayed one. An assertion, because the checks
    // below index into the list.
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Error);
    EXPECT_EQ(log.lines[0].text, "unknown operation \"pong\" on component \"Recorder\" on \"o\"");
    EXPECT_EQ(r.pings, 0);
}

TEST_F(Lifecycle, RoutinesWaitTheirTimeAndEndForGoodOnDeactivation) {
    auto& o = rt.root().add_child("o");
    auto& r = o.add<Recorder>("o");
    rt.step();
    int count = 0;
    rt.start_routine(r, r.counting(&count));
    EXPECT_EQ(count, 1);  // runs to its first wait at once
    rt.step_seconds(0.5);
    EXPECT_EQ(count, 2);
    o.set_active(false);
    // The routine is gone as soon as set_active returns, without a step in between.
    EXPECT_EQ(rt.routine_count(), 0u);
    o.set_active(true);
    // Long enough for four more counts if activation had revived the routine.
    rt.step_seconds(2.0);
    EXPECT_EQ(count, 2);
}

TEST_F(Lifecycle, NextFrameResumesInTheFollowingFrame) {
    auto& r = rt.root().add_child("o").add<Recorder>("o");
    rt.step();
    int flag = 0;
    rt.start_routine(r, r.one_frame_then(&flag));
    // Starting ran the routine up to its wait, so the flag is set no earlier than the next step.
    EXPECT_EQ(flag, 0);
    rt.step();
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(rt.routine_count(), 0u);
}

// A routine that throws, at once or after it has waited, writes one error line naming its owner
// and ends; the other routines and the frames go on.
TEST_F(Lifecycle, ARoutineThatThrowsIsOneErrorLineAndEndsWhileTheGameGoesOn) {
    for (const int waits : {0, 2}) {
        SCOPED_TRACE("throws after " + std::to_string(waits) + " waits");
        // Both rounds share one runtime and one log, so the first round's line has to go before
        // lines are counted again.
        log.lines.clear();
        auto& r = rt.root().add_child("board").add<Recorder>("board");
        rt.step();
        int count = 0, after = 0;
        rt.start_routine(r, r.counting(&count));
        rt.start_routine(r, r.failing(waits, &after));
        // Counts fall at 0, 0.5 and 1.0 s, which makes 3. The failing routine throws on starting
        // or two frames later, well inside this second.
        rt.step_seconds(1.0);
        EXPECT_EQ(after, 0);
        EXPECT_EQ(count, 3) << "the other routine keeps its times";
        EXPECT_EQ(rt.routine_count(), 1u);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].level, LogLevel::Error);
        EXPECT_EQ(log.lines[0].text,
                  "routine of component \"Recorder\" on \"board\" ended by an error: no picture for slot 3");
        // Ends the counting routine, which holds a pointer to this round's `count` and would also
        // raise the next round's routine count to 2.
        r.object().set_active(false);
    }
}

TEST_F(Lifecycle, ARoutineIsNotStartedOnAnInactiveObject) {
    auto& o = rt.root().add_child("o");
    auto& r = o.add<Recorder>("o");
    o.set_active(false);
    int count = 0;
    // Calling the coroutine runs none of its body; start_routine would run it to its first wait,
    // and here it does not.
    rt.start_routine(r, r.counting(&count));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(rt.routine_count(), 0u);
}

TEST_F(Lifecycle, VirtualClockRunsFrameKAtKSixtieths) {
    rt.step();
    EXPECT_DOUBLE_EQ(rt.time_s(), 0.0);
    // The first step was frame 0 at time 0, so 60 more frames end on index 60.
    rt.step_seconds(1.0);
    EXPECT_EQ(rt.frame_index(), 60);
    EXPECT_NEAR(rt.time_s(), 1.0, 1e-9);
    EXPECT_FLOAT_EQ(rt.frame_time_s(), 1.0f / 60.0f);
}

}  // namespace
}  // namespace tapland

namespace tapland {
namespace {

// Attaches a Recorder to its own object, or to a child, from its activation hook.
struct Attacher : Component {
    bool to_child = false;
    void on_activated() override {
        // The hook runs at each activation, and the flag keeps later ones from attaching a second
        // Recorder.
        if (done) return;
        done = true;
        GameObject& target = to_child ? *object().children().front() : object();
        target.add<Recorder>("added");
    }
    bool done = false;
};

// Attaching happens while the activation walk is under way, so the new component could be met
// twice: once by add and once by the walk. One pair of hooks must come out, whether the target is
// the object being visited or a child still to be visited.
TEST_F(Lifecycle, AComponentAttachedDuringAnActivationIsActivatedOnce) {
    for (bool to_child : {false, true}) {
        SCOPED_TRACE(to_child ? "attached to a child" : "attached to its own object");
        events.clear();
        auto& p = rt.root().add_child(to_child ? "parent_child" : "parent_self", false);
        p.add_child("child");
        // Set after add, which is early enough because the parent is inactive and the hook has not
        // run.
        p.add<Attacher>().to_child = to_child;
        p.set_active(true);
        EXPECT_EQ(events, (std::vector<std::string>{"added:created", "added:activated"}));
        events.clear();
        p.set_active(false);
        EXPECT_EQ(events, (std::vector<std::string>{"added:deactivated"}));
    }
}

// A class-wide reference, as the boards keep one.
struct Keeper : Component {
    static GameObject* kept;
    static const ComponentType& describe() {
        // The reset function belongs to the type, not to an instance: the test attaches no Keeper,
        // and replacing the scene still clears the pointer.
        static const ComponentType t = TypeBuilder<Keeper>("Keeper").reset([] { kept = nullptr; }).build();
        return t;
    }
};
GameObject* Keeper::kept = nullptr;

TEST_F(Lifecycle, ReplacingTheSceneStartsClassWideStateAfresh) {
    registry.add(Keeper::describe());
    Keeper::kept = &rt.root().add_child("item");
    rt.reset_scene();
    EXPECT_EQ(Keeper::kept, nullptr) << "a reference into the old tree would dangle";
}

}  // namespace
}  // namespace tapland
