#include "platform/sdl/quad_raster.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <tmmintrin.h>
#endif

namespace tapland {

namespace {

// Pixels are worked on two channels at a time: red and blue in one word, alpha and green in
// another, each channel in 16 bits, so that one multiply weighs two channels.
constexpr uint32_t kRedBlue = 0x00ff00ffu;
constexpr uint32_t kGreen = 0x0000ff00u;

// Texel coordinates are stepped in 16.16 fixed point, in 64 bits so that no quad, however
// stretched, can overflow them along a row.
constexpr int kFixedBits = 16;
constexpr double kFixedOne = double(1 << kFixedBits);
// Bounds on a texel coordinate and its step before they become fixed point: far beyond any
// texture, far within the 64 bits.
constexpr double kMaxTexel = double(1 << 30);

// 0..255 to 0..256, so that full alpha weighs exactly 256 and a division by 255 is a shift.
inline uint32_t widen(uint32_t a) { return a + (a >> 7); }

// A premultiplied ARGB pixel (colour channels already multiplied by alpha).
using Premul = uint32_t;

// `src` (premultiplied) over the straight-alpha pixel `dst`, as SDL_BLENDMODE_BLEND blends:
// colour = src + dst * (1 - alpha), alpha = src alpha + dst alpha * (1 - src alpha).
inline uint32_t over(Premul src, uint32_t dst) {
    const uint32_t keep = 256 - widen(src >> 24);
    const uint32_t rb = (((dst & kRedBlue) * keep) >> 8) & kRedBlue;
    const uint32_t ag = (((dst >> 8) & kRedBlue) * keep) & ~kRedBlue;
    return src + (rb | ag);
}

// Colour and alpha modulation of a premultiplied pixel, each factor 0..256.
struct Modulation {
    uint32_t r = 256, g = 256, b = 256, a = 256;
    bool identity() const { return r == 256 && g == 256 && b == 256 && a == 256; }
    Premul apply(Premul p) const {
        return (((p >> 24) * a >> 8) << 24) | ((((p >> 16) & 0xff) * r >> 8) << 16) | ((((p >> 8) & 0xff) * g >> 8) << 8) |
               ((p & 0xff) * b >> 8);
    }
};

Modulation modulation_of(const QuadPaint& paint) {
    // The colour of a premultiplied pixel scales with both its colour mod and its alpha mod;
    // no colour factor exceeds the alpha factor, so colour never exceeds alpha (which `over`
    // needs to stay within a byte).
    const uint32_t a = widen(paint.mod_a);
    auto factor = [&](uint32_t m) { return (m * a + 127) / 255; };
    return {factor(paint.mod_r), factor(paint.mod_g), factor(paint.mod_b), a};
}

// The colour channels of four texels weighed by weights adding up to at most 256.
inline uint32_t mix(uint32_t t0, uint32_t t1, uint32_t t2, uint32_t t3, uint32_t w0, uint32_t w1, uint32_t w2, uint32_t w3) {
    const uint32_t rb = (t0 & kRedBlue) * w0 + (t1 & kRedBlue) * w1 + (t2 & kRedBlue) * w2 + (t3 & kRedBlue) * w3;
    const uint32_t g = (t0 & kGreen) * w0 + (t1 & kGreen) * w1 + (t2 & kGreen) * w2 + (t3 & kGreen) * w3;
    return ((rb >> 8) & kRedBlue) | ((g >> 8) & kGreen);
}

inline Premul premultiplied(uint32_t t) {
    const uint32_t a = t >> 24;
    if (a == 0xff || a == 0) return a ? t : 0;
    return (a << 24) | mix(t, 0, 0, 0, widen(a), 0, 0, 0);
}

// A texture's texels read as ARGB words by their index (row * pitch + column), however they
// are kept (see TexelFormat).
struct ArgbTexels {
    const uint32_t* p;
    uint32_t operator[](int64_t i) const { return p[i]; }
};
struct RgbTexels {
    const uint8_t* p;
    uint32_t operator[](int64_t i) const {
        const uint8_t* t = p + i * 3;
        // One word read and its top byte (the next texel's blue) made opaque: a row copies at
        // about the speed of a 32-bit one.
        if constexpr (std::endian::native == std::endian::little) {
            uint32_t v;
            std::memcpy(&v, t, sizeof v);
            return v | 0xff000000u;
        }
        return 0xff000000u | uint32_t(t[2]) << 16 | uint32_t(t[1]) << 8 | t[0];
    }
};
struct CoverageTexels {
    const uint8_t* p;
    uint32_t operator[](int64_t i) const { return uint32_t(p[i]) << 24 | 0x00ffffffu; }
};

// `n` packed texels from `from` copied opaque into `out` (a background's row under what moves):
// four at a time where the processor can shuffle bytes, about as fast as a 32-bit row's copy.
// It may read a byte past the last texel, which a packed texture has.
#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
[[gnu::target("ssse3")]] void copy_rgb_row_ssse3(const uint8_t* from, uint32_t* out, int n) {
    const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m128i alpha = _mm_set1_epi32(int(0xff000000u));
    int i = 0;
    for (; i + 5 <= n; i += 4) {  // 16 bytes read for 12: stays within the row and the next texel
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 3 * i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_or_si128(_mm_shuffle_epi8(v, spread), alpha));
    }
    for (; i < n; ++i) out[i] = RgbTexels{from}[i];
}
const bool kHasSsse3 = __builtin_cpu_supports("ssse3");
#endif

void copy_rgb_row(const uint8_t* from, uint32_t* out, int n) {
#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
    if (kHasSsse3) return copy_rgb_row_ssse3(from, out, n);
#endif
    for (int i = 0; i < n; ++i) out[i] = RgbTexels{from}[i];
}

// Bilinear samples of the texels [lo_x, hi_x] x [lo_y, hi_y] of a texture: a coordinate
// outside them takes the nearest edge texel, so a crop never shows its neighbours.
template <class Texels>
struct Sampler {
    Texels pixels;
    int64_t pitch;
    int64_t lo_x, hi_x, lo_y, hi_y;  // fixed point, texel centres

