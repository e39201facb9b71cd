// Box colliders: the point pick, trigger overlaps and the collider pointer hooks.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <utility>

#include "platform/core/input.hpp"
#include "platform/core/physics.hpp"
#include "platform/core/runtime.hpp"
#include "platform/core/ui.hpp"

namespace tapland {
namespace {

// Writes every collider hook it gets as "object:hook" or "object:hook other".
struct HookRecorder : Component {
    std::vector<std::string>* events = nullptr;
    std::function<void(HookRecorder&)> on_drag;  // optional action inside on_dragged
    std::function<void(HookRecorder&)> on_press;

    void note(const std::string& what) {
        if (events) events->push_back(object().name() + ":" + what);
    }
    void on_pressed() override {
        note("pressed");
        if (on_press) on_press(*this);
    }
    void on_dragged() override {
        note("dragged");
        if (on_drag) on_drag(*this);
    }
    void on_released() override { note("released"); }
    void on_overlap_enter(Collider& other) override { note("enter " + other.object().name()); }
    void on_overlap_exit(Collider& other) override { note("exit " + other.object().name()); }
};

using Events = std::vector<std::string>;

struct PhysicsWorld : ::testing::Test {
    PhysicsWorld() {
        registry.add(Collider::describe());
        registry.add(SpriteRenderer::describe());
    }
    ComponentRegistry registry;
    Runtime rt{registry};
    Events events;

