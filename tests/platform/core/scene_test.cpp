// The scene tree: path lookup, transforms, components by type.
#include <gtest/gtest.h>

#include "platform/core/input.hpp"
#include "platform/core/runtime.hpp"

namespace tapland {
namespace {

// Checks the scene tree's path lookup, its local and world transforms, component lookup by type,
// and the camera's mapping between window and world. SceneTree gives each test a runtime with an
// empty registry and its root, under which the test builds the objects it needs. Transform tests
// set a value on one side, local or world, and read it on the other, with parents chosen so that
// the result can be worked out by hand. The camera cases need no runtime and run on a Camera
// alone.
struct SceneTree : ::testing::Test {
    ComponentRegistry registry;
    Runtime rt{registry};
    GameObject& root = rt.root();
};

struct PathCase {
    // Looked up from the root first; `path` is then resolved from the object found, while
    // `expected` is again a full path from the root.
    const char* from;
    const char* path;
    const char* expected;  // path of the object found, or "" for none
};

class PathLookup : public SceneTree, public ::testing::WithParamInterface<PathCase> {};

TEST_P(PathLookup, ResolvesDownwardFromAnyObject) {
    // Near misses on purpose: level1 beside level10, an underscore in one name and a space in the
    // other, and two objects called Viewport.
    auto& level1 = root.add_child("level1");
    level1.add_child("Scroll_View1").add_child("Viewport");
    level1.add_child("lev1").add_child("Scroll View2").add_child("Viewport").add_child("Content").add_child("a1");
    root.add_child("level10").add_child("board");
    const auto& c = GetParam();
    GameObject* from = root.find(c.from);
    ASSERT_NE(from, nullptr);
    GameObject* found = from->find(c.path);
    // An empty string can stand for "none" because the root's own path reads "/".
    if (std::string(c.expected).empty()) {
        EXPECT_EQ(found, nullptr);
    } else {
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->path(), c.expected);
    }
}

// An empty path and "/" both give the root when asked of the root. A missing last part gives null,
// not the deepest object reached, and names are compared with case.
INSTANTIATE_TEST_SUITE_P(Paths, PathLookup,
                         ::testing::Values(PathCase{"/", "level1/Scroll_View1", "level1/Scroll_View1"},
                                           PathCase{"/", "/", "/"},
                                           PathCase{"/", "", "/"},
                                           PathCase{"level1", "lev1/Scroll View2/Viewport/Content/a1",
                                                    "level1/lev1/Scroll View2/Viewport/Content/a1"},
                                           PathCase{"/", "level1/Scroll_View1/Viewport", "level1/Scroll_View1/Viewport"},
                                           // "level1" must not match "level10" by prefix.
                                           PathCase{"/", "level10/board", "level10/board"},
                                           PathCase{"/", "level1/board", ""},
                                           PathCase{"/", "level1/Scroll_View1/Missing", ""},
                                           PathCase{"/", "Level1", ""}));

TEST_F(SceneTree, WorldPositionComposesParentScaleRotationAndTranslation) {
    auto& parent = root.add_child("p");
    parent.set_local_position({1, 2, 0});
    parent.set_local_scale({2, 2, 1});
    parent.set_local_euler({0, 0, 90});
    auto& child = parent.add_child("c");
    child.set_local_position({1, 0, 0});
    // Scale, then rotation, then translation: (1, 0) doubles to (2, 0), turns 90 degrees to (0, 2)
    // and moves by (1, 2) to (1, 4).
    const Vec3 w = child.world_position();
    EXPECT_NEAR(w.x, 1, 1e-5);
    EXPECT_NEAR(w.y, 4, 1e-5);
    // The same steps undone: (3, 2) less (1, 2) is (2, 0), turned back it is (0, -2), and halved
    // (0, -1).
    child.set_world_position({3, 2, 0});
    EXPECT_NEAR(child.local_position().x, 0, 1e-5);
    EXPECT_NEAR(child.local_position().y, -1, 1e-5);
}

TEST_F(SceneTree, AParentScaleWithZeroZStillPlacesChildrenInXAndY) {
    auto& parent = root.add_child("p");
    parent.set_local_scale({0.5f, 0.5f, 0});
    auto& child = parent.add_child("c");
    child.set_local_position({4, 2, 7});
    EXPECT_NEAR(child.world_position().x, 2, 1e-5);
    EXPECT_NEAR(child.world_position().y, 1, 1e-5);
    // Going back divides by the parent's scale, 1 / 0.5 = 2 in x and y. With a z scale of 0 there
    // is nothing to divide by.
    child.set_world_position({1, 1, 0});
    EXPECT_NEAR(child.local_position().x, 2, 1e-5);
    EXPECT_NEAR(child.local_position().y, 2, 1e-5);
    EXPECT_FLOAT_EQ(child.local_position().z, 7);  // flattened axis keeps its local value
}

TEST_F(SceneTree, WorldRotationRoundTripsThroughARotatedParent) {
    auto& parent = root.add_child("p");
    parent.set_local_euler({0, 0, 30});
    auto& child = parent.add_child("c");
    child.set_world_euler({0, 0, 45});
    // The parent supplies 30 of the 45 degrees, so 15 are left for the child.
    EXPECT_NEAR(child.local_euler().z, 15, 1e-3);
    EXPECT_NEAR(child.world_euler().z, 45, 1e-3);
    // Set as -30 and read back as 330, the same angle in the range from 0 to 360.
    child.set_world_euler({0, 0, -30});
    EXPECT_NEAR(child.world_euler().z, 330, 1e-3);
}

TEST_F(SceneTree, EulerAnglesReadBackInZeroTo360) {
    auto& o = root.add_child("o");
    // One angle below the range, one above and one negative: -90 + 360 = 270, 370 - 360 = 10, -30
    // + 360 = 330.
    o.set_local_euler({-90, 370, -30});
    EXPECT_NEAR(o.local_euler().x, 270, 1e-4);
    EXPECT_NEAR(o.local_euler().y, 10, 1e-4);
    EXPECT_NEAR(o.local_euler().z, 330, 1e-4);
    o.set_local_euler({0, 90, 0});
    const Vec3 w = o.world_euler();
    // A rotation can be written as more than one set of angles; a quarter turn about y has to come
    // back as just that.
    EXPECT_NEAR(w.y, 90, 1e-3);
    EXPECT_NEAR(w.x, 0, 1e-3);
}

struct First : Component {};
struct Second : Component {};

TEST_F(SceneTree, GetReturnsTheFirstComponentOfAType) {
    auto& o = root.add_child("o");
    auto& a = o.add<First>();
    o.add<Second>();
    // A second one of the same type must not hide the first.
    o.add<First>();
    EXPECT_EQ(o.get<First>(), &a);
    EXPECT_NE(o.get<Second>(), nullptr);
    // The lookup stays on the object itself: the root has a child with a First but none of its
    // own.
    EXPECT_EQ(root.get<First>(), nullptr);
}

}  // namespace
}  // namespace tapland