    // True when n steps from (fx, fy) land on texel centres within the texels sampled.
    bool walks_texels(int64_t fx, int64_t fy, int64_t step_x, int64_t step_y, int n) const {
        const int64_t last_x = fx + (n - 1) * step_x, last_y = fy + (n - 1) * step_y;
        return ((fx | fy) & ((int64_t(1) << kFixedBits) - 1)) == 0 && inside(fx, fy) && inside(last_x, last_y);
    }
    bool inside(int64_t fx, int64_t fy) const { return fx >= lo_x && fx <= hi_x && fy >= lo_y && fy <= hi_y; }
    int64_t texel(int64_t fx, int64_t fy) const { return (fy >> kFixedBits) * pitch + (fx >> kFixedBits); }

    // The premultiplied colour at texel coordinate (fx, fy), texel centres at whole numbers.
    // Weighing by alpha before mixing keeps the colour of a transparent texel (often black)
    // from darkening the edge of the picture next to it. Most samples of a drawn picture fall
    // inside a flat colour or an opaque area, which take the short ways.
    Premul at(int64_t fx, int64_t fy) const {
        fx = std::clamp(fx, lo_x, hi_x);
        fy = std::clamp(fy, lo_y, hi_y);
        return mixed(fx, fy, right_of(fx), below(fy));
    }
    // The same for a coordinate whose four texels all lie within those sampled (see
    // inner_steps): no clamping.
    Premul inner(int64_t fx, int64_t fy) const { return mixed(fx, fy, 1, pitch); }
    // The steps i in [first, end) of n from (fx, fy) whose four texels all lie within those
    // sampled: a convex set, since the coordinates move in a straight line.
    void inner_steps(int64_t fx, int64_t fy, int64_t step_x, int64_t step_y, int n, int& first, int& end) const {
        auto fits = [&](int i) {
            const int64_t x = fx + i * step_x, y = fy + i * step_y;
            return x >= lo_x && x < hi_x && y >= lo_y && y < hi_y;
        };
        // An estimate from the steps, then moved to the exact ends.
        double lo = 0, hi = n;
        for (const auto [from, step, low, high] : {std::array<int64_t, 4>{fx, step_x, lo_x, hi_x}, {fy, step_y, lo_y, hi_y}}) {
            if (step == 0) {
                if (from < low || from >= high) hi = lo;
                continue;
            }
            const double a = double(low - from) / double(step), b = double(high - from) / double(step);
            lo = std::max(lo, std::min(a, b)), hi = std::min(hi, std::max(a, b));
        }
        first = int(std::clamp(std::ceil(lo), 0.0, double(n)));
        end = std::max(first, int(std::clamp(std::ceil(hi), 0.0, double(n))));
        while (first < end && !fits(first)) ++first;
        while (end > first && !fits(end - 1)) --end;
        while (first > 0 && fits(first - 1)) --first;
        while (end < n && end > first && fits(end)) ++end;
    }

