// Resting on a still screen: when the runtime may let a wall-clock loop sleep past a frame, and
// what the frame after such a sleep counts as game time.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <thread>

#include "platform/core/input.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/runtime.hpp"
#include "platform/core/tween.hpp"
#include "platform/core/type_builder.hpp"
#include "platform/core/ui.hpp"

namespace tapland {
namespace {

// Checks when the runtime lets its loop sleep and how it counts the time slept. The Resting tests
// run on the virtual clock and read rest_until_s, which is empty when the next frame must run,
// infinite when nothing is scheduled, and otherwise the time of the earliest scheduled call or
// routine. Sleeper supplies the work to schedule, a ping by name or at the end of a routine. The
// last test uses the wall clock and really sleeps, once as a stall and once as an announced rest.
struct Sleeper : Component {
    int pings = 0;
    void ping() { ++pings; }
    Routine wait_then_ping(double s) {
        co_await wait_seconds(s);
        ping();
    }
    Routine frame_then_ping() {
        co_await next_frame();
        ping();
    }
    static const ComponentType& describe() {
        static const ComponentType t = TypeBuilder<Sleeper>("Sleeper").op("ping", &Sleeper::ping).build();
        return t;
    }
};

// Registered before the fixture's members attach a Sleeper.
struct SleeperRegistry {
    SleeperRegistry() { registry.add(Sleeper::describe()); }
    ComponentRegistry registry;
};

// Bases are built before members, so the registry is filled by the time s is added. The members
// rely on their order as well: o needs rt, and s needs o.
struct Resting : ::testing::Test, SleeperRegistry {
    Runtime rt{registry};
    GameObject& o = rt.root().add_child("o");
    Sleeper& s = o.add<Sleeper>();
    void SetUp() override { rt.step(); }  // time 0, everything started
};

TEST_F(Resting, AStillSceneRestsUntilItsFirstScheduledCallOrForever) {
    ASSERT_TRUE(rt.rest_until_s());
    EXPECT_TRUE(std::isinf(*rt.rest_until_s()));

    // Asked for out of time order and from two sources, calls and routines, so the answer has to
    // be the earliest of them all: 0.75 s, from the routine.
    rt.invoke(s, "ping", 2.0);
    rt.start_routine(s, s.wait_then_ping(0.75));
    rt.invoke(s, "ping", 1.5);
    ASSERT_TRUE(rt.rest_until_s());
    EXPECT_DOUBLE_EQ(*rt.rest_until_s(), 0.75);

    rt.step_seconds(1.0);  // the routine's wait is over and it has ended
    ASSERT_TRUE(rt.rest_until_s());
    // Of the two calls left, at 1.5 s and 2.0 s, the nearer one counts.
    EXPECT_NEAR(*rt.rest_until_s(), 1.5, 1e-9);
}

// Each case leaves something that changes by itself from frame to frame: no rest.
struct Busy {
    // Serves as the failure message and, stripped to letters and digits, as the test's name, so it
    // must differ from case to case.
    const char* what;
    std::function<void(Resting&)> make;
};

class RestingWhileBusy : public Resting, public ::testing::WithParamInterface<Busy> {};

TEST_P(RestingWhileBusy, TheNextFrameMustRun) {
    GetParam().make(*this);
    EXPECT_FALSE(rt.rest_until_s()) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RestingWhileBusy,
    ::testing::Values(
        Busy{"a playing tween", [](Resting& t) { t.rt.tweens().play(move_local_to(t.o, {1, 0, 0}, 1)); }},
        Busy{"a tween waiting out its delay", [](Resting& t) { t.rt.tweens().play(move_local_to(t.o, {1, 0, 0}, 1).delay(3)); }},
        Busy{"a routine waiting a frame", [](Resting& t) { t.rt.start_routine(t.s, t.s.frame_then_ping()); }},
        Busy{"a press queued", [](Resting& t) { t.rt.input().queue_press({10, 10}); }},
        Busy{"the pointer held", [](Resting& t) {
                 t.rt.input().queue_press({10, 10});
                 // Two frames pass without a release, so it is the held pointer that forbids the
                 // rest and no longer the queued press.
                 t.rt.step();
                 t.rt.step();
             }},
        Busy{"a clip playing", [](Resting& t) {
                 auto& anim = t.o.add<AnimationPlayer>();
                 anim.clip = {{0.0f}, {1.0f, {1, 0, 0}}};
                 // Gets the player started before it plays, since a component still owed its start
                 // forbids a rest by itself.
                 t.rt.step();
                 anim.play();
             }},
        Busy{"a component not yet started", [](Resting& t) { t.rt.root().add_child("late").add<Sleeper>(); }}),
    [](const auto& info) {
        std::string n;
        // Test names may not hold spaces: "a press queued" becomes "apressqueued". The cast is
        // needed because isalnum is undefined for negative char values.
        for (const char* c = info.param.what; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) n += *c;
        return n;
    });

TEST_F(Resting, ATweenPausedAtItsEndOrAReleasedPointerLetsTheLoopRest) {
    TweenHandle kept = rt.tweens().play(move_local_to(o, {1, 0, 0}, 0.5f));
    // Keeps the tween in existence, paused, after its 0.5 s are over; the 0.6 s stepped below take
    // it past that end.
    kept.set_auto_kill(false);
    rt.input().queue_press({10, 10});
    rt.step();
    rt.input().queue_release();
    rt.step_seconds(0.6);
    // Without this the test could pass merely because the tween was gone.
    ASSERT_TRUE(kept.alive());
    EXPECT_TRUE(rt.rest_until_s());
}

TEST(RestingOnTheWallClock, TheFrameAfterARestCountsTheWholeSleepWithANormalFrameTime) {
    ComponentRegistry registry;
    registry.add(Sleeper::describe());
    RuntimeOptions options;
    options.virtual_clock = false;
    Runtime rt(registry, std::move(options));
    Sleeper& s = rt.root().add_child("o").add<Sleeper>();
    rt.step();
    rt.step();
    rt.invoke(s, "ping", 0.25);

    // A stall that was not a rest counts at most 0.1 s: the call is not due yet.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const double before = rt.time_s();
    rt.step();
    EXPECT_LE(rt.time_s() - before, 0.1 + 1e-9);
    EXPECT_EQ(s.pings, 0);

    // Marks the coming gap as a rest, so its 0.3 s count whole and carry the clock past the due
    // time.
    rt.rest_begins();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    rt.step();
    EXPECT_EQ(s.pings, 1);
    // Only the clock jumps. The frame time stays at one ordinary frame, so movement scaled by it
    // makes no leap after a rest.
    EXPECT_FLOAT_EQ(rt.frame_time_s(), float(Runtime::kVirtualFrameTime));
}

}  // namespace
}  // namespace tapland