namespace tapland {
namespace {

struct CameraCase {
    int w, h;
    float left, top;  // world x of the left edge and y of the top edge
};
class CameraFit : public ::testing::TestWithParam<CameraCase> {};

// The 16:9 canvas always fits: wide windows show more at the sides, narrow ones more above and
// below, never a cut-off edge.
TEST_P(CameraFit, TheCanvasAlwaysFitsTheWindow) {
    const CameraCase c = GetParam();
    Camera cam;
    cam.set_viewport(c.w, c.h);
    // Window origin is the top left corner with y downward, while world y points up, hence a
    // negative x and a positive y.
    const Vec3 corner = cam.screen_to_world({0, 0});
    EXPECT_NEAR(corner.x, c.left, 1e-3);
    EXPECT_NEAR(corner.y, c.top, 1e-3);
    // The way back must land on the same corner; the tolerance here is in pixels, not world units.
    const Vec2 back = cam.world_to_screen({c.left, c.top, 0});
    EXPECT_NEAR(back.x, 0, 1e-2);
    EXPECT_NEAR(back.y, 0, 1e-2);
}

// The canvas is 10 units high, so half its width is 5 * 16 / 9 = 80 / 9. At 20:9 the height still
// fits and half the width grows to 5 * 20 / 9 = 100 / 9. At 4:3 the width decides, and half the
// height grows to 80 / 9 * 3 / 4 = 20 / 3.
INSTANTIATE_TEST_SUITE_P(Windows, CameraFit,
                         ::testing::Values(CameraCase{1280, 720, -80.0f / 9.0f, 5.0f},
                                           CameraCase{1920, 1080, -80.0f / 9.0f, 5.0f},
                                           CameraCase{2400, 1080, -100.0f / 9.0f, 5.0f},      // 20:9 phone
                                           CameraCase{1024, 768, -80.0f / 9.0f, 20.0f / 3.0f}));  // 4:3 tablet

}  // namespace
}  // namespace tapland
