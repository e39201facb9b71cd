// Our own rasteriser of textured quads: where a quad lands (every transform a sprite can have,
// clipped to the clip rect and the target, however far its corners lie), how it is sampled
// (its texels the right way round, smooth, no dark fringe, never a crop's neighbour) and how it
// is blended (as SDL's blitter blends, seamless between neighbours).
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "platform/sdl/quad_raster.hpp"

namespace tapland {
namespace {

constexpr uint32_t kRed = 0xffff0000, kGreen = 0xff00ff00, kBlue = 0xff0000ff, kYellow = 0xffffff00;
constexpr uint32_t kBlack = 0xff000000, kWhite = 0xffffffff, kClear = 0x00000000;

std::string hex(uint32_t c) {
    char b[16];
    std::snprintf(b, sizeof b, "#%08x", c);
    return b;
}

int channel(uint32_t c, int i) { return int((c >> (8 * i)) & 0xff); }

// The largest difference between two ARGB pixels over their four channels.
int difference(uint32_t a, uint32_t b) {
    int d = 0;
    for (int i = 0; i < 4; ++i) d = std::max(d, std::abs(channel(a, i) - channel(b, i)));
    return d;
}

// ARGB8888 pixels with a view on them.
struct Pixels {
    int width, height;
    std::vector<uint32_t> data;
    Pixels(int w, int h, uint32_t fill) : width(w), height(h), data(size_t(w) * size_t(h), fill) {}
    Pixels(int w, int h, std::vector<uint32_t> texels) : width(w), height(h), data(std::move(texels)) {}
    PixelView view() { return {data.data(), width, height, width}; }
    uint32_t at(int x, int y) const { return data[size_t(y) * size_t(width) + size_t(x)]; }
};

// A 16 x 16 picture of four flat 8 x 8 quarters: red top left, green top right, blue bottom
// left, yellow bottom right. Its orientation on screen shows through any transform.
Pixels quarters() {
    Pixels p(16, 16, kClear);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) p.data[size_t(y * 16 + x)] = y < 8 ? (x < 8 ? kRed : kGreen) : (x < 8 ? kBlue : kYellow);
    return p;
}

// A parallelogram: corner 0 at `origin`, corner 1 at origin + along, corner 3 at origin + down,
// with the whole texture (u, v) = (0, 0), (1, 0), (1, 1), (0, 1) on its corners in order.
std::array<ScreenVertex, 4> parallelogram(Vec2 origin, Vec2 along, Vec2 down, Vec2 uv0 = {0, 0}, Vec2 uv1 = {1, 1}) {
    return {{{origin, {uv0.x, uv0.y}},
             {{origin.x + along.x, origin.y + along.y}, {uv1.x, uv0.y}},
             {{origin.x + along.x + down.x, origin.y + along.y + down.y}, {uv1.x, uv1.y}},
             {{origin.x + down.x, origin.y + down.y}, {uv0.x, uv1.y}}}};
}

// A w x h rect centred on `centre`, turned by `degrees` (clockwise on screen, y down).
std::array<ScreenVertex, 4> turned(Vec2 centre, float w, float h, float degrees) {
    const float r = degrees * std::numbers::pi_v<float> / 180.0f, c = std::cos(r), s = std::sin(r);
    const Vec2 along{w * c, w * s}, down{-h * s, h * c};
    return parallelogram({centre.x - (along.x + down.x) / 2, centre.y - (along.y + down.y) / 2}, along, down);
}

// Where pixel (x, y)'s centre lies in the parallelogram's own coordinates (0..1 on each side
// inside it), worked out by inverting its two edges.
Vec2 local_of(const std::array<ScreenVertex, 4>& q, int x, int y) {
    const double ox = q[0].pos.x, oy = q[0].pos.y;
    const double ax = q[1].pos.x - ox, ay = q[1].pos.y - oy, bx = q[3].pos.x - ox, by = q[3].pos.y - oy;
    const double det = ax * by - bx * ay, px = x + 0.5 - ox, py = y + 0.5 - oy;
    return {float((px * by - bx * py) / det), float((ax * py - px * ay) / det)};
}

PixelRect whole(const Pixels& p) { return {0, 0, p.width, p.height}; }

struct CoverCase {
    const char* name;
    std::array<ScreenVertex, 4> quad;
};
struct QuadCoverage : ::testing::TestWithParam<CoverCase> {};

// Every pixel whose centre is inside the quad shows the quarter of the picture that lies
// there; every pixel whose centre is outside is left as it was. Only pixels within a hair of
// an edge, and those where two quarters mix, are not checked.
TEST_P(QuadCoverage, DrawsThePictureTheRightWayRoundExactlyInsideTheQuad) {
    const auto& q = GetParam().quad;
    Pixels tex = quarters(), target(96, 96, kClear);
    const PixelView texture = tex.view();
    raster_quad(target.view(), whole(target), q, {.texture = &texture});
    int inside = 0;
    for (int y = 0; y < target.height; ++y)
        for (int x = 0; x < target.width; ++x) {
            const Vec2 l = local_of(q, x, y);
            const uint32_t got = target.at(x, y);
            constexpr float kHair = 1e-3f;
            if (l.x < -kHair || l.x > 1 + kHair || l.y < -kHair || l.y > 1 + kHair) {
                EXPECT_EQ(got, kClear) << "outside, at " << x << ", " << y;
                continue;
            }
            if (l.x < kHair || l.x > 1 - kHair || l.y < kHair || l.y > 1 - kHair) continue;
            ++inside;
            // Within a texel of the middle lines the quarters mix.
            if (std::fabs(l.x * 16 - 8) < 1.01f || std::fabs(l.y * 16 - 8) < 1.01f) {
                EXPECT_EQ(got >> 24, 0xffu) << "at " << x << ", " << y;
                continue;
            }
            const uint32_t want = l.y < 0.5f ? (l.x < 0.5f ? kRed : kGreen) : (l.x < 0.5f ? kBlue : kYellow);
            EXPECT_EQ(got, want) << hex(got) << " at " << x << ", " << y << " (" << l.x << ", " << l.y << ")";
        }
    RecordProperty("pixels_inside", inside);
}

INSTANTIATE_TEST_SUITE_P(
    Transforms, QuadCoverage,
    ::testing::Values(CoverCase{"upright", parallelogram({20, 20}, {40, 0}, {0, 40})},
                      CoverCase{"upright_off_the_pixel_grid", parallelogram({20.3f, 19.6f}, {40.2f, 0}, {0, 39.7f})},
                      CoverCase{"turned_30", turned({48, 48}, 50, 40, 30)},
                      CoverCase{"turned_90", turned({48, 48}, 50, 40, 90)},
                      CoverCase{"turned_180", turned({48, 48}, 50, 40, 180)},
                      CoverCase{"turned_270", turned({47.5f, 48.25f}, 50, 40, 270)},
                      CoverCase{"turned_minus_45", turned({48, 48}, 60, 30, -45)},
                      CoverCase{"mirrored", parallelogram({70, 20}, {-50, 0}, {0, 40})},
                      CoverCase{"upside_down", parallelogram({20, 70}, {50, 0}, {0, -40})},
                      CoverCase{"mirrored_and_turned", parallelogram({70, 20}, {-40, 20}, {10, 50})},
                      CoverCase{"stretched_and_turned", turned({48, 48}, 80, 12, 10)},
                      // A card turning about y: narrowed along its x axis, and skewed.
                      CoverCase{"card_turning", parallelogram({40, 10}, {16, 6}, {2, 70})},
                      CoverCase{"card_nearly_edge_on", parallelogram({40, 10}, {0.6f, 0.1f}, {0, 70})},
                      CoverCase{"shrunk_below_its_texels", turned({48, 48}, 9, 7, 20)},
                      CoverCase{"partly_off_every_side", turned({48, 48}, 150, 130, 15)},
                      CoverCase{"off_the_target", turned({300, 48}, 50, 40, 30)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QuadRaster, AQuadWithNoAreaOrACornerNotFiniteDrawsNothing) {
    Pixels tex = quarters();
    const PixelView texture = tex.view();
    const std::vector<std::array<ScreenVertex, 4>> cases{
        parallelogram({10, 10}, {40, 0}, {80, 0}),                  // flat: both edges along x
        parallelogram({10, 10}, {1e-7f, 0}, {0, 40}),               // a sliver of no width
        parallelogram({10, 10}, {40, 0}, {0, INFINITY}),            // a corner at infinity
        parallelogram({NAN, 10}, {40, 0}, {0, 40}),                 // a corner not a number
        parallelogram({10, 10}, {40, 0}, {0, 40}, {0, 0}, {NAN, 1}) // texture coordinates not numbers
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        Pixels target(64, 64, kClear);
        raster_quad(target.view(), whole(target), cases[i], {.texture = &texture});
        for (uint32_t p : target.data) ASSERT_EQ(p, kClear) << "case " << i;
    }
}

// A corner a million pixels off screen costs the rows and columns on the target, no more; the
// quad still covers exactly its part of the target.
TEST(QuadRaster, AHugeQuadIsDrawnWhereItCrossesTheTarget) {
    Pixels target(64, 48, kClear);
    // Turned 30 degrees, its corners about a million pixels away, its centre on the target.
    raster_quad(target.view(), whole(target), turned({32, 24}, 2e6f, 2e6f, 30), {.mod_r = 0, .mod_b = 0});
    for (uint32_t p : target.data) ASSERT_EQ(p, kGreen);
    // A band whose one edge crosses the target from (0, 10) to (64, 42), the rest far away.
    Pixels band(64, 48, kClear);
    const Vec2 along{64e5f, 32e5f};
    raster_quad(band.view(), whole(band), parallelogram({0, 10}, along, {-1e6f, 2e6f}), {});
    for (int y = 0; y < band.height; ++y)
        for (int x = 0; x < band.width; ++x) {
            const float edge_y = 10 + (x + 0.5f) * 0.5f, centre_y = y + 0.5f;
            if (std::fabs(centre_y - edge_y) < 0.01f) continue;
            EXPECT_EQ(band.at(x, y), centre_y > edge_y ? kWhite : kClear) << x << ", " << y;
        }
}

TEST(QuadRaster, NothingIsDrawnOutsideTheClipRectOrTheTarget) {
    Pixels tex = quarters();
    const PixelView texture = tex.view();
    // Clip rects inside the target, partly outside it, and empty.
    for (const PixelRect clip : {PixelRect{10, 12, 40, 30}, PixelRect{-20, 30, 20, 200}, PixelRect{30, 30, 30, 50}}) {
        Pixels target(64, 48, kClear);
        raster_quad(target.view(), clip, turned({32, 24}, 200, 150, 20), {.texture = &texture});
        for (int y = 0; y < target.height; ++y)
            for (int x = 0; x < target.width; ++x) {
                const bool in_clip = x >= clip.x0 && x < clip.x1 && y >= clip.y0 && y < clip.y1;
                EXPECT_EQ(target.at(x, y) != kClear, in_clip) << x << ", " << y;
            }
    }
}

// SDL's own blit of one pixel: the reference for blending and modulation.
uint32_t sdl_blit(uint32_t texel, uint32_t under, const QuadPaint& paint) {
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    *static_cast<uint32_t*>(src->pixels) = texel;
    *static_cast<uint32_t*>(dst->pixels) = under;
    SDL_SetSurfaceBlendMode(src, paint.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetSurfaceColorMod(src, paint.mod_r, paint.mod_g, paint.mod_b);
    SDL_SetSurfaceAlphaMod(src, paint.mod_a);
    SDL_BlitSurface(src, nullptr, dst, nullptr);
    const uint32_t out = *static_cast<uint32_t*>(dst->pixels);
    SDL_FreeSurface(src);
    SDL_FreeSurface(dst);
    return out;
}

struct BlendCase {
    const char* name;
    uint32_t texel, under;
    QuadPaint paint;
};
struct QuadBlend : ::testing::TestWithParam<BlendCase> {};

// Inside a flat picture, turned so that it is sampled and not copied, every pixel is what SDL
// blits for that texel with the same modulation and blend mode, within a step of rounding.
TEST_P(QuadBlend, BlendsAsSdlBlitsTheSameTexel) {
    const BlendCase& c = GetParam();
    Pixels tex(4, 4, c.texel), target(32, 32, c.under);
    const PixelView texture = tex.view();
    QuadPaint paint = c.paint;
    paint.texture = &texture;
    raster_quad(target.view(), whole(target), turned({16, 16}, 20, 20, 33), paint);
    const uint32_t want = sdl_blit(c.texel, c.under, c.paint), got = target.at(16, 16);
    EXPECT_LE(difference(got, want), 2) << hex(got) << " where SDL blits " << hex(want);
}

INSTANTIATE_TEST_SUITE_P(
    Paints, QuadBlend,
    ::testing::Values(BlendCase{"opaque_over_anything", 0xff3080c0, 0xff102030, {}},
                      BlendCase{"half_clear_over_opaque", 0x80ff8000, 0xff0040ff, {}},
                      BlendCase{"faint_over_opaque", 0x10ffffff, 0xff000000, {}},
                      BlendCase{"half_clear_over_clear", 0x80ff8000, 0x00000000, {}},
                      BlendCase{"half_clear_over_half_clear", 0x80ff8000, 0x800000ff, {}},
                      BlendCase{"clear_leaves_what_is_under", 0x00ffffff, 0xff123456, {}},
                      BlendCase{"tinted", 0xffffffff, 0xff000000, {.mod_r = 40, .mod_g = 200, .mod_b = 120}},
                      BlendCase{"faded", 0xff20c040, 0xff0000ff, {.mod_a = 100}},
                      BlendCase{"tinted_and_faded_half_clear", 0xc0ffffff, 0xff808080,
                                {.mod_r = 250, .mod_g = 30, .mod_b = 90, .mod_a = 180}},
                      BlendCase{"copied_opaque", 0xff3080c0, 0x80ffffff, {.blend = false}},
                      BlendCase{"copied_opaque_tinted", 0xffffffff, 0x00000000, {.mod_r = 10, .mod_g = 20, .mod_b = 30, .blend = false}}),
    [](const auto& info) { return std::string(info.param.name); });

// Quads that meet along an edge (the tiles of a turned board, the two halves of a card) cover
// each pixel along it once: no gap shows what is under them, no pixel is blended twice.
TEST(QuadRaster, QuadsSharingAnEdgeLeaveNoGapAndNoDoubleBlendedSeam) {
    const QuadPaint half_white{.mod_a = 128};
    for (float degrees : {0.0f, 17.0f, 45.0f, 90.0f, 123.4f}) {
        Pixels target(96, 96, kBlack);
        // Two 30 x 40 halves of one 60 x 40 rect turned about (48, 48), and a third below the
        // first sharing its bottom edge.
        const float r = degrees * std::numbers::pi_v<float> / 180.0f, c = std::cos(r), s = std::sin(r);
        auto at = [&](float x, float y) { return Vec2{48 + x * c - y * s, 48 + x * s + y * c}; };
        const Vec2 a = at(-30, -20), b = at(0, -20), e = at(30, -20), f = at(30, 20), g = at(0, 20), h = at(-30, 20);
        const Vec2 i = at(0, 40), j = at(-30, 40);
        auto quad = [](Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3) {
            return std::array<ScreenVertex, 4>{{{p0, {0, 0}}, {p1, {1, 0}}, {p2, {1, 1}}, {p3, {0, 1}}}};
        };
        const auto left = quad(a, b, g, h), right = quad(b, e, f, g), below = quad(h, g, i, j);
        for (const auto& q : {left, right, below}) raster_quad(target.view(), whole(target), q, half_white);
        const uint32_t once = target.at(int(at(-15, 0).x), int(at(-15, 0).y));  // inside the left half only
        ASSERT_LE(difference(once, sdl_blit(kWhite, kBlack, half_white)), 2) << hex(once);
        int covered = 0;
        for (int y = 0; y < target.height; ++y)
            for (int x = 0; x < target.width; ++x) {
                const uint32_t got = target.at(x, y);
                ASSERT_TRUE(got == kBlack || got == once) << hex(got) << " at " << x << ", " << y << " turned " << degrees;
                // The three quads make one 60 x 60 L shape: its inside is covered throughout.
                const float lx = (x + 0.5f - 48) * c + (y + 0.5f - 48) * s, ly = -(x + 0.5f - 48) * s + (y + 0.5f - 48) * c;
                const bool inside = lx > -29.99f && ly > -19.99f && ((lx < 29.99f && ly < 19.99f) || (lx < -0.01f && ly < 39.99f));
                if (inside) {
                    ++covered;
                    ASSERT_EQ(got, once) << "a gap at " << x << ", " << y << " turned " << degrees;
                }
            }
        EXPECT_GT(covered, 2900);
    }
}

// A picture drawn at its own pixel size on whole pixels (upright, mirrored or turned by a
// quarter) shows each texel as it is.
TEST(QuadRaster, APictureAtItsOwnSizeOnWholePixelsIsCopiedTexelForTexel) {
    std::vector<uint32_t> texels;
    for (uint32_t i = 0; i < 12 * 10; ++i) texels.push_back(0xff000000 | (i * 0x010307 * 37));
    Pixels tex(12, 10, texels);
    const PixelView texture = tex.view();
    struct Case {
        const char* name;
        Vec2 origin, along, down;
        int (*x_of)(int, int), (*y_of)(int, int);  // where texel (u, v) lands
    };
    const Case cases[] = {
        {"upright", {5, 7}, {12, 0}, {0, 10}, [](int u, int) { return 5 + u; }, [](int, int v) { return 7 + v; }},
        {"mirrored", {17, 7}, {-12, 0}, {0, 10}, [](int u, int) { return 16 - u; }, [](int, int v) { return 7 + v; }},
        {"upside_down", {5, 17}, {12, 0}, {0, -10}, [](int u, int) { return 5 + u; }, [](int, int v) { return 16 - v; }},
        {"quarter_turn", {20, 3}, {0, 12}, {-10, 0}, [](int, int v) { return 19 - v; }, [](int u, int) { return 3 + u; }},
    };
    for (const Case& c : cases) {
        Pixels target(32, 32, kClear);
        raster_quad(target.view(), whole(target), parallelogram(c.origin, c.along, c.down), {.texture = &texture});
        for (int v = 0; v < 10; ++v)
            for (int u = 0; u < 12; ++u)
                ASSERT_EQ(target.at(c.x_of(u, v), c.y_of(u, v)), tex.at(u, v)) << c.name << ": texel " << u << ", " << v;
    }
}

// Magnified, a picture is mixed smoothly between its texels, and a clear texel beside an
// opaque one mixes in no colour of its own (a black fringe round every picture).
TEST(QuadRaster, AMagnifiedPictureIsSmoothAndHasNoDarkFringe) {
    Pixels ramp(2, 1, std::vector<uint32_t>{kBlack, kWhite});
    const PixelView ramp_view = ramp.view();
    Pixels target(64, 8, kClear);
    raster_quad(target.view(), whole(target), parallelogram({0, 0}, {64, 0}, {0, 8}), {.texture = &ramp_view});
    int levels = 1;
    for (int x = 1; x < 64; ++x) {
        const int prev = channel(target.at(x - 1, 4), 0), now = channel(target.at(x, 4), 0);
        ASSERT_GE(now, prev) << "at " << x;
        levels += now != prev;
    }
    EXPECT_GE(levels, 24);

    Pixels edge(2, 1, std::vector<uint32_t>{kWhite, 0x00000000});
    const PixelView edge_view = edge.view();
    Pixels on_white(64, 8, kWhite);
    raster_quad(on_white.view(), whole(on_white), turned({32, 4}, 64, 8, 1), {.texture = &edge_view});
    for (uint32_t p : on_white.data) ASSERT_GE(channel(p, 0), 253) << hex(p);
}

// A crop (one picture of a sheet, one piece of a jigsaw) never shows the texels beside it.
TEST(QuadRaster, ACropIsSampledOnlyWithinItsTexels) {
    Pixels sheet(4, 3, std::vector<uint32_t>{kRed, kBlue, kBlue, kRed, kRed, kGreen, kGreen, kRed, kRed, kBlue, kBlue, kRed});
    const PixelView texture = sheet.view();
    Pixels target(64, 64, kClear);
    // The middle row's two green texels, magnified and turned.
    auto q = turned({32, 32}, 50, 30, 25);
    const Vec2 uv[4] = {{0.25f, 1 / 3.0f}, {0.75f, 1 / 3.0f}, {0.75f, 2 / 3.0f}, {0.25f, 2 / 3.0f}};
    for (int i = 0; i < 4; ++i) q[size_t(i)].uv = uv[i];
    raster_quad(target.view(), whole(target), q, {.texture = &texture});
    int drawn = 0;
    for (uint32_t p : target.data) {
        if (p == kClear) continue;
        ++drawn;
        ASSERT_EQ(p, kGreen) << hex(p);
    }
    EXPECT_GT(drawn, 1400);
}

// A texture kept packed (an opaque background at three bytes a pixel, a label as its coverage
// of white) draws exactly the pixels of the same texels kept as ARGB, by every way a quad is
// drawn: copied at its own size, blended and tinted, magnified upright, turned, mirrored.
struct PackedCase {
    const char* name;
    TexelFormat format;
    Vec2 origin, along, down;
    QuadPaint paint;
};

class PackedTexels : public ::testing::TestWithParam<PackedCase> {};

TEST_P(PackedTexels, DrawTheSamePixelsAsTheirArgbTexels) {
    const PackedCase& c = GetParam();
    constexpr int kW = 13, kH = 11;
    // Every texel different; the packed rows a little longer than the picture, as a texture's.
    const int pitch = kW + 3;
    std::vector<uint32_t> argb;
    std::vector<uint8_t> bytes(size_t(pitch) * kH * (c.format == TexelFormat::Rgb ? 3 : 1));
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const uint32_t i = uint32_t(y * kW + x);
            if (c.format == TexelFormat::Rgb) {
                const uint32_t rgb = (i * 0x0a3c57u * 41u) & 0xffffffu;
                argb.push_back(0xff000000u | rgb);
                uint8_t* t = &bytes[(size_t(y) * pitch + size_t(x)) * 3];
                t[0] = uint8_t(rgb), t[1] = uint8_t(rgb >> 8), t[2] = uint8_t(rgb >> 16);
            } else {
                const uint8_t a = uint8_t(i * 23u + (i % 3 == 0 ? 0 : 90));
                argb.push_back(uint32_t(a) << 24 | 0xffffffu);
                bytes[size_t(y) * pitch + size_t(x)] = a;
            }
        }
    Pixels unpacked(kW, kH, argb);
    const PixelView argb_view = unpacked.view();
    const PixelView packed_view{nullptr, kW, kH, pitch, bytes.data(), c.format};
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) ASSERT_EQ(packed_view.argb_at(x, y), unpacked.at(x, y)) << x << ", " << y;
    // Over a background of many colours, so that blending shows.
    auto background = [] {
        Pixels p(48, 40, kClear);
        for (size_t i = 0; i < p.data.size(); ++i) p.data[i] = 0xff000000u | uint32_t(i * 0x9e3779u);
        return p;
    };
    Pixels want = background(), got = background();
    QuadPaint from_argb = c.paint, from_packed = c.paint;
    from_argb.texture = &argb_view;
    from_packed.texture = &packed_view;
    const auto quad = parallelogram(c.origin, c.along, c.down);
    raster_quad(want.view(), whole(want), quad, from_argb);
    raster_quad(got.view(), whole(got), quad, from_packed);
    int changed = 0;
    for (int y = 0; y < want.height; ++y)
        for (int x = 0; x < want.width; ++x) {
            ASSERT_EQ(hex(got.at(x, y)), hex(want.at(x, y))) << "pixel " << x << ", " << y;
            changed += want.at(x, y) != background().at(x, y);
        }
    EXPECT_GT(changed, kW * kH / 2) << "the quad drew next to nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PackedTexels,
    ::testing::Values(PackedCase{"rgb_copied_at_its_size", TexelFormat::Rgb, {5, 7}, {13, 0}, {0, 11}, {.blend = false}},
                      PackedCase{"rgb_blended_and_tinted", TexelFormat::Rgb, {5, 7}, {13, 0}, {0, 11}, {.mod_r = 200, .mod_g = 90, .mod_a = 170}},
                      PackedCase{"rgb_magnified", TexelFormat::Rgb, {2.3f, 1.7f}, {40, 0}, {0, 33}, {.blend = false}},
                      PackedCase{"rgb_turned", TexelFormat::Rgb, {20, 2}, {14, 9}, {-9, 14}, {.blend = false}},
                      PackedCase{"rgb_mirrored", TexelFormat::Rgb, {30, 7}, {-13, 0}, {0, 11}, {}},
                      PackedCase{"coverage_at_its_size", TexelFormat::Coverage, {5, 7}, {13, 0}, {0, 11}, {}},
                      PackedCase{"coverage_tinted", TexelFormat::Coverage, {5, 7}, {13, 0}, {0, 11}, {.mod_r = 30, .mod_g = 160, .mod_b = 250, .mod_a = 200}},
                      PackedCase{"coverage_magnified", TexelFormat::Coverage, {2.3f, 1.7f}, {40, 0}, {0, 33}, {.mod_b = 0}},
                      PackedCase{"coverage_turned", TexelFormat::Coverage, {20, 2}, {14, 9}, {-9, 14}, {}},
                      PackedCase{"coverage_quarter_turn", TexelFormat::Coverage, {30, 3}, {0, 13}, {-11, 0}, {.mod_g = 40}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tapland
