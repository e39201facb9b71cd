/*
 * Maps centred rectangles between an object's local units and the flat world: corners and bounds
 * go forward through apply, the hit test goes back through invert.
 */
#include "platform/core/ui_rect.hpp"

#include <algorithm>
#include <cmath>

namespace tapland {

FlatTransform FlatTransform::of(const GameObject& o) {
    const Mat4 m = o.world_matrix();
    return {{m.m[3][0], m.m[3][1]}, {m.m[0][0], m.m[0][1]}, {m.m[1][0], m.m[1][1]}};
}

Vec2 FlatTransform::apply(Vec2 l) const {
    return {origin.x + l.x * axis_x.x + l.y * axis_y.x, origin.y + l.x * axis_x.y + l.y * axis_y.y};
}

bool FlatTransform::invert(Vec2 w, Vec2& local) const {
    const float det = axis_x.x * axis_y.y - axis_y.x * axis_x.y;
    // An edge-on or zero-scaled rect covers no area: nothing can be inside it.
    if (std::fabs(det) < 1e-12f) return false;
    const float dx = w.x - origin.x, dy = w.y - origin.y;
    // Cramer's rule: with axes (2, 0) and (0, 4), det is 8 and an offset of (3, 2) gives local
    // (1.5, 0.5).
    local = {(dx * axis_y.y - dy * axis_y.x) / det, (axis_x.x * dy - axis_x.y * dx) / det};
    return true;
}

void Bounds2::add(Vec2 p) {
    if (empty) {
        // The first point replaces the default zeros, which would otherwise stretch the box to the
        // world origin.
        min = max = p;
        empty = false;
        return;
    }
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
}

void Bounds2::add(const Bounds2& b) {
    if (b.empty) return;
    add(b.min);
    add(b.max);
}

std::array<Vec2, 4> world_corners(const GameObject& o, Vec2 size) {
    const FlatTransform t = FlatTransform::of(o);
    const float hw = size.x * 0.5f, hh = size.y * 0.5f;
    return {t.apply({-hw, -hh}), t.apply({hw, -hh}), t.apply({hw, hh}), t.apply({-hw, hh})};
}

bool rect_contains(const GameObject& o, Vec2 size, Vec2 world_point) {
    Vec2 l;
    if (!FlatTransform::of(o).invert(world_point, l)) return false;
    // Edges count as inside, and a negative size contains nothing.
    return std::fabs(l.x) <= size.x * 0.5f && std::fabs(l.y) <= size.y * 0.5f;
}

Bounds2 world_bounds(const GameObject& o, Vec2 size) {
    Bounds2 b;
    // A rotated rect gets a larger upright box: a 2 by 2 square turned 45 degrees spans about
    // 2.83.
    for (Vec2 c : world_corners(o, size)) b.add(c);
    return b;
}

}  // namespace tapland
