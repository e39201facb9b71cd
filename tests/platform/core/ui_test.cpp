// UI elements and the UI pointer phase: hit tests, pointer hooks, button clicks, scroll drags,
// the animation player and the content codecs of the UI types.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/input.hpp"
#include "platform/core/runtime.hpp"
#include "platform/core/type_builder.hpp"
#include "platform/core/ui.hpp"
#include "platform/core/ui_codecs.hpp"
#include "platform/core/ui_events.hpp"

namespace tapland {
namespace {

using Events = std::vector<std::string>;

// Writes the UI hooks it gets as "object:down" / "object:up", and clicks as "object:click".
struct PointerRecorder : Component {
    // Points at the fixture's list, which is set right after the component is added. The hooks use
    // it without a check, so a recorder added by hand must get it before the first press reaches
    // its object.
    Events* events = nullptr;
    void on_pointer_down() override { events->push_back(object().name() + ":down"); }
    void on_pointer_up() override { events->push_back(object().name() + ":up"); }
    void clicked() { events->push_back(object().name() + ":click"); }
    static const ComponentType& describe() {
        // The op name makes clicked() reachable from data: the Action in a button's on_click names
        // the component type and this op as strings, so renaming either here means changing the
        // Action in button() too.
        static const ComponentType t = TypeBuilder<PointerRecorder>("PointerRecorder").op("clicked", &PointerRecorder::clicked).build();
        return t;
    }
};

// A 1280 x 720 screen over the 1920 x 1080 canvas: one reference pixel is 2/3 of a screen pixel.
struct UiScene : ::testing::Test {
    // PointerRecorder is registered beside the UI types because the buttons' Actions refer to it
    // by name.
    UiScene() {
        register_ui_types(registry);
        registry.add(PointerRecorder::describe());
        // 1080 canvas px become 10 world units, so 108 px are 1 unit. Tests can then place
        // elements in canvas px, and screen() goes back through this same root matrix.
        rt.root().set_local_scale({10.0f / 1080, 10.0f / 1080, 1});
        bind_ui_events(rt);
        rt.step();
    }
    // Must stay declared before rt: members are built in declaration order, and rt is constructed
    // from the registry.
    ComponentRegistry registry;
    Runtime rt{registry};
    Events events;

