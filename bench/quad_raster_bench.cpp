// Our quad rasteriser alone, on a 1280 x 720 target: a card-sized picture (flat colours, an
// outline and clear corners, like the game's cards) drawn 100 times turned, and upright at its
// own size. The figure per pixel drawn is the one to compare with SDL's blitter.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/sdl/quad_raster.hpp"

namespace tapland {
namespace {

constexpr int kCardW = 47, kCardH = 65, kCards = 100;

// Rounded corners left clear, a dark outline 4 texels wide, a white disc on a colour.
std::vector<uint32_t> card_texels() {
    std::vector<uint32_t> t(size_t(kCardW * kCardH));
    for (int y = 0; y < kCardH; ++y)
        for (int x = 0; x < kCardW; ++x) {
            const int dx = std::max({0, 8 - x, x - (kCardW - 9)}), dy = std::max({0, 8 - y, y - (kCardH - 9)});
            const float corner = std::hypot(float(dx), float(dy));
            const float disc = std::hypot(x - kCardW / 2.0f, y - kCardH / 2.0f);
            uint32_t c = corner > 8 ? 0 : corner > 4 || x < 4 || y < 4 || x >= kCardW - 4 || y >= kCardH - 4 ? 0xff222222 : 0xffe84a5f;
            if (c == 0xffe84a5f && disc < 14) c = 0xffffffff;
            t[size_t(y * kCardW + x)] = c;
        }
    return t;
}

void draw_cards(benchmark::State& state, float degrees) {
    std::vector<uint32_t> target(1280 * 720, 0xff96cef0), texels = card_texels();
    const PixelView view{target.data(), 1280, 720, 1280}, texture{texels.data(), kCardW, kCardH, kCardW};
    std::vector<std::array<ScreenVertex, 4>> quads;
    const float r = degrees * std::numbers::pi_v<float> / 180, c = std::cos(r), s = std::sin(r);
    for (int i = 0; i < kCards; ++i) {
        const Vec2 centre{float(60 + (i % 10) * 120), float(60 + (i / 10) * 66)};
        auto at = [&](float x, float y) { return Vec2{centre.x + x * c - y * s, centre.y + x * s + y * c}; };
        const float hw = kCardW / 2.0f, hh = kCardH / 2.0f;
        quads.push_back({{{at(-hw, -hh), {0, 0}}, {at(hw, -hh), {1, 0}}, {at(hw, hh), {1, 1}}, {at(-hw, hh), {0, 1}}}});
    }
    const QuadPaint paint{.texture = &texture};
    for (auto _ : state)
        for (const auto& q : quads) raster_quad(view, {0, 0, 1280, 720}, q, paint);
    state.counters["ns_per_px"] = benchmark::Counter(double(state.iterations()) * kCards * kCardW * kCardH,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_QuadRasterTurned(benchmark::State& state) { draw_cards(state, 30); }
BENCHMARK(BM_QuadRasterTurned)->Unit(benchmark::kMicrosecond);

// At 0 degrees from whole pixels: the texel-by-texel walk.
void BM_QuadRasterUpright(benchmark::State& state) { draw_cards(state, 0); }
BENCHMARK(BM_QuadRasterUpright)->Unit(benchmark::kMicrosecond);

// A five-pointed star with soft edges and a gradient, 512 px square and clear round it, drawn at
// 1.04 times its size at a fractional place, upright or turned a little, as the song board's
// pulsing star is drawn on a tablet: the upright short cut and the general way side by side.
template <void (*kDraw)(const PixelView&, PixelRect, const std::array<ScreenVertex, 4>&, const QuadPaint&)>
void draw_star(benchmark::State& state, float degrees) {
    constexpr int kSide = 512;
    std::vector<uint32_t> target(1280 * 720, 0xff96cef0), texels(size_t(kSide * kSide));
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const float dx = x - kSide / 2.0f, dy = y - kSide / 2.0f, r = std::hypot(dx, dy) / (kSide / 2.0f);
            const float angle = std::atan2(dy, dx), reach = 0.55f + 0.45f * std::fabs(std::cos(2.5f * angle));
            const float edge = (reach - r) * kSide / 2;
            const uint32_t a = edge <= 0 ? 0 : edge >= 1.5f ? 255 : uint32_t(edge / 1.5f * 255);
            texels[size_t(y * kSide + x)] = a << 24 | 0xff0000u | uint32_t(y * 255 / kSide) << 8 | 0x30;
        }
    const PixelView view{target.data(), 1280, 720, 1280}, texture{texels.data(), kSide, kSide, kSide};
    const float r = degrees * std::numbers::pi_v<float> / 180, c = std::cos(r), s = std::sin(r), half = kSide * 1.04f / 2;
    const Vec2 centre{640.3f, 360.6f};
    auto at = [&](float x, float y) { return Vec2{centre.x + x * c - y * s, centre.y + x * s + y * c}; };
    const std::array<ScreenVertex, 4> quad{
        {{at(-half, -half), {0, 0}}, {at(half, -half), {1, 0}}, {at(half, half), {1, 1}}, {at(-half, half), {0, 1}}}};
    const QuadPaint paint{.texture = &texture};
    for (auto _ : state) kDraw(view, {0, 0, 1280, 720}, quad, paint);
    state.counters["ns_per_px"] =
        benchmark::Counter(double(state.iterations()) * 4 * half * half, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
template <void (*kDraw)(const PixelView&, PixelRect, const std::array<ScreenVertex, 4>&, const QuadPaint&)>
void BM_QuadRasterStarScaled(benchmark::State& state) { draw_star<kDraw>(state, 0); }
BENCHMARK(BM_QuadRasterStarScaled<raster_quad>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QuadRasterStarScaled<raster_quad_general>)->Unit(benchmark::kMicrosecond);
void BM_QuadRasterStarTurned(benchmark::State& state) { draw_star<raster_quad>(state, 8); }
BENCHMARK(BM_QuadRasterStarTurned)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tapland