    // A box collider object at (x, y) with a hook recorder, under `parent` (the root by default).
    GameObject& box(const std::string& name, float x, float y, Vec2 size = {1, 1}, GameObject* parent = nullptr) {
        GameObject& o = (parent ? *parent : rt.root()).add_child(name);
        o.set_local_position({x, y, 0});
        o.add<HookRecorder>().events = &events;
        o.add<Collider>().size = size;
        return o;
    }
    std::string picked(float x, float y) {
        Collider* c = rt.physics().pick({x, y});
        return c ? c->object().name() : "none";
    }
    Vec2 screen(float x, float y) { return rt.camera().world_to_screen({x, y, 0}); }
    Events take() { return std::exchange(events, {}); }
};

// --- the pick --------------------------------------------------------------------------------

struct ShapeCase {
    const char* name;
    Vec3 scale;         // the object's own scale
    float parent_scale; // uniform scale of its parent
    float rotation_z;   // the parent's rotation, degrees
    Vec2 offset;        // collider offset, local units
    Vec2 point;         // world point picked
    bool hit;
};

void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class ColliderShape : public PhysicsWorld, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ColliderShape, FollowsTheWorldScaleRotationAndOffsetOfItsObject) {
    const ShapeCase& c = GetParam();
    GameObject& parent = rt.root().add_child("parent");
    parent.set_local_scale({c.parent_scale, c.parent_scale, 1});
    parent.set_local_euler({0, 0, c.rotation_z});
    GameObject& o = box("b1", 0, 0, {1, 1}, &parent);
    o.set_local_scale(c.scale);
    o.get<Collider>()->offset = c.offset;
    rt.step();
    EXPECT_EQ(picked(c.point.x, c.point.y), c.hit ? "b1" : "none");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColliderShape,
    ::testing::Values(
        ShapeCase{"Centre", {1, 1, 1}, 1, 0, {0, 0}, {0, 0}, true},
        ShapeCase{"InsideNearTheCorner", {1, 1, 1}, 1, 0, {0, 0}, {0.49f, -0.49f}, true},
        ShapeCase{"JustOutside", {1, 1, 1}, 1, 0, {0, 0}, {0.51f, 0}, false},
        // 1 x 1 local, own scale (2, 0.5) under a parent of 2: 4 wide, 1 high.
        ShapeCase{"ScaledWide", {2, 0.5f, 1}, 2, 0, {0, 0}, {1.9f, 0}, true},
        ShapeCase{"ScaledLow", {2, 0.5f, 1}, 2, 0, {0, 0}, {0, 0.6f}, false},
        // A negative scale mirrors the picture; the box keeps its size.
        ShapeCase{"MirroredScale", {-2, 1, 1}, 1, 0, {0, 0}, {0.9f, 0}, true},
        // The same 4 x 1 box turned a quarter about z stands 1 wide and 4 high.
        ShapeCase{"TurnedTall", {2, 0.5f, 1}, 2, 90, {0, 0}, {0, 1.9f}, true},
        ShapeCase{"TurnedNarrow", {2, 0.5f, 1}, 2, 90, {0, 0}, {1.0f, 0}, false},
        // The offset is in local units: (1, 0) under a scale of 2 moves the centre by 2.
        ShapeCase{"OffsetScaled", {1, 1, 1}, 2, 0, {1, 0}, {2.9f, 0}, true},
        ShapeCase{"OffsetLeavesTheObjectCentre", {1, 1, 1}, 2, 0, {1, 0}, {-0.1f, 0}, false},
        // A turned parent turns the offset with it.
        ShapeCase{"OffsetTurned", {1, 1, 1}, 2, 90, {1, 0}, {0, 2}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsWorld, PickFindsNothingWhereThereIsNoCollider) {
    box("b1", 0, 0);
    rt.step();
    EXPECT_EQ(picked(3, 3), "none");
    EXPECT_EQ(picked(0, 0), "b1");
}

TEST_F(PhysicsWorld, AZeroSizedColliderCannotBeHitUntilItGrowsAgain) {
    GameObject& o = box("b1", 0, 0, {0, 0});
    rt.step();
    EXPECT_EQ(picked(0, 0), "none");

    o.get<Collider>()->size = {2, 2};
    rt.step();
    EXPECT_EQ(picked(0.9f, 0), "b1");

    // A locked drag piece is shrunk to nothing so that it cannot be pressed again.
    o.get<Collider>()->size = {0, 0};
    rt.step();
    EXPECT_EQ(picked(0, 0), "none");
    // A scale of 0 (an item popping in from nothing) is no shape either.
    o.get<Collider>()->size = {1, 1};
    o.set_local_scale({0, 0, 1});
    rt.step();
    EXPECT_EQ(picked(0, 0), "none");
}

TEST_F(PhysicsWorld, AnObjectWithABrokenTransformCannotBeHitUntilItIsSaneAgain) {
    GameObject& o = box("b1", 0, 0);
    box("a1", 3, 0);
    rt.step();
    o.set_local_scale({std::numeric_limits<float>::infinity(), 1, 1});
    rt.step();
    EXPECT_EQ(picked(0, 0), "none");
    EXPECT_EQ(picked(3, 0), "a1");
    o.set_local_position({std::numeric_limits<float>::quiet_NaN(), 0, 0});
    o.set_local_scale({1, 1, 1});
    rt.step();
    EXPECT_EQ(picked(0, 0), "none");
    o.set_local_position({0, 0, 0});
    rt.step();
    EXPECT_EQ(picked(0, 0), "b1");
    EXPECT_TRUE(take().empty());
}

TEST_F(PhysicsWorld, AResizedColliderIsPickedAtItsNewSizeInTheSameFrame) {
    GameObject& o = box("b1", 0, 0);
    rt.step();
    o.get<Collider>()->size = {4, 4};
    o.set_local_position({1, 0, 0});
    EXPECT_EQ(picked(2.9f, 0), "b1");
    o.get<Collider>()->size = {1, 1};
    EXPECT_EQ(picked(2.9f, 0), "none");
}

TEST_F(PhysicsWorld, AnInactiveObjectsColliderIsOutOfTheWorld) {
    GameObject& level = rt.root().add_child("level1");
    GameObject& o = box("b1", 0, 0, {1, 1}, &level);
    rt.step();
    ASSERT_EQ(rt.physics().collider_count(), 1u);

    o.set_active(false);
    EXPECT_EQ(picked(0, 0), "none");
    EXPECT_EQ(rt.physics().collider_count(), 0u);

    o.set_active(true);
    level.set_active(false);  // inactive through its parent
    EXPECT_EQ(picked(0, 0), "none");

    level.set_active(true);
    EXPECT_EQ(picked(0, 0), "b1");
}

// The runtime's own check of that rule says which collider breaks it and how: one out of the
// world on an active object, one left in it on an inactive object.
TEST_F(PhysicsWorld, TheActivationCheckNamesAColliderOutOfStepWithItsObject) {
    GameObject& level = rt.root().add_child("level1");
    GameObject& on = box("on", 0, 0, {1, 1}, &level);
    GameObject& off = box("off", 3, 0, {1, 1}, &level);
    off.set_active(false);
    rt.step();
    ASSERT_EQ(rt.activation_fault(), "");

    Collider& live = *on.get<Collider>();
    void* body = std::exchange(live.body, nullptr);
    const std::string out_of_world = rt.activation_fault();
    live.body = body;
    EXPECT_NE(out_of_world.find("the collider on \"" + on.path() + "\" is out of the physics world while the object is active"),
              std::string::npos)
        << out_of_world;

    Collider& gone = *off.get<Collider>();
    gone.body = body;  // any body at all: the object is inactive
    const std::string in_world = rt.activation_fault();
    gone.body = nullptr;
    EXPECT_NE(in_world.find("the collider on \"" + off.path() + "\" is still in the physics world while the object is inactive"),
              std::string::npos)
        << in_world;
    EXPECT_EQ(rt.activation_fault(), "");
}

// Hooks that switch objects while an activation or deactivation is being handed down (a book
// that hides its page as it closes, a page that reopens its book): whatever they do, once the
// switch returns every collider is in the world exactly while its object is active.
struct Switcher : Component {
    std::function<void()> when_activated, when_deactivated;
    void on_activated() override {
        if (when_activated) when_activated();
    }
    void on_deactivated() override {
        if (when_deactivated) when_deactivated();
    }
};

struct SwitchCase {
    const char* name;
    const char* hook_on;   // the object whose Switcher acts
    bool on_activation;    // acts in on_activated, else in on_deactivated
    const char* target;    // the object it switches
    bool target_active;    // to this
    bool book_becomes;     // what the test then does to "book"
    size_t colliders;      // colliders in the world afterwards
};

void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class SwitchDuringPropagation : public PhysicsWorld, public ::testing::WithParamInterface<SwitchCase> {};

// book/page1/pic1, book/page2/pic2 (page2 hidden), book/tail/pic3; each pic has a collider.
TEST_P(SwitchDuringPropagation, LeavesNoColliderLiveOnAnInactiveObject) {
    const SwitchCase& c = GetParam();
    GameObject& book = rt.root().add_child("book");
    book.add<Switcher>();
    for (const char* page : {"page1", "page2", "tail"}) {
        GameObject& p = book.add_child(page);
        p.add<Switcher>();
        // The Switcher first: its hook runs before the collider hears of the change.
        GameObject& pic = p.add_child(std::string("pic") + page[4]);
        pic.add<Switcher>();
        pic.add<Collider>();
    }
    book.child("page2")->set_active(false);
    if (c.book_becomes) book.set_active(false);
    rt.step();
    ASSERT_EQ(rt.activation_fault(), "");

    GameObject* hook_object = rt.find(c.hook_on);
    GameObject* target = rt.find(c.target);
    ASSERT_TRUE(hook_object && target);
    auto act = [target, want = c.target_active] { target->set_active(want); };
    if (c.on_activation) hook_object->get<Switcher>()->when_activated = act;
    else hook_object->get<Switcher>()->when_deactivated = act;

    book.set_active(c.book_becomes);
    EXPECT_EQ(rt.activation_fault(), "");
    EXPECT_EQ(rt.physics().collider_count(), c.colliders);
    rt.step();
    EXPECT_EQ(rt.activation_fault(), "");
    if (!book.active_in_hierarchy()) {
        EXPECT_EQ(picked(0, 0), "none");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Hooks, SwitchDuringPropagation,
    ::testing::Values(
        SwitchCase{"closing_book_hides_its_page", "book", false, "book/page1", false, false, 0},
        SwitchCase{"closing_book_hides_a_later_branch", "book", false, "book/tail", false, false, 0},
        SwitchCase{"closing_page_hides_its_picture", "book/page1", false, "book/page1/pic1", false, false, 0},
        SwitchCase{"closing_book_shows_a_hidden_page", "book", false, "book/page2", true, false, 0},
        SwitchCase{"opening_book_shows_a_hidden_page", "book", true, "book/page2", true, true, 3},
        SwitchCase{"opening_book_hides_a_page", "book", true, "book/page1", false, true, 1},
        SwitchCase{"opening_page_closes_the_book", "book/page1", true, "book", false, true, 0},
        SwitchCase{"closing_picture_reopens_the_book", "book/page1/pic1", false, "book", true, false, 2}),
    [](const auto& info) { return std::string(info.param.name); });

constexpr int kNoSprite = std::numeric_limits<int>::min();

struct TopCase {
    const char* name;
    int order_a, order_b, order_child;  // sorting orders; kNoSprite: no sprite renderer
    const char* expected;
};

void PrintTo(const TopCase& c, std::ostream* os) { *os << c.name; }

class TopmostPick : public PhysicsWorld, public ::testing::WithParamInterface<TopCase> {};

// Tree: a, a/child, b (pre-order a, child, b), all covering the origin.
TEST_P(TopmostPick, TakesTheHighestSortingOrderThenTheLatestInTheTree) {
    const TopCase& c = GetParam();
    GameObject& a = box("a", 0, 0);
    GameObject& child = box("child", 0, 0, {1, 1}, &a);
    GameObject& b = box("b", 0, 0);
    for (auto [o, order] : {std::pair{&a, c.order_a}, std::pair{&b, c.order_b}, std::pair{&child, c.order_child}})
        if (order != kNoSprite) o->add<SpriteRenderer>().sorting_order = order;
    rt.step();
    EXPECT_EQ(picked(0, 0), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TopmostPick,
    ::testing::Values(TopCase{"NoSpritesLatestInTreeWins", kNoSprite, kNoSprite, kNoSprite, "b"},
                      TopCase{"EqualOrdersLatestInTreeWins", 5, 5, 5, "b"},
                      TopCase{"HigherOrderBeatsTreeOrder", 7, 3, 3, "a"},
                      TopCase{"ChildAfterItsParent", 4, 1, 4, "child"},
                      TopCase{"NegativeOrderIsBelowNoSprite", kNoSprite, -2, kNoSprite, "child"},
                      TopCase{"ASpriteAboveZeroBeatsObjectsWithout", 1, kNoSprite, kNoSprite, "a"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsWorld, TopmostRuleHoldsForAPressToo) {
    GameObject& a = box("a", 0, 0);
    box("b", 0.5f, 0);
    a.add<SpriteRenderer>().sorting_order = 10;
    rt.step();
    rt.input().queue_press(screen(0.25f, 0));
    rt.step();
    EXPECT_EQ(take(), (Events{"a:enter b", "b:enter a", "a:pressed"}));
}

TEST_F(PhysicsWorld, ComesFromTheTableWithItsContentFields) {
    const ComponentType* t = registry.find("BoxCollider2D");
    ASSERT_NE(t, nullptr);
    auto made = registry.create("BoxCollider2D");
    ASSERT_NE(dynamic_cast<Collider*>(made.get()), nullptr);
    ASSERT_NE(t->field("size"), nullptr);
    ASSERT_NE(t->field("offset"), nullptr);

    Collider& c = rt.root().add_child("b1").add<Collider>();
    EXPECT_EQ(c.type(), t);
    c.size = {1.7f, 2};
    c.offset = {0.5f, 0};
    EXPECT_EQ(t->field("size")->get(c), "1.7,2");
    EXPECT_EQ(t->field("offset")->get(c), "0.5,0");
}

// --- overlaps --------------------------------------------------------------------------------

TEST_F(PhysicsWorld, MovingOntoAnotherColliderRaisesEnterOnceAndLeavingRaisesExitOnce) {
    box("a2", 0, 0);
    GameObject& piece = box("b2", 5, 0);
    rt.step();
    EXPECT_TRUE(take().empty());

    piece.set_local_position({0.5f, 0, 0});
    rt.step();
    EXPECT_EQ(take(), (Events{"a2:enter b2", "b2:enter a2"}));

    // Staying, moving inside, and changing the size all keep the one overlap.
    piece.set_local_position({0.4f, 0.1f, 0});
    rt.step();
    piece.get<Collider>()->size = {1.7f, 1.7f};
    piece.set_local_scale({0.8827f, 0.8827f, 1});
    rt.step_frames(5);
    EXPECT_TRUE(take().empty());

    piece.set_local_position({5, 0, 0});
    rt.step();
    EXPECT_EQ(take(), (Events{"a2:exit b2", "b2:exit a2"}));
    rt.step_frames(3);
    EXPECT_TRUE(take().empty());
}

struct WakeCase {
    const char* name;
    std::function<void(GameObject& holder, GameObject& piece)> setup;   // before the rest
    std::function<void(GameObject& holder, GameObject& piece)> change;  // after it
};

void PrintTo(const WakeCase& c, std::ostream* os) { *os << c.name; }

class StillColliders : public PhysicsWorld, public ::testing::WithParamInterface<WakeCase> {};

// Colliders that have not moved for a while rest in Box2D; any change to one must still be seen.
// The box "a1" sits at (0, 2); the piece at (2, 0) under an unturned holder at the origin.
TEST_P(StillColliders, SeeAnOverlapThatAChangeAfterALongRestBrings) {
    box("a1", 0, 2);
    GameObject& holder = rt.root().add_child("holder");
    GameObject& piece = box("b1", 2, 0, {1, 1}, &holder);
    if (GetParam().setup) GetParam().setup(holder, piece);
    rt.step_seconds(2);
    ASSERT_TRUE(take().empty());
    GetParam().change(holder, piece);
    rt.step();
    EXPECT_EQ(take(), (Events{"a1:enter b1", "b1:enter a1"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StillColliders,
    ::testing::Values(
        WakeCase{"Moved", nullptr, [](GameObject&, GameObject& piece) { piece.set_local_position({0.5f, 1.8f, 0}); }},
        WakeCase{"Grown", nullptr, [](GameObject&, GameObject& piece) { piece.get<Collider>()->size = {5.2f, 5}; }},
        WakeCase{"ScaledUp", nullptr, [](GameObject&, GameObject& piece) { piece.set_local_scale({5.2f, 5, 1}); }},
        WakeCase{"SwungByItsParent", nullptr,
                 [](GameObject& holder, GameObject&) { holder.set_local_euler({0, 0, 90}); }},
        WakeCase{"TurnedInPlace",
                 [](GameObject&, GameObject& piece) {
                     piece.get<Collider>()->size = {0.2f, 5};  // a standing bar at x = 2
                     piece.set_local_position({2, 2, 0});
                 },
                 [](GameObject&, GameObject& piece) { piece.set_local_euler({0, 0, 90}); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsWorld, ShrinkingToZeroSizeEndsTheOverlap) {
    box("a1", 0, 0);
    GameObject& piece = box("b1", 0.2f, 0);
    rt.step();
    take();
    piece.get<Collider>()->size = {0, 0};
    rt.step();
    EXPECT_EQ(take(), (Events{"a1:exit b1", "b1:exit a1"}));
}

TEST_F(PhysicsWorld, GoingInactiveWhileOverlappingRaisesExitOnBothSidesInTheNextStep) {
    box("a1", 0, 0);
    GameObject& piece = box("b1", 0.2f, 0);
    rt.step();
    take();

    piece.set_active(false);
    EXPECT_TRUE(take().empty()) << "exits wait for the physics step";
    rt.step();
    EXPECT_EQ(take(), (Events{"a1:exit b1", "b1:exit a1"}));
    rt.step_frames(2);
    EXPECT_TRUE(take().empty());

    piece.set_active(true);
    rt.step();
    EXPECT_EQ(take(), (Events{"a1:enter b1", "b1:enter a1"}));
}

TEST_F(PhysicsWorld, LeavingAndComingBackBetweenTwoStepsRaisesExitThenEnter) {
    box("a1", 0, 0);
    GameObject& piece = box("b1", 0.2f, 0);
    rt.step();
    take();
    piece.set_active(false);
    piece.set_active(true);
    rt.step();
    EXPECT_EQ(take(), (Events{"a1:exit b1", "b1:exit a1", "a1:enter b1", "b1:enter a1"}));
}

// A box that slides off one collider onto the next within a single frame hears the exit
// first, whichever pair Box2D noted first, so that entering the next one is its latest event.
TEST_F(PhysicsWorld, InOneStepEveryExitComesBeforeEveryEnter) {
    for (bool left_to_right : {true, false}) {
        box("a5", left_to_right ? 0.0f : 3.0f, 10);
        box("a4", left_to_right ? 3.0f : 0.0f, 10);
        GameObject& piece = box("b4", left_to_right ? 0.2f : 3.2f, 10);
        rt.step();
        take();
        piece.set_local_position({left_to_right ? 3.2f : 0.2f, 10, 0});
        rt.step();
        const Events got = take();
        ASSERT_EQ(got.size(), 4u);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NE(got[i].find(i < 2 ? ":exit" : ":enter"), std::string::npos) << i << ": " << got[i];
        for (GameObject* o : {rt.find("a5"), rt.find("a4"), &piece}) o->set_active(false);
        rt.step();
        take();
    }
}

TEST_F(PhysicsWorld, OverlapHooksReachEveryComponentOfBothObjects) {
    GameObject& slot = box("a1", 0, 0);
    Events second;
    slot.add<HookRecorder>().events = &second;
    box("b1", 0.2f, 0);
    rt.step();
    EXPECT_EQ(second, (Events{"a1:enter b1"}));
}

// --- pointer hooks ---------------------------------------------------------------------------

TEST_F(PhysicsWorld, PressDragAndReleaseGoToThePressedObjectWhereverThePointerIs) {
    box("b1", 0, 0);
    box("b2", 3, 0);
    rt.step();

    rt.input().queue_press(screen(0, 0));
    rt.step();
    EXPECT_EQ(take(), (Events{"b1:pressed"}));

    rt.input().queue_move(screen(3, 0));  // over the other collider: still b1's drag
    rt.step();
    rt.input().queue_move(screen(-4, 4));  // over nothing
    rt.step();
    EXPECT_EQ(take(), (Events{"b1:dragged", "b1:dragged"}));

    rt.input().queue_release();
    rt.step();
    EXPECT_EQ(take(), (Events{"b1:released"}));
    rt.step();
    EXPECT_TRUE(take().empty());
}

TEST_F(PhysicsWorld, APressOnNothingStartsNoDrag) {
    box("b1", 0, 0);
    rt.step();
    rt.input().queue_press(screen(3, 3));
    rt.step();
    rt.input().queue_move(screen(0, 0));
    rt.step();
    rt.input().queue_release();
    rt.step();
    EXPECT_TRUE(take().empty());
}

TEST_F(PhysicsWorld, PressAndReleaseInOneFrameGivePressedThenReleased) {
    box("b1", 0, 0);
    rt.step();
    rt.input().queue_press(screen(0, 0));
    rt.input().queue_release();
    rt.step();
    EXPECT_EQ(take(), (Events{"b1:pressed", "b1:released"}));
}

TEST_F(PhysicsWorld, AReleaseAndANewPressInOneFrameEndTheOldPressFirst) {
    box("b1", 0, 0);
    box("b2", 3, 0);
    rt.step();
    rt.input().queue_press(screen(0, 0));
    rt.step();
    rt.input().queue_release();
    rt.input().queue_press(screen(3, 0));
    rt.step();
    EXPECT_EQ(take(), (Events{"b1:pressed", "b1:released", "b2:pressed"}));
}

TEST_F(PhysicsWorld, APressedObjectThatGoesInactiveGetsNothingMore) {
    GameObject& o = box("b1", 0, 0);
    rt.step();
    rt.input().queue_press(screen(0, 0));
    rt.step();
    o.set_active(false);
    rt.step();
    o.set_active(true);  // back while the pointer is still down: the press was dropped
    rt.step();
    rt.input().queue_release();
    rt.step();
    EXPECT_EQ(take(), (Events{"b1:pressed"}));
}

TEST_F(PhysicsWorld, APressHookThatHidesItsObjectStopsTheOtherComponents) {
    GameObject& o = box("b1", 0, 0);
    Events later;
    o.add<HookRecorder>().events = &later;
    o.get<HookRecorder>()->on_press = [](HookRecorder& r) { r.object().set_active(false); };
    rt.step();
    rt.input().queue_press(screen(0, 0));
    rt.step();
    EXPECT_EQ(take(), (Events{"b1:pressed"}));
    EXPECT_TRUE(later.empty());
}

// A piece dragged onto its slot is seen entering it in the next frame's physics step, before
// that frame's release: the drop rule of the jigsaws depends on this order.
TEST_F(PhysicsWorld, APieceDraggedOntoItsSlotEntersItBeforeTheRelease) {
    box("a3", 0, 0);
    GameObject& piece = box("b3", -4, 0);
    piece.get<HookRecorder>()->on_drag = [this](HookRecorder& r) {
        const Vec3 p = rt.camera().screen_to_world(rt.input().screen_position());
        r.object().set_world_position(p);
    };
    rt.step();
    rt.input().queue_press(screen(-4, 0));
    rt.step();
    rt.input().queue_move(screen(0.1f, 0));
    rt.step();
    rt.input().queue_release();
    rt.step();
    EXPECT_EQ(take(), (Events{"b3:pressed", "b3:dragged", "a3:enter b3", "b3:enter a3", "b3:released"}));
}

// --- lifetime --------------------------------------------------------------------------------

TEST_F(PhysicsWorld, ReplacingTheSceneMidOverlapAndMidPressLeavesACleanWorld) {
    box("a1", 0, 0);
    GameObject& piece = box("b1", 0.2f, 0);
    rt.step();
    rt.input().queue_press(screen(0.1f, 0));
    rt.step();
    piece.set_active(false);  // an exit is pending for the next step
    take();

    rt.reset_scene();
    rt.step();
    rt.input().queue_release();
    rt.step();
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(rt.physics().collider_count(), 0u);

    box("c1", 0, 0);
    EXPECT_EQ(picked(0, 0), "c1");
}

// --- the world a runtime is handed ------------------------------------------------------------

// A world of its own: it keeps what the runtime and the colliders tell it.
struct LedgerWorld final : Physics {
    std::vector<float> steps;
    int hook_frames = 0;
    std::vector<Collider*> held;
    Collider* pick(Vec2) override { return held.empty() ? nullptr : held.back(); }
    void step(float dt_s) override { steps.push_back(dt_s); }
    void pointer_hooks(const Input&, const Camera&) override { ++hook_frames; }
    void add(Collider& c) override {
        held.push_back(&c);
        set_world_of(c, this);  // told when it goes
    }
    void remove(Collider& c) override { std::erase(held, &c); }
    size_t collider_count() const override { return held.size(); }
    void forget(Collider& c) override { std::erase(held, &c); }
};

TEST(HandedWorld, TheRuntimeStepsTheWorldItIsMadeWithAndItsCollidersLiveThere) {
    ComponentRegistry registry;
    RuntimeOptions options;
    options.physics = []() -> std::unique_ptr<Physics> { return std::make_unique<LedgerWorld>(); };
    Runtime rt(registry, std::move(options));
    auto* world = dynamic_cast<LedgerWorld*>(&rt.physics());
    ASSERT_NE(world, nullptr);

    GameObject& o = rt.root().add_child("box");
    Collider& c = o.add<Collider>();
    rt.step_frames(3);
    EXPECT_EQ(world->steps, (std::vector<float>(3, float(Runtime::kVirtualFrameTime))));
    EXPECT_EQ(world->hook_frames, 3);
    EXPECT_EQ(world->collider_count(), 1u);
    EXPECT_EQ(world->pick({0, 0}), &c);
    o.set_active(false);
    EXPECT_EQ(world->collider_count(), 0u);
}

TEST(HandedWorld, ARuntimeWithoutAWorldIsRefusedAtOnce) {
    ComponentRegistry registry;
    RuntimeOptions options;
    options.physics = nullptr;
    EXPECT_THROW(Runtime(registry, std::move(options)), std::invalid_argument);
}

}  // namespace
}  // namespace tapland