    // The texel to the right of (and the row below) a clamped coordinate: none at the last.
    int64_t right_of(int64_t fx) const { return (fx >> kFixedBits) < (hi_x >> kFixedBits) ? 1 : 0; }
    int64_t below(int64_t fy) const { return (fy >> kFixedBits) < (hi_y >> kFixedBits) ? pitch : 0; }
    // The fraction of a texel past a clamped coordinate's, in 1/256.
    static uint32_t fraction(int64_t f) { return uint32_t(f >> (kFixedBits - 8)) & 0xff; }

    // Texels t0 t1 (a row) over t2 t3 mixed at the fractions wx, wy (0..255) between them.
    static Premul mixed(uint32_t t0, uint32_t t1, uint32_t t2, uint32_t t3, uint32_t wx, uint32_t wy) {
        if (t0 == t1 && t0 == t2 && t0 == t3) return premultiplied(t0);
        const uint32_t w0 = ((256 - wx) * (256 - wy)) >> 8, w1 = (wx * (256 - wy)) >> 8, w2 = ((256 - wx) * wy) >> 8;
        const uint32_t w3 = 256 - w0 - w1 - w2;
        if ((t0 & t1 & t2 & t3) >> 24 == 0xff) return 0xff000000u | mix(t0, t1, t2, t3, w0, w1, w2, w3);
        if ((t0 | t1 | t2 | t3) >> 24 == 0) return 0;
        // Each texel weighed by its alpha too; the weights then add up to the alpha (0..256).
        const uint32_t a0 = (widen(t0 >> 24) * w0) >> 8, a1 = (widen(t1 >> 24) * w1) >> 8;
        const uint32_t a2 = (widen(t2 >> 24) * w2) >> 8, a3 = (widen(t3 >> 24) * w3) >> 8;
        const uint32_t alpha = a0 + a1 + a2 + a3;
        return ((alpha - (alpha >> 8)) << 24) | mix(t0, t1, t2, t3, a0, a1, a2, a3);
    }

private:
    Premul mixed(int64_t fx, int64_t fy, int64_t right, int64_t down) const {
        const int64_t i = texel(fx, fy);
        return mixed(pixels[i], pixels[i + right], pixels[i + down], pixels[i + down + right], fraction(fx), fraction(fy));
    }
};

// An upright picture samples the same texel columns at the same fractions on every row: where
// a row starts at the same texel coordinate as the one before, its columns are reused. Each
// column keeps the offsets of its left and right texels in a row and its fraction between them.
struct UprightColumns {
    std::vector<int32_t> left, right;
    std::vector<uint8_t> wx;
    int64_t from = -1;
    int count = -1;

