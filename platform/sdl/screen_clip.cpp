#include "platform/sdl/screen_clip.hpp"

#include <cmath>

namespace tapland {

namespace {
bool finite(const ScreenVertex& v) {
    return std::isfinite(v.pos.x) && std::isfinite(v.pos.y) && std::isfinite(v.uv.x) && std::isfinite(v.uv.y);
}

float lerp(float a, float b, double t) { return float(double(a) + (double(b) - double(a)) * t); }

ScreenVertex between(const ScreenVertex& p, const ScreenVertex& q, double t) {
    return {{lerp(p.pos.x, q.pos.x, t), lerp(p.pos.y, q.pos.y, t)}, {lerp(p.uv.x, q.uv.x, t), lerp(p.uv.y, q.uv.y, t)}};
}

// One Sutherland-Hodgman pass: keeps the side of the line where `inside` (a signed distance)
// is not negative. Crossings are worked out in double: a corner a million pixels off screen
// still gives a crossing that lands on the edge.
template <class Distance>
std::vector<ScreenVertex> keep_inside(const std::vector<ScreenVertex>& in, Distance distance) {
    std::vector<ScreenVertex> out;
    for (size_t i = 0; i < in.size(); ++i) {
        const ScreenVertex& p = in[i];
        const ScreenVertex& q = in[(i + 1) % in.size()];
        const double dp = distance(p.pos), dq = distance(q.pos);
        if (dp >= 0) out.push_back(p);
        if ((dp >= 0) != (dq >= 0)) out.push_back(between(p, q, dp / (dp - dq)));
    }
    return out;
}
}  // namespace

std::vector<ScreenVertex> clip_triangle(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c,
                                        const ScreenRect& r) {
    if (!finite(a) || !finite(b) || !finite(c)) return {};
    std::vector<ScreenVertex> poly{a, b, c};
    if (r.contains(a.pos) && r.contains(b.pos) && r.contains(c.pos)) return poly;
    poly = keep_inside(poly, [&](Vec2 p) { return double(p.x) - r.x0; });
    if (!poly.empty()) poly = keep_inside(poly, [&](Vec2 p) { return double(r.x1) - p.x; });
    if (!poly.empty()) poly = keep_inside(poly, [&](Vec2 p) { return double(p.y) - r.y0; });
    if (!poly.empty()) poly = keep_inside(poly, [&](Vec2 p) { return double(r.y1) - p.y; });
    // Clamped: a crossing computed in single precision may sit a hair outside.
    for (ScreenVertex& v : poly) {
        v.pos.x = std::fmin(std::fmax(v.pos.x, r.x0), r.x1);
        v.pos.y = std::fmin(std::fmax(v.pos.y, r.y0), r.y1);
    }
    if (poly.size() < 3) return {};
    return poly;
}

}  // namespace tapland