    // A UI image of `size` reference px at canvas point (x, y) with a hook recorder.
    GameObject& element(const std::string& name, float x, float y, Vec2 size, GameObject* parent = nullptr) {
        GameObject& o = (parent ? *parent : rt.root()).add_child(name);
        // The position is local to the parent. For a child of another element, x and y count from
        // that parent's centre, while press(), move() and release() take points in root space.
        o.set_local_position({x, y, 0});
        o.add<Image>().size = size;
        // The recorders made here write into one shared list, so a test checks the order of hooks
        // across objects as well as within one.
        o.add<PointerRecorder>().events = &events;
        return o;
    }
    // A button that records its click.
    GameObject& button(const std::string& name, float x, float y, GameObject* parent = nullptr) {
        GameObject& o = element(name, x, y, {200, 100}, parent);
        // Targets the button's own recorder, which element() has already added. A test that needs
        // another effect replaces on_click, and then no ":click" entry is logged.
        o.add<Button>().on_click = {Action{&o, "PointerRecorder", "clicked", {}}};
        return o;
    }
    // Screen pixel of a canvas point (reference px from the centre, y up).
    Vec2 screen(float x, float y) { return rt.camera().world_to_screen(rt.root().world_matrix().transform_point({x, y, 0})); }
    // Queued input takes effect when a frame runs, so the helper steps one frame. A press()
    // followed by a release() therefore spans two frames, which the timing tests count on.
    void press(float x, float y) { rt.input().queue_press(screen(x, y)); rt.step(); }
    void move(float x, float y) { rt.input().queue_move(screen(x, y)); rt.step(); }
    // The move is queued ahead of the release in the same frame, so the pointer is already at (x,
    // y) when it goes up. Without it the release would happen at the last pressed or moved point.
    void release(float x, float y) { rt.input().queue_move(screen(x, y)); rt.input().queue_release(); rt.step(); }
    // Empties the list as it returns it, so the next check sees just what happened since this one.
    Events take() { return std::exchange(events, {}); }
};

// --- hit tests ------------------------------------------------------------------------------

struct HitCase {
    const char* name;
    Vec3 euler, scale;
    Vec2 point;  // canvas reference px
    bool inside;
};

// Joins the scene fixture with a test parameter, so the cases run against a freshly built scene.
struct UiHitTest : UiScene, ::testing::WithParamInterface<HitCase> {};

// The box is centred on (100, 50) and covers x 0 to 200 and y 0 to 100 before it is turned or
// scaled. contains() takes a world point, hence the trip through the root matrix.
TEST_P(UiHitTest, ARectHoldsExactlyThePointsOfItsPlacedShape) {
    const HitCase& c = GetParam();
    GameObject& o = element("box", 100, 50, {200, 100});
    o.set_local_euler(c.euler);
    o.set_local_scale(c.scale);
    const Vec3 world = rt.root().world_matrix().transform_point({c.point.x, c.point.y, 0});
    EXPECT_EQ(o.get<Image>()->contains(world), c.inside);
}

// The cases work on the offset from the centre (100, 50), taken back into the box's own axes. For
// the 45 degree cut, (195, 5) is offset (95, -45), which turns back to about (35, -99): past the
// half height of 50, though the unturned box would hold it. Scaled by 2, the box reaches x 300 and
// y 150, so (290, 140) is in. Edge-on and zero scale leave no area, so even the centre must miss.
INSTANTIATE_TEST_SUITE_P(
    Placements, UiHitTest,
    ::testing::Values(HitCase{"centre", {}, {1, 1, 1}, {100, 50}, true},
                      HitCase{"inside_corner", {}, {1, 1, 1}, {199, 99}, true},
                      HitCase{"right_of_edge", {}, {1, 1, 1}, {201, 50}, false},
                      HitCase{"above_edge", {}, {1, 1, 1}, {100, 101}, false},
                      // Turned 90 degrees, the 200 x 100 rect stands 100 wide and 200 high.
                      HitCase{"rotated_tall_point", {0, 0, 90}, {1, 1, 1}, {100, 140}, true},
                      HitCase{"rotated_wide_point", {0, 0, 90}, {1, 1, 1}, {180, 50}, false},
                      HitCase{"rotated_45_corner_cut", {0, 0, 45}, {1, 1, 1}, {195, 5}, false},
                      HitCase{"scaled_up", {}, {2, 2, 1}, {290, 140}, true},
                      HitCase{"scaled_down", {}, {0.5f, 0.5f, 1}, {160, 50}, false},
                      HitCase{"mirrored", {}, {-1, 1, 1}, {10, 50}, true},
                      HitCase{"edge_on_card", {0, 90, 0}, {1, 1, 1}, {100, 50}, false},
                      HitCase{"zero_scale", {}, {0, 0, 1}, {100, 50}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- pointer hooks and clicks ---------------------------------------------------------------

TEST_F(UiScene, AButtonClicksWhenThePointerGoesDownAndUpOnIt) {
    // The button covers x -100 to 100 and y -50 to 50. The release point lies about 61 px from the
    // press but still on it, and with no scroll view around, that distance does not cancel the
    // click.
    button("play", 0, 0);
    press(10, 10);
    EXPECT_EQ(take(), (Events{"play:down"}));
    release(-50, 20);
    EXPECT_EQ(take(), (Events{"play:up", "play:click"}));
}

// The up hook goes to the object that took the press, wherever the pointer is by then. That is why
// "other", which lies under the first release, logs nothing.
TEST_F(UiScene, ReleasingElsewhereGivesPointerUpButNoClick) {
    button("play", 0, 0);
    element("other", 500, 0, {100, 100});
    press(0, 0);
    release(500, 0);
    EXPECT_EQ(take(), (Events{"play:down", "play:up"}));
    press(0, 0);
    release(800, 400);  // over nothing at all
    EXPECT_EQ(take(), (Events{"play:down", "play:up"}));
}

// Both inputs are queued before a single step. The frame has to work through them in order, since
// looking just at the pointer's state at the end of the frame would lose the tap.
TEST_F(UiScene, ATapWithinOneFrameClicks) {
    button("play", 0, 0);
    rt.input().queue_press(screen(0, 0));
    rt.input().queue_release();
    rt.step();
    EXPECT_EQ(take(), (Events{"play:down", "play:up", "play:click"}));
}

TEST_F(UiScene, TheTopmostElementTakesThePressAndALabelStandsForItsButton) {
    GameObject& play = button("play", 0, 0);
    GameObject& label = element("label", 0, 0, {100, 50}, &play);  // drawn after its button
    // Makes the label itself the hit at (0, 0). It has its own recorder, yet the expected events
    // carry the button's name: a hit on a child inside a button is passed up to that button.
    label.get<Image>()->raycast_target = true;
    element("cover", 300, 0, {100, 100});
    element("under", 300, 0, {100, 100});  // drawn last: on top of "cover"
    press(0, 0);
    release(0, 0);
    EXPECT_EQ(take(), (Events{"play:down", "play:up", "play:click"}));
    press(300, 0);
    EXPECT_EQ(take(), (Events{"under:down"}));
}

// "glass" and "hidden" are added after the button, so they would be on top of it and cover it
// whole. The tap reaches "play" only if both are skipped in the hit test.
TEST_F(UiScene, NonTargetsAndInactiveObjectsAreNotHit) {
    button("play", 0, 0);
    GameObject& glass = element("glass", 0, 0, {400, 400});
    glass.get<Image>()->raycast_target = false;
    GameObject& hidden = element("hidden", 0, 0, {400, 400});
    hidden.set_active(false);
    press(0, 0);
    release(0, 0);
    EXPECT_EQ(take(), (Events{"play:down", "play:up", "play:click"}));
}

// A control that hides itself and shows another in its place, as a back control does.
struct Revealer : Component {
    // Has to be set before swap() runs, which uses it unchecked.
    GameObject* reveals = nullptr;
    // Runs as a click action, so both changes happen while the tap is still being handled. That is
    // what sets it apart from set_active() called between frames.
    void swap() {
        object().set_active(false);
        reveals->set_active(true);
    }
    static const ComponentType& describe() {
        static const ComponentType t = TypeBuilder<Revealer>("Revealer").op("swap", &Revealer::swap).build();
        return t;
    }
};

TEST_F(UiScene, AControlATapRevealsUnderTheFingerTakesNoPressThereForAMoment) {
    registry.add(Revealer::describe());
    GameObject& front = button("front", 0, 0);
    GameObject& behind = button("behind", 0, 0);
    button("elsewhere", 600, 0);
    // "behind" is added later and so would be on top of "front". It must be inactive for the first
    // tap to reach "front".
    behind.set_active(false);
    front.add<Revealer>().reveals = &behind;
    // Replaces the click that button() set up, which is why "front" logs down and up but no click.
    front.get<Button>()->on_click = {Action{&front, "Revealer", "swap", {}}};

    press(0, 0);
    release(0, 0);
    EXPECT_EQ(take(), (Events{"front:down", "front:up"}));
    ASSERT_TRUE(behind.active_in_hierarchy());
    // The second tap of a double tap, on the spot of the first: nothing.
    press(20, 10);
    release(20, 10);
    EXPECT_EQ(take(), Events{});
    // Elsewhere, at once: taps work as always.
    press(600, 0);
    release(600, 0);
    EXPECT_EQ(take(), (Events{"elsewhere:down", "elsewhere:up", "elsewhere:click"}));
    // The moment is a third of a second (0.35 s from the tap that revealed it): still nothing
    // at 0.3 s, the control takes the tap at 0.4 s.
    const double revealed_at = rt.time_s() - 4 * Runtime::kVirtualFrameTime;  // four frames of taps since
    // step_seconds() takes a duration, so the time already spent since the reveal is taken off.
    // The 4 in revealed_at matches the two taps above, at two frames each, and must change if taps
    // are added or removed there.
    rt.step_seconds(0.3 - (rt.time_s() - revealed_at));
    press(0, 0);
    release(0, 0);
    EXPECT_EQ(take(), Events{});
    // Worked out anew from revealed_at, because the tap just tried took two more frames. That
    // refused tap must not start the wait over, or the one at 0.4 s would fail as well.
    rt.step_seconds(0.4 - (rt.time_s() - revealed_at));
    press(0, 0);
    release(0, 0);
    EXPECT_EQ(take(), (Events{"behind:down", "behind:up", "behind:click"}));
}

// The first tap falls on the same spot while the object is inactive and hits nothing. The second
// one still clicks, so a recent tap alone does not block a spot; the reveal has to come from the
// tap's own handling.
TEST_F(UiScene, AControlShownByCodeTakesTapsAtOnce) {
    GameObject& later = button("later", 0, 0);
    later.set_active(false);
    press(0, 0);
    release(0, 0);
    later.set_active(true);  // between frames, not by the tap's own handling
    press(0, 0);
    release(0, 0);
    EXPECT_EQ(take(), (Events{"later:down", "later:up", "later:click"}));
}

// interactable gates the click alone. The press is still taken by the button and both hooks are
// delivered.
TEST_F(UiScene, ADisabledButtonGetsHooksButDoesNotClick) {
    GameObject& play = button("play", 0, 0);
    play.get<Button>()->interactable = false;
    press(0, 0);
    release(0, 0);
    EXPECT_EQ(take(), (Events{"play:down", "play:up"}));
}

// Hiding the pressed object drops the press altogether: the release brings neither the up hook nor
// the click.
TEST_F(UiScene, AButtonHiddenBeforeTheReleaseDoesNotClick) {
    GameObject& play = button("play", 0, 0);
    press(0, 0);
    play.set_active(false);
    release(0, 0);
    EXPECT_EQ(take(), (Events{"play:down"}));
}

TEST_F(UiScene, APressHeldAcrossASceneChangeIsForgotten) {
    button("play", 0, 0);
    press(0, 0);
    // Discards "play:down", so the empty list at the end speaks for the release alone.
    take();
    // The pressed object goes away with the old scene, so the remembered press has to go too;
    // otherwise the release would be sent to an object that no longer exists.
    rt.reset_scene();
    // The new scene's root needs the canvas scale again, or the canvas points used below would not
    // map to the right screen pixels.
    rt.root().set_local_scale({10.0f / 1080, 10.0f / 1080, 1});
    button("play2", 0, 0);
    release(0, 0);  // the new button was never pressed
    EXPECT_EQ(take(), Events{});
}

// --- scroll views ---------------------------------------------------------------------------

// A horizontal strip: a 600 x 200 viewport at the centre holding content 1400 wide (seven
// 200 px buttons, b1 at the centre), its left end at the viewport's left edge.
struct ScrollStrip : UiScene {
    ScrollStrip() {
        GameObject& sv = rt.root().add_child("Scroll View");
        view = &sv.add<ScrollView>();
        view->size = {600, 200};
        GameObject& vp = sv.add_child("Viewport");
        vp.add<Image>().size = {600, 200};
        content = &vp.add_child("Content");
        // The content reaches 700 px to both sides of its own centre, so at 400 its left end is at
        // -300, the viewport's left edge. The right end meets the right edge at -400, which makes
        // -400 to 400 the scroll range. Content is given no size here, so its extent has to come
        // from the buttons in it.
        content->set_local_position({400, 0, 0});
        // Local x runs from -600 to 600. With the content at 400, b0 to b4 stand at canvas x -200,
        // 0, 200, 400 and 600.
        for (int i = 0; i < 7; ++i) button("b" + std::to_string(i), -600.0f + 200.0f * i, 0, content);
        view->content = content;
        view->viewport = &vp;
        rt.step();
    }
    // Drags from x0 to x1 (canvas px) in `steps` frames and releases at x1.
    void drag(float x0, float x1, int steps) {
        // Takes steps + 2 frames: one for the press, one for each move, and one for the release,
        // which repeats x1 and so adds no movement.
        press(x0, 0);
        for (int i = 1; i <= steps; ++i) move(x0 + (x1 - x0) * i / steps, 0);
        release(x1, 0);
    }
    // Local to the viewport, which sits at the canvas centre, so the value can be read as canvas
    // px.
    float content_x() const { return content->local_position().x; }
    ScrollView* view = nullptr;
    GameObject* content = nullptr;
};

// Ten moves of -20 px take the content from 400 to 200, so the distance covered before the drag
// was recognised is not lost. b1 travels along to x -200 and is still under the pointer at the
// release: the click is dropped because of the drag, not because the pointer left the button.
TEST_F(ScrollStrip, DraggingMovesTheContentAndCancelsTheClick) {
    press(0, 0);
    for (int i = 1; i <= 10; ++i) move(-20.0f * i, 0);
    EXPECT_NEAR(content_x(), 200, 0.01f);  // follows the pointer exactly
    release(-200, 0);
    EXPECT_EQ(take(), (Events{"b1:down", "b1:up"}));
}

// (8, 5) is about 9.4 canvas px, or 6.3 screen px, from the press. That stays below the drag
// threshold, so the content must not move and the click must survive.
TEST_F(ScrollStrip, ASmallWobbleIsStillATap) {
    press(0, 0);
    move(8, 5);
    release(8, 5);
    EXPECT_EQ(take(), (Events{"b1:down", "b1:up", "b1:click"}));
    EXPECT_FLOAT_EQ(content_x(), 400);
}

// The first drag starts at the limit of 400 and has nowhere to go. The second asks for 400 - 1700
// = -1300 and stops at -400. Its pointer runs to x -1500, beyond the viewport and the canvas edge
// at -960, so a drag goes on wherever the pointer is once it has begun.
TEST_F(ScrollStrip, TheContentCannotBeDraggedPastItsEnds) {
    drag(0, 500, 10);  // would pull the left end into the view
    EXPECT_NEAR(content_x(), 400, 0.01f);
    drag(200, -1500, 10);
    EXPECT_NEAR(content_x(), -400, 0.01f);  // right end at the viewport's right edge
}

TEST_F(ScrollStrip, AFlungStripCoastsSlowsAndStops) {
    // Five moves of -60 px bring the content from 400 to about 100. The release frame has no
    // movement of its own, so the speed for coasting must survive a frame in which the pointer
    // stands still.
    drag(200, -100, 5);  // fast: 60 px per frame
    const float at_release = content_x();
    rt.step_seconds(0.25);
    const float coasted = content_x();
    EXPECT_LT(coasted, at_release - 20);
    EXPECT_LT(view->velocity.x, 0);
    rt.step_seconds(6);
    // Compared with exactly 0: the slowing has to end in a real stop, not in an ever smaller speed
    // that keeps the content creeping.
    EXPECT_EQ(view->velocity.x, 0);
    const float rested = content_x();
    rt.step_seconds(0.5);
    EXPECT_FLOAT_EQ(content_x(), rested);
    EXPECT_GE(rested, -400.0f);
}

// -100 lies inside the scroll range. At rest the view must leave the content where it is, rather
// than write back a position it remembers.
TEST_F(ScrollStrip, TheGameMaySetTheContentPositionAtRest) {
    content->set_local_position({-100, 0, 0});
    rt.step_seconds(0.5);
    EXPECT_FLOAT_EQ(content_x(), -100);
}

// The press lands on an element at y 250 to 350, above the viewport, which ends at y 100. A
// sideways move of 300 px from there would be a clear drag if it had begun inside.
TEST_F(ScrollStrip, PressingOutsideTheViewportDoesNotScroll) {
    element("outside", 0, 300, {300, 100});
    press(0, 300);
    move(-300, 300);
    release(-300, 300);
    EXPECT_FLOAT_EQ(content_x(), 400);
}

// What the viewport clips away is not drawn, and takes no tap: a button half outside the strip
// clicks only on its visible part.
struct MaskedTap {
    float x;
    // The hooks expected from the tap; empty where the clipped part must take nothing.
    Events events;
};
// GoogleTest finds this by its name and parameter type, and uses it to describe the case in its
// output instead of dumping the bytes of the struct.
void PrintTo(const MaskedTap& m, std::ostream* os) { *os << "tap at " << m.x; }
struct StripMask : ScrollStrip, ::testing::WithParamInterface<MaskedTap> {};

TEST_P(StripMask, OnlyTheVisiblePartOfAButtonTakesATap) {
    press(GetParam().x, 0);
    release(GetParam().x, 0);
    EXPECT_EQ(take(), GetParam().events);
}

// The viewport's right edge is at x 300. b2 covers 100 to 300 and b3 covers 300 to 500, so the
// taps at 290 and 310 fall on either side of the edge. The buttons beyond it are active and would
// be hit if clipping were ignored.
INSTANTIATE_TEST_SUITE_P(
    Taps, StripMask,
    ::testing::Values(MaskedTap{0, {"b1:down", "b1:up", "b1:click"}},   // wholly inside
                      MaskedTap{290, {"b2:down", "b2:up", "b2:click"}},  // inside, at the edge
                      MaskedTap{310, {}},                                // b3's part beyond the edge
                      MaskedTap{450, {}},                                // b3, further out
                      MaskedTap{700, {}}));                              // b4, wholly clipped

// --- animation player -----------------------------------------------------------------------

TEST_F(UiScene, AnAnimationInterpolatesFromTheRestPoseAndEndsOnItsLastKey) {
    GameObject& o = rt.root().add_child("card");
    o.set_local_position({10, 20, 0});
    o.set_local_scale({2, 2, 1});
    auto& anim = o.add<AnimationPlayer>();
    // A key holds time, position, rotation and scale, relative to the pose the object has at rest:
    // position and rotation are added, scale is multiplied. At 0.25 s, halfway to the second key,
    // x is 10 + 50 = 60, the turn is 45 degrees and the x scale is 2 * 1.5 = 3.
    anim.clip = {{0, {}, {}, {1, 1, 1}}, {0.5f, {100, 0, 0}, {0, 0, 90}, {2, 1, 1}}, {1.0f, {0, 0, 0}, {}, {1, 1, 1}}};
    anim.play();
    rt.step_seconds(0.25);
    EXPECT_NEAR(o.local_position().x, 60, 0.5f);
    EXPECT_NEAR(o.local_euler().z, 45, 0.5f);
    EXPECT_NEAR(o.local_scale().x, 3, 0.02f);
    EXPECT_TRUE(anim.playing());
    // 1.25 s in total is past the last key at 1.0 s. That key is a zero offset with scale 1, so
    // the object ends exactly in its rest pose.
    rt.step_seconds(1.0);
    EXPECT_FALSE(anim.playing());
    EXPECT_NEAR(o.local_position().x, 10, 1e-4f);
    EXPECT_NEAR(o.local_scale().x, 2, 1e-4f);
}

TEST_F(UiScene, ALoopingAnimationKeepsPlaying) {
    GameObject& o = rt.root().add_child("bob");
    auto& anim = o.add<AnimationPlayer>();
    anim.clip = {{0, {}, {}, {1, 1, 1}}, {0.5f, {0, 10, 0}, {}, {1, 1, 1}}};
    anim.loop = true;
    anim.play();
    // Two full rounds of 0.5 s and 0.35 s of the third, so y is between the keys, clear of both 0
    // and 10.
    rt.step_seconds(1.35);
    EXPECT_TRUE(anim.playing());
    EXPECT_GT(o.local_position().y, 0);
    EXPECT_LT(o.local_position().y, 10);
}

// Effects are placed by the game at each tapped item while their own animation plays: a
// sparkle that pulses and turns, a marker that bobs.
TEST_F(UiScene, AnAnimatedEffectStaysWhereTheGamePutsItAndKeepsItsMotion) {
    GameObject& star = rt.root().add_child("star");
    auto& pulse = star.add<AnimationPlayer>();
    pulse.clip = {{0, {}, {}, {0.8f, 0.8f, 1}}, {0.3f, {}, {0, 0, 10}, {1.1f, 1.1f, 1}}, {0.6f, {}, {}, {0.8f, 0.8f, 1}}};
    pulse.loop = true;
    pulse.play();
    rt.step_seconds(0.2);
    for (Vec3 at : {Vec3{300, 100, 0}, Vec3{-500, -200, 0}}) {
        star.set_local_position(at);
        // The checks fall at 0.65 s and 1.10 s of play, which is 0.05 s and 0.5 s into the second
        // 0.6 s cycle. Neither is at a key with scale 0.8, so a scale near 0.8 would mean that the
        // pulse had stopped. The clip has no position offset, so the position must match exactly.
        rt.step_seconds(0.45);
        EXPECT_EQ(star.local_position(), at);
        EXPECT_GT(std::fabs(star.local_scale().x - 0.8f), 0.01f) << "the pulse goes on";
    }

    GameObject& marker = rt.root().add_child("marker");
    auto& bob = marker.add<AnimationPlayer>();
    bob.clip = {{0, {}, {}, {1, 1, 1}}, {0.35f, {0, 30, 0}, {}, {1, 1, 1}}, {0.7f, {}, {}, {1, 1, 1}}};
    bob.loop = true;
    bob.play();
    for (Vec3 at : {Vec3{200, 0, 0}, Vec3{-600, 50, 0}}) {
        rt.step_seconds(0.2);  // hidden mid-bob, then shown at the next item
        // Hiding has to take the current bob offset off first. If it stayed, the next position
        // would be set on top of a stale offset and the low and high points below would be
        // shifted. play() is not called again, so the loop must carry on by itself after the
        // showing.
        marker.set_active(false);
        marker.set_local_position(at);
        marker.set_active(true);
        float low = 1e9f, high = -1e9f;
        // The 60 frames have to cover a whole 0.7 s cycle, or the lowest and highest points would
        // not both be seen.
        for (int frame = 0; frame < 60; ++frame) {
            rt.step();
            EXPECT_FLOAT_EQ(marker.local_position().x, at.x);
            low = std::min(low, marker.local_position().y);
            high = std::max(high, marker.local_position().y);
        }
        EXPECT_NEAR(low, at.y, 0.5f);
        EXPECT_NEAR(high, at.y + 30, 0.5f);
    }
}

// An effect's burst: a set number of cycles each time it is shown, then still (the screen can
// rest), then the same burst again at the next showing, from the pose the game gave it.
TEST_F(UiScene, ABurstPlaysItsCyclesAtEveryShowingThenHoldsStill) {
    GameObject& star = rt.root().add_child("star");
    // Inactive before the player is added, so that play_automatically starts the burst at the
    // first showing and not during the setup.
    star.set_active(false);
    auto& burst = star.add<AnimationPlayer>();
    burst.clip = {{0, {}, {}, {0.8f, 0.8f, 1}}, {0.3f, {}, {0, 0, 10}, {1.1f, 1.1f, 1}}, {0.6f, {}, {}, {0.8f, 0.8f, 1}}};
    burst.loop = true;
    burst.play_automatically = true;
    // Three cycles of 0.6 s last 1.8 s. The check at 1.7 s is 0.5 s into the third, and the one at
    // 1.85 s comes just after the end.
    burst.cycles = 3;
    for (int showing = 0; showing < 3; ++showing) {
        star.set_local_scale({2, 2, 2});
        star.set_active(true);
        rt.step_seconds(1.7);  // within the third cycle
        EXPECT_TRUE(burst.playing()) << "showing " << showing;
        EXPECT_GT(std::fabs(star.local_scale().x - 1.6f), 0.01f) << "showing " << showing;
        rt.step_seconds(0.15);
        EXPECT_FALSE(burst.playing()) << "showing " << showing << ": still bursting after its three cycles";
        // The last key's scale of 0.8 on the game's 2 gives 1.6. The finished player keeps holding
        // this pose until the object is hidden.
        EXPECT_NEAR(star.local_scale().x, 1.6f, 1e-4f) << "showing " << showing << ": holds the clip's last pose";
        rt.step_seconds(1.0);
        EXPECT_NEAR(star.local_scale().x, 1.6f, 1e-4f);
        star.set_active(false);
        EXPECT_NEAR(star.local_scale().x, 2, 1e-4f) << "hiding takes the held offset off";
    }
}

TEST_F(UiScene, AnAnimationLeftMidwayManyTimesLeavesNoLastingTurn) {
    GameObject& o = rt.root().add_child("singer");
    o.set_local_euler({0, 0, 20});
    auto& rock = o.add<AnimationPlayer>();
    rock.clip = {{0, {}, {0, 0, -8}, {1, 1, 1}}, {0.6f, {}, {0, 0, 8}, {1.08f, 1.08f, 1}}, {1.2f, {}, {0, 0, -8}, {1, 1, 1}}};
    rock.loop = true;
    rock.play();
    // Repeats the hide and show because a small error in taking the offset off would add up: 0.001
    // degrees a visit would come to 0.05 after 50, far beyond the tolerance.
    for (int visit = 0; visit < 50; ++visit) {
        rt.step_seconds(0.37);
        o.set_active(false);
        EXPECT_NEAR(o.local_euler().z, 20, 1e-3f);
        EXPECT_NEAR(o.local_scale().x, 1, 1e-4f);
        o.set_active(true);
    }
}

TEST_F(UiScene, FillToTweensAnImagesFillAmount) {
    GameObject& o = element("bar", 0, 0, {100, 10});
    Image& img = *o.get<Image>();
    img.fill_amount = 0;
    // With linear easing the fill is half way at 0.25 s; the tolerance of 0.05 allows for the
    // length of a frame. The later check, at 0.75 s, needs exactly 1, so the tween must land on
    // its end value and not overshoot.
    rt.tweens().play(fill_to(img, 1.0f, 0.5f).ease(Ease::Linear));
    rt.step_seconds(0.25);
    EXPECT_NEAR(img.fill_amount, 0.5f, 0.05f);
    rt.step_seconds(0.5);
    EXPECT_FLOAT_EQ(img.fill_amount, 1.0f);
}

// --- content codecs -------------------------------------------------------------------------

struct NoContext : FieldContext {
    // The codecs tested here need no objects, pictures or clips, so the lookups return nothing and
    // leave the error string alone.
    GameObject* object(const std::string&) override { return nullptr; }
    Picture picture(const nlohmann::json&, std::string&) override { return {}; }
    Clip clip(const std::string&, std::string&) override { return {}; }
};

struct ColorCase {
    const char* json;
    bool ok;
    // Not looked at when ok is false, so the rejected cases leave it empty.
    Color expected;
};
class ColorCodec : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ColorCodec, ReadsHexAndListsAndRejectsTheRest) {
    const ColorCase& c = GetParam();
    NoContext ctx;
    // Starts at a value that differs from the expected results. A three-number list must therefore
    // set alpha to 1 itself: if it left alpha alone, 0.5 would show.
    Color out{0.5f, 0.5f, 0.5f, 0.5f};
    const std::string err = field_codec::Codec<Color>::read(out, nlohmann::json::parse(c.json), ctx);
    EXPECT_EQ(err.empty(), c.ok) << err;
    if (c.ok) {
        // Hex 80 is 128 / 255, about 0.502. The tolerance is below one step of 1 / 255, about
        // 0.004, so a colour that is one step off fails.
        EXPECT_NEAR(out.r, c.expected.r, 0.002f);
        EXPECT_NEAR(out.g, c.expected.g, 0.002f);
        EXPECT_NEAR(out.b, c.expected.b, 0.002f);
        EXPECT_NEAR(out.a, c.expected.a, 0.002f);
    } else {
        EXPECT_EQ(out, (Color{0.5f, 0.5f, 0.5f, 0.5f}));  // a bad value leaves the field alone
    }
}

// The rejected values cover a wrong digit count, a missing #, digits that are not hex, numbers
// beyond the 0 to 1 scale, a list that is too short and a wrong JSON type.
INSTANTIATE_TEST_SUITE_P(Values, ColorCodec,
                         ::testing::Values(ColorCase{R"("#ff8000")", true, {1, 0.502f, 0, 1}},
                                           ColorCase{R"("#FF800080")", true, {1, 0.502f, 0, 0.502f}},
                                           ColorCase{"[0.1, 0.2, 0.3, 0.4]", true, {0.1f, 0.2f, 0.3f, 0.4f}},
                                           ColorCase{"[0.1, 0.2, 0.3]", true, {0.1f, 0.2f, 0.3f, 1}},
                                           ColorCase{R"("#ff80")", false, {}}, ColorCase{R"("ff8000")", false, {}},
                                           ColorCase{R"("#gg0000")", false, {}}, ColorCase{"[255, 0, 0]", false, {}},
                                           ColorCase{"[1, 0]", false, {}}, ColorCase{"true", false, {}}));

TEST(UiCodecs, EnumsReadLowerCaseNamesAndNameTheChoicesOnError) {
    NoContext ctx;
    FillMethod f = FillMethod::None;
    EXPECT_EQ(field_codec::Codec<FillMethod>::read(f, "radial360", ctx), "");
    EXPECT_EQ(f, FillMethod::Radial360);
    // Printing gives JSON text, quotes included, so the result can be read back.
    EXPECT_EQ(field_codec::Codec<FillMethod>::print(f), "\"radial360\"");
    const std::string err = field_codec::Codec<FillMethod>::read(f, "Radial", ctx);
    EXPECT_NE(err.find("\"horizontal\""), std::string::npos) << err;
    // Still the value from the first read: a failed read must not touch the target.
    EXPECT_EQ(f, FillMethod::Radial360);
    TextAlign a = TextAlign::Center;
    EXPECT_EQ(field_codec::Codec<TextAlign>::read(a, "left", ctx), "");
    EXPECT_EQ(a, TextAlign::Left);
}

TEST(UiCodecs, KeyframesReadTheirPartsAndRejectUnknownKeys) {
    NoContext ctx;
    Keyframe k;
    EXPECT_EQ(field_codec::Codec<Keyframe>::read(k, nlohmann::json::parse(R"({"t": 0.2, "position": [1, 2, 0], "scale": [2, 2, 1]})"), ctx), "");
    EXPECT_FLOAT_EQ(k.time_s, 0.2f);
    EXPECT_EQ(k.position, (Vec3{1, 2, 0}));
    // The JSON has no rotation, so the keyframe's default stays.
    EXPECT_EQ(k.rotation, (Vec3{0, 0, 0}));
    EXPECT_EQ(k.scale, (Vec3{2, 2, 1}));
    // An unknown key is an error rather than being skipped, so a misspelt part cannot silently
    // lose its motion. A negative time and a vector of two numbers are refused as well.
    EXPECT_NE(field_codec::Codec<Keyframe>::read(k, nlohmann::json::parse(R"({"t": 0.2, "pos": [1, 2, 0]})"), ctx), "");
    EXPECT_NE(field_codec::Codec<Keyframe>::read(k, nlohmann::json::parse(R"({"t": -1})"), ctx), "");
    EXPECT_NE(field_codec::Codec<Keyframe>::read(k, nlohmann::json::parse(R"({"rotation": [1, 2]})"), ctx), "");
}

TEST(UiTables, TheUiTypesAreRegisteredUnderTheirContentNames) {
    ComponentRegistry registry;
    register_ui_types(registry);
    for (const char* name : {"SpriteRenderer", "Image", "Text", "Button", "ScrollView", "Animation"})
        EXPECT_NE(registry.find(name), nullptr) << name;
    // Ops and fields are looked up by string, as the buttons' Actions do, so renaming one breaks
    // its users at run time and not at compile time.
    EXPECT_NE(registry.find("Button")->op("click"), nullptr);
    EXPECT_NE(registry.find("Animation")->op("play"), nullptr);
    EXPECT_NE(registry.find("Image")->field("fill_method"), nullptr);
}

}  // namespace
}  // namespace tapland