    template <class Texels>
    void fill(const Sampler<Texels>& s, int64_t fx, int64_t step_x, int n) {
        if (fx == from && n == count) return;
        left.resize(size_t(n)), right.resize(size_t(n)), wx.resize(size_t(n));
        for (int i = 0; i < n; ++i) {
            const int64_t x = std::clamp(fx + i * step_x, s.lo_x, s.hi_x);
            left[size_t(i)] = int32_t(x >> kFixedBits);
            right[size_t(i)] = left[size_t(i)] + int32_t(s.right_of(x));
            wx[size_t(i)] = uint8_t(Sampler<Texels>::fraction(x));
        }
        from = fx, count = n;
    }
};

// One edge of the quad, top end first; horizontal edges are left out (they bound rows, not
// spans). A row's crossing is worked out from the two ends alone, never stepped, so an edge
// shared by two quads crosses every row at the same x in both.
struct Edge {
    double x0, y0, y1, slope;
    double x_at(double y) const { return x0 + (y - y0) * slope; }
};

int clamped_ceil(double v, int lo, int hi) { return int(std::clamp(std::ceil(v), double(lo), double(hi))); }

// Rounded, so that a picture drawn at its own pixel size samples its texels exactly.
int64_t to_fixed(double texel) { return int64_t(std::floor(std::clamp(texel, -kMaxTexel, kMaxTexel) * kFixedOne + 0.5)); }

// The range of texels [lo, hi] that the texture coordinates lo_uv..hi_uv (0..1) span on a side
// of `size` texels.
void texel_range(double lo_uv, double hi_uv, int size, int64_t& lo, int64_t& hi) {
    constexpr double kSlack = 1e-4;  // a crop's edge computed in floats lands a hair off its texel
    const int first = std::clamp(int(std::floor(lo_uv * size + kSlack)), 0, size - 1);
    const int last = std::clamp(int(std::ceil(hi_uv * size - kSlack)) - 1, first, size - 1);
    lo = int64_t(first) << kFixedBits;
    hi = int64_t(last) << kFixedBits;
}

// Paints `n` pixels from `out` on with the premultiplied colours `colour(i)`. Flattened: the
// sampling is inlined into the loop (called per pixel it costs a third more).
template <bool kBlend, bool kModulate, class Colour>
[[gnu::flatten]] void paint_span(uint32_t* out, int n, const Colour& colour, const Modulation& m) {
    for (int i = 0; i < n; ++i) {
        Premul p = colour(i);
        if constexpr (kModulate) p = m.apply(p);
        if constexpr (kBlend) {
            const uint32_t alpha = p >> 24;
            if (alpha == 0xff) out[i] = p;
            else if (alpha != 0) out[i] = over(p, out[i]);
        } else {
            out[i] = p;
        }
    }
}

template <class Colour>
void paint_span(uint32_t* out, int n, const Colour& colour, const Modulation& m, bool blend) {
    const bool modulate = !m.identity();
    if (blend) modulate ? paint_span<true, true>(out, n, colour, m) : paint_span<true, false>(out, n, colour, m);
    else modulate ? paint_span<false, true>(out, n, colour, m) : paint_span<false, false>(out, n, colour, m);
}

bool finite(const ScreenVertex& v) {
    return std::isfinite(v.pos.x) && std::isfinite(v.pos.y) && std::isfinite(v.uv.x) && std::isfinite(v.uv.y);
}

}  // namespace

