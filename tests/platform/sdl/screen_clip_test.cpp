// Triangles cut to the screen: what is left lies inside, keeps its texture mapping, and a
// triangle that cannot be drawn gives nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/sdl/screen_clip.hpp"

namespace tapland {
namespace {

constexpr ScreenRect kScreen{0, 0, 320, 180};

struct ClipCase {
    const char* name;
    ScreenVertex a, b, c;
    size_t points;     // expected size of the piece (0: nothing)
    double area_px;    // expected area of the piece, -1 to skip
};
struct ClipTriangle : ::testing::TestWithParam<ClipCase> {};

double area(const std::vector<ScreenVertex>& p) {
    double twice = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec2 u = p[i].pos, v = p[(i + 1) % p.size()].pos;
        twice += double(u.x) * v.y - double(v.x) * u.y;
    }
    return std::fabs(twice) / 2;
}

// The texture coordinate the whole triangle gives a point (its affine map, in double).
Vec2 uv_at(const ClipCase& c, Vec2 p) {
    const double x0 = c.a.pos.x, y0 = c.a.pos.y;
    const double e1x = c.b.pos.x - x0, e1y = c.b.pos.y - y0, e2x = c.c.pos.x - x0, e2y = c.c.pos.y - y0;
    const double det = e1x * e2y - e2x * e1y;
    const double s = ((p.x - x0) * e2y - e2x * (p.y - y0)) / det;
    const double t = (e1x * (p.y - y0) - (p.x - x0) * e1y) / det;
    return {float(c.a.uv.x + s * (c.b.uv.x - c.a.uv.x) + t * (c.c.uv.x - c.a.uv.x)),
            float(c.a.uv.y + s * (c.b.uv.y - c.a.uv.y) + t * (c.c.uv.y - c.a.uv.y))};
}

TEST_P(ClipTriangle, LeavesThePartOnScreenWithItsTextureMapping) {
    const ClipCase& c = GetParam();
    const auto piece = clip_triangle(c.a, c.b, c.c, kScreen);
    ASSERT_EQ(piece.size(), c.points);
    if (c.area_px >= 0) {
        EXPECT_NEAR(area(piece), c.area_px, c.area_px * 1e-3 + 0.5);
    }
    for (const ScreenVertex& v : piece) {
        EXPECT_TRUE(kScreen.contains(v.pos)) << v.pos.x << ", " << v.pos.y;
        const Vec2 want = uv_at(c, v.pos);
        EXPECT_NEAR(v.uv.x, want.x, 1e-3) << "at " << v.pos.x << ", " << v.pos.y;
        EXPECT_NEAR(v.uv.y, want.y, 1e-3) << "at " << v.pos.x << ", " << v.pos.y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClipTriangle,
    ::testing::Values(
        ClipCase{"inside_unchanged", {{10, 10}, {0, 0}}, {{100, 10}, {1, 0}}, {{10, 100}, {0, 1}}, 3, 4050},
        ClipCase{"one_corner_out", {{-100, 10}, {0, 0}}, {{100, 10}, {1, 0}}, {{100, 110}, {1, 1}}, 4, 7500},
        // Half of a picture grown 6566 times and turned, as a small window drew it: its diagonal
        // runs through the screen.
        ClipCase{"half_a_huge_turned_picture", {{-95973, 358856}, {0, 1}}, {{358933, 96216}, {1, 1}},
                 {{96293, -358690}, {1, 0}}, 4, -1},
        ClipCase{"covers_the_screen", {{-1e5f, -1e5f}, {0, 0}}, {{1e6f, -1e5f}, {1, 0}}, {{-1e5f, 1e6f}, {0, 1}}, 4,
                 320 * 180},
        ClipCase{"beside_the_screen", {{400, 10}, {0, 0}}, {{500, 10}, {1, 0}}, {{450, 100}, {0, 1}}, 0, -1},
        ClipCase{"around_a_corner_off_screen", {{-1e6f, 1e6f}, {0, 0}}, {{-1e6f, 200}, {1, 0}}, {{-10, 1e6f}, {0, 1}},
                 0, -1},
        ClipCase{"infinite_corner", {{INFINITY, 10}, {0, 0}}, {{100, 10}, {1, 0}}, {{10, 100}, {0, 1}}, 0, -1},
        ClipCase{"nan_corner", {{10, NAN}, {0, 0}}, {{100, 10}, {1, 0}}, {{10, 100}, {0, 1}}, 0, -1},
        ClipCase{"nan_texture", {{10, 10}, {NAN, 0}}, {{100, 10}, {1, 0}}, {{10, 100}, {0, 1}}, 0, -1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tapland
