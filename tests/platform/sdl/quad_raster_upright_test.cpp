// An upright picture drawn at a size of its own (a pulsing star, a picture between two raster
// sizes) takes a short cut that works out each column's texels once per quad: it must give the
// very pixels the general way gives, at every scale, position, clip, crop, flip, tint and blend.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/sdl/quad_raster.hpp"

namespace tapland {
namespace {

// A picture with all a sample can meet: clear texels, soft edges, flat areas and a gradient.
std::vector<uint32_t> star_texels(int w, int h) {
    std::vector<uint32_t> t(size_t(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Coordinates are doubled so that the centre of an odd size stays a whole number. At
            // 37 x 29, edge is 342: full alpha reaches about 9 texels from the centre, clear
            // begins at about 13.
            const int dx = 2 * x - w, dy = 2 * y - h, r = dx * dx + dy * dy, edge = w * w / 4;
            // Alpha falls from 255 at r = 343 to 1 at r = 684, then drops to 0. Dividing by edge +
            // 1 keeps the last soft texel above zero.
            const uint32_t a = r > edge * 2 ? 0 : r > edge ? uint32_t(255 - 255 * (r - edge) / (edge + 1)) : 255;
            // The left half has flat red; the right half starts at 124 (18 * 255 / 37) and climbs.
            // Blue jumps on every seventh diagonal, so a texel taken from the wrong column or row
            // shows.
            const uint32_t red = x < w / 2 ? 0xff : uint32_t(x * 255 / w), green = uint32_t(y * 255 / h), blue = (x + y) % 7 ? 0x40 : 0xc0;
            // Clear texels keep their colour under alpha 0.
            t[size_t(y * w + x)] = a << 24 | red << 16 | green << 8 | blue;
        }
    return t;
}

std::vector<uint32_t> backdrop(int w, int h) {
    std::vector<uint32_t> p(size_t(w * h));
    // The product wraps at 32 bits and the shift leaves 24, so alpha stays 0xff; pixel 1 is
    // 0xff9e3779. Uneven neighbours make a misplaced or wrongly blended pixel visible.
    for (int i = 0; i < w * h; ++i) p[size_t(i)] = 0xff000000u | uint32_t(i * 2654435761u >> 8);
    return p;
}

// The cases below fill this by position, so a reordered or inserted field shifts their values.
struct UprightCase {
    const char* name;
    float x, y, w, h;           // on screen; a negative size flips
    float u0, v0, u1, v1;       // the part of the picture drawn
    PixelRect clip;
    uint8_t r, g, b, a;
    bool blend;
};

class QuadUpright : public testing::TestWithParam<UprightCase> {};

TEST_P(QuadUpright, DrawsThePixelsOfTheGeneralWay) {
    const UprightCase& c = GetParam();
    constexpr int kW = 160, kH = 120, kTexW = 37, kTexH = 29;
    std::vector<uint32_t> texels = star_texels(kTexW, kTexH);
    const PixelView texture{texels.data(), kTexW, kTexH, kTexW};
    // Both buffers must start alike, since a blended pixel depends on what lies under it.
    std::vector<uint32_t> fast = backdrop(kW, kH), general = fast;
    // With a negative size the far corner lies before the near one: 130.6 - 110.3 = 20.3. Each
    // corner keeps its own u and v, which mirrors the picture.
    const float x1 = c.x + c.w, y1 = c.y + c.h;
    const std::array<ScreenVertex, 4> corners{{{{c.x, c.y}, {c.u0, c.v0}}, {{x1, c.y}, {c.u1, c.v0}}, {{x1, y1}, {c.u1, c.v1}}, {{c.x, y1}, {c.u0, c.v1}}}};
    // The paint holds a pointer to the view, which points into texels; both must outlive the two
    // calls.
    const QuadPaint paint{.texture = &texture, .mod_r = c.r, .mod_g = c.g, .mod_b = c.b, .mod_a = c.a, .blend = c.blend};
    raster_quad({fast.data(), kW, kH, kW}, c.clip, corners, paint);
    raster_quad_general({general.data(), kW, kH, kW}, c.clip, corners, paint);
    int drawn = 0, wrong = 0;
    std::string first;
    const std::vector<uint32_t> before = backdrop(kW, kH);
    for (int i = 0; i < kW * kH; ++i) {
        // Counted on the general buffer alone; a pixel painted in exactly its backdrop colour is
        // not counted.
        drawn += general[size_t(i)] != before[size_t(i)];
        // The increment runs only for differing pixels, and only the first one is written out.
        // Index 325 reads as (5, 2) on rows of 160.
        if (fast[size_t(i)] != general[size_t(i)] && wrong++ == 0) {
            char b[96];
            std::snprintf(b, sizeof b, "(%d, %d): %08x, the general way %08x", i % kW, i / kW, fast[size_t(i)], general[size_t(i)]);
            first = b;
        }
    }
    // Without this, a case clipped away entirely would pass with two untouched buffers.
    EXPECT_GT(drawn, 0) << "the case draws nothing to compare";
    EXPECT_EQ(wrong, 0) << wrong << " pixels differ, the first at " << first;
}

// Must match kW and kH in the test body.
constexpr PixelRect kAll{0, 0, 160, 120};

// Some cases depend on the 37 x 29 texture: 74 x 58 is exactly twice it, and 10/37 to 11/37 is one
// texel. Names become test names, so they must be unique, with no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    ScalesPlacesClipsAndPaints, QuadUpright,
    testing::Values(
        UprightCase{"Magnified", 10.3f, 7.6f, 120.4f, 95.2f, 0, 0, 1, 1, kAll, 255, 255, 255, 255, true},
        UprightCase{"Shrunk", 20.5f, 30.25f, 23.7f, 17.1f, 0, 0, 1, 1, kAll, 255, 255, 255, 255, true},
        UprightCase{"SlightlyLarger", 40.1f, 20.9f, 39.6f, 30.4f, 0, 0, 1, 1, kAll, 255, 255, 255, 255, true},
        UprightCase{"WiderThanTall", 3.0f, 50.0f, 150.0f, 20.0f, 0, 0, 1, 1, kAll, 255, 255, 255, 255, true},
        UprightCase{"OnWholePixelsTwiceItsSize", 8.0f, 8.0f, 74.0f, 58.0f, 0, 0, 1, 1, kAll, 255, 255, 255, 255, true},
        UprightCase{"PartlyOffTheTarget", -30.7f, -20.2f, 100.5f, 90.3f, 0, 0, 1, 1, kAll, 255, 255, 255, 255, true},
        UprightCase{"OverTheFarEdges", 110.4f, 80.6f, 90.0f, 70.0f, 0, 0, 1, 1, kAll, 255, 255, 255, 255, true},
        UprightCase{"ClippedInside", 10.3f, 7.6f, 120.4f, 95.2f, 0, 0, 1, 1, {37, 21, 91, 66}, 255, 255, 255, 255, true},
        UprightCase{"ClippedToAColumn", 10.3f, 7.6f, 120.4f, 95.2f, 0, 0, 1, 1, {60, 0, 61, 120}, 255, 255, 255, 255, true},
        UprightCase{"ACrop", 15.2f, 12.7f, 90.0f, 80.0f, 0.25f, 0.3f, 0.75f, 0.8f, kAll, 255, 255, 255, 255, true},
        UprightCase{"ACropOfOneTexel", 15.2f, 12.7f, 30.0f, 20.0f, 10.0f / 37, 10.0f / 29, 11.0f / 37, 11.0f / 29, kAll, 255, 255, 255, 255, true},
        UprightCase{"FlippedAcross", 130.6f, 10.4f, -110.3f, 80.8f, 0, 0, 1, 1, kAll, 255, 255, 255, 255, true},
        UprightCase{"FlippedBothWays", 130.6f, 100.4f, -110.3f, -80.8f, 0, 0, 1, 1, kAll, 255, 255, 255, 255, true},
        UprightCase{"Tinted", 10.3f, 7.6f, 120.4f, 95.2f, 0, 0, 1, 1, kAll, 250, 120, 30, 255, true},
        UprightCase{"Fading", 10.3f, 7.6f, 120.4f, 95.2f, 0, 0, 1, 1, kAll, 255, 255, 255, 90, true},
        UprightCase{"TintedAndFadingClipped", 10.3f, 7.6f, 120.4f, 95.2f, 0, 0, 1, 1, {5, 50, 140, 70}, 40, 200, 90, 170, true},
        UprightCase{"CopiedNotBlended", 10.3f, 7.6f, 120.4f, 95.2f, 0, 0, 1, 1, kAll, 255, 255, 255, 255, false}),
    [](const testing::TestParamInfo<UprightCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tapland