namespace {

template <class Texels>
void raster(const PixelView& target, PixelRect clip, const std::array<ScreenVertex, 4>& corners, const QuadPaint& paint,
            bool short_cuts, Texels texels) {
    for (const ScreenVertex& c : corners)
        if (!finite(c)) return;
    clip = {std::max(clip.x0, 0), std::max(clip.y0, 0), std::min(clip.x1, target.width), std::min(clip.y1, target.height)};
    if (clip.x0 >= clip.x1 || clip.y0 >= clip.y1 || !target.pixels) return;

    // The affine map from screen to texture: a point p0 + s e1 + t e2 takes uv0 + s du1 + t du2.
    const double x0 = corners[0].pos.x, y0 = corners[0].pos.y;
    const double e1x = corners[1].pos.x - x0, e1y = corners[1].pos.y - y0;
    const double e2x = corners[3].pos.x - x0, e2y = corners[3].pos.y - y0;
    const double det = e1x * e2y - e2x * e1y;
    if (!(std::fabs(det) > 1e-9)) return;

    Edge edges[4];
    int edge_count = 0;
    double top = INFINITY, bottom = -INFINITY;
    for (int i = 0; i < 4; ++i) {
        const Vec2 a = corners[size_t(i)].pos, b = corners[size_t(i + 1) % 4].pos;
        top = std::min(top, double(a.y)), bottom = std::max(bottom, double(a.y));
        if (a.y == b.y) continue;
        const Vec2 hi = a.y < b.y ? a : b, lo = a.y < b.y ? b : a;
        edges[edge_count++] = {hi.x, hi.y, lo.y, (double(lo.x) - hi.x) / (double(lo.y) - hi.y)};
    }
    // Rows whose centre lies in [top, bottom).
    const int row_begin = clamped_ceil(top - 0.5, clip.y0, clip.y1), row_end = clamped_ceil(bottom - 0.5, clip.y0, clip.y1);

    Sampler<Texels> sampler{};
    double tx_x = 0, tx_y = 0, tx_c = 0, ty_x = 0, ty_y = 0, ty_c = 0;  // texel = (tx_x x + tx_y y + tx_c, ...)
    if (const PixelView* tex = paint.texture) {
        if (!tex->has_texels() || tex->width <= 0 || tex->height <= 0) return;
        const double w = tex->width, h = tex->height;
        const double du1 = double(corners[1].uv.x) - corners[0].uv.x, dv1 = double(corners[1].uv.y) - corners[0].uv.y;
        const double du2 = double(corners[3].uv.x) - corners[0].uv.x, dv2 = double(corners[3].uv.y) - corners[0].uv.y;
        const double s_x = e2y / det, s_y = -e2x / det, t_x = -e1y / det, t_y = e1x / det;
        tx_x = (du1 * s_x + du2 * t_x) * w, tx_y = (du1 * s_y + du2 * t_y) * w;
        ty_x = (dv1 * s_x + dv2 * t_x) * h, ty_y = (dv1 * s_y + dv2 * t_y) * h;
        // Texel centres sit at whole numbers: texel i covers [i, i + 1) of u * width.
        tx_c = corners[0].uv.x * w - 0.5 - tx_x * x0 - tx_y * y0;
        ty_c = corners[0].uv.y * h - 0.5 - ty_x * x0 - ty_y * y0;
        double u_lo = INFINITY, u_hi = -INFINITY, v_lo = INFINITY, v_hi = -INFINITY;
        for (const ScreenVertex& c : corners) {
            u_lo = std::min(u_lo, double(c.uv.x)), u_hi = std::max(u_hi, double(c.uv.x));
            v_lo = std::min(v_lo, double(c.uv.y)), v_hi = std::max(v_hi, double(c.uv.y));
        }
        sampler.pixels = texels;
        sampler.pitch = tex->pitch_px;
        texel_range(u_lo, u_hi, tex->width, sampler.lo_x, sampler.hi_x);
        texel_range(v_lo, v_hi, tex->height, sampler.lo_y, sampler.hi_y);
    }
    const Modulation mod = modulation_of(paint);
    const Premul solid = mod.apply(0xffffffffu);
    const int64_t step_x = to_fixed(tx_x), step_y = to_fixed(ty_x);
    // A picture drawn at its own pixel size, upright or turned by a quarter, walks its texels
    // one by one: where a row starts on a texel centre it is read without mixing.
    constexpr int64_t kOne = int64_t(1) << kFixedBits;
    const bool whole_steps = short_cuts && ((std::abs(step_x) == kOne && step_y == 0) || (step_x == 0 && std::abs(step_y) == kOne));
    // Upright and scaled: rows move down the texture, columns across it.
    const bool upright = short_cuts && paint.texture && step_y == 0 && tx_y == 0;
    UprightColumns columns;

    for (int y = row_begin; y < row_end; ++y) {
        const double centre_y = y + 0.5;
        double left = INFINITY, right = -INFINITY;
        for (int i = 0; i < edge_count; ++i) {
            const Edge& e = edges[i];
            if (centre_y < e.y0 || centre_y >= e.y1) continue;
            const double x = e.x_at(centre_y);
            left = std::min(left, x), right = std::max(right, x);
        }
        if (!(left < right)) continue;
        // Columns whose centre lies in [left, right).
        const int first = clamped_ceil(left - 0.5, clip.x0, clip.x1), end = clamped_ceil(right - 0.5, clip.x0, clip.x1);
        if (first >= end) continue;
        uint32_t* out = target.pixels + int64_t(y) * target.pitch_px + first;
        const int n = end - first;
        if (!paint.texture) {
            paint_span(out, n, [&](int) { return solid; }, Modulation{}, paint.blend);
            continue;
        }
        // The texture is stepped from where the row enters the target, whatever the clip, so
        // that a pixel's colour never depends on how the quad was clipped.
        const int entry = clamped_ceil(left - 0.5, 0, target.width);
        const double centre_x = entry + 0.5;
        const int64_t fx = to_fixed(tx_x * centre_x + tx_y * centre_y + tx_c) + (first - entry) * step_x,
                      fy = to_fixed(ty_x * centre_x + ty_y * centre_y + ty_c) + (first - entry) * step_y;
        if (whole_steps && sampler.walks_texels(fx, fy, step_x, step_y, n)) {
            const int64_t texel = sampler.texel(fx, fy);
            const int64_t stride = (step_x >> kFixedBits) + (step_y >> kFixedBits) * sampler.pitch;
            // Copied, not blended, the picture is opaque (see QuadPaint): its row is copied as it is.
            if (stride == 1 && !paint.blend && mod.identity()) {
                if constexpr (std::is_same_v<Texels, ArgbTexels>) std::copy(texels.p + texel, texels.p + texel + n, out);
                else if constexpr (std::is_same_v<Texels, RgbTexels>) copy_rgb_row(texels.p + texel * 3, out, n);
                else
                    for (int i = 0; i < n; ++i) out[i] = texels[texel + i];
            } else {
                paint_span(out, n, [&](int i) { return premultiplied(texels[texel + i * stride]); }, mod, paint.blend);
            }
        } else if (upright) {
            columns.fill(sampler, fx, step_x, n);
            const int64_t row_y = std::clamp(fy, sampler.lo_y, sampler.hi_y);
            const int64_t above = (row_y >> kFixedBits) * sampler.pitch;
            const int64_t below = above + sampler.below(row_y);
            const uint32_t wy = Sampler<Texels>::fraction(row_y);
            const int32_t *left = columns.left.data(), *right = columns.right.data();
            const uint8_t* wx = columns.wx.data();
            paint_span(out, n,
                       [&](int i) {
                           return Sampler<Texels>::mixed(texels[above + left[i]], texels[above + right[i]], texels[below + left[i]],
                                                         texels[below + right[i]], wx[i], wy);
                       },
                       mod, paint.blend);
        } else {
            // Clamped only near the picture's edge; most of a row samples without.
            int inner_first = 0, inner_end = 0;
            sampler.inner_steps(fx, fy, step_x, step_y, n, inner_first, inner_end);
            auto clamped = [&](int from) { return [&, from](int i) { return sampler.at(fx + (from + i) * step_x, fy + (from + i) * step_y); }; };
            paint_span(out, inner_first, clamped(0), mod, paint.blend);
            const int64_t inner_x = fx + inner_first * step_x, inner_y = fy + inner_first * step_y;
            paint_span(out + inner_first, inner_end - inner_first,
                       [s = sampler, inner_x, inner_y, step_x, step_y](int i) { return s.inner(inner_x + i * step_x, inner_y + i * step_y); },
                       mod, paint.blend);
            paint_span(out + inner_end, n - inner_end, clamped(inner_end), mod, paint.blend);
        }
    }
}

void raster(const PixelView& target, PixelRect clip, const std::array<ScreenVertex, 4>& corners, const QuadPaint& paint,
            bool short_cuts) {
    const PixelView* tex = paint.texture;
    switch (tex ? tex->format : TexelFormat::Argb) {
        case TexelFormat::Argb: return raster(target, clip, corners, paint, short_cuts, ArgbTexels{tex ? tex->pixels : nullptr});
        case TexelFormat::Rgb: return raster(target, clip, corners, paint, short_cuts, RgbTexels{tex->bytes});
        case TexelFormat::Coverage: return raster(target, clip, corners, paint, short_cuts, CoverageTexels{tex->bytes});
    }
}

}  // namespace

void raster_quad(const PixelView& target, PixelRect clip, const std::array<ScreenVertex, 4>& corners,
                 const QuadPaint& paint) {
    raster(target, clip, corners, paint, true);
}

void raster_quad_general(const PixelView& target, PixelRect clip, const std::array<ScreenVertex, 4>& corners,
                         const QuadPaint& paint) {
    raster(target, clip, corners, paint, false);
}

}  // namespace tapland
