#pragma once
// Where a UI rectangle or a sprite quad lands in the flat world: the object's world matrix
// projected along z. Shared by hit tests, scroll clamping and drawing so that what is drawn is
// exactly what can be touched.

#include <array>

#include "platform/core/math.hpp"
#include "platform/core/scene.hpp"

namespace tapland {

// The x/y part of a world matrix: world = origin + u * axis_x + v * axis_y (z dropped).
struct FlatTransform {
    Vec2 origin, axis_x, axis_y;
    static FlatTransform of(const GameObject& o);
    Vec2 apply(Vec2 local) const;
    // Local point for a world point; false when the object is edge-on or scaled to nothing.
    bool invert(Vec2 world, Vec2& local) const;
};

struct Bounds2 {
    Vec2 min{0, 0}, max{0, 0};
    bool empty = true;
    void add(Vec2 p);
    void add(const Bounds2& b);
};

// Corners (bottom-left, bottom-right, top-right, top-left) of a centred rect of `size` local units.
std::array<Vec2, 4> world_corners(const GameObject& o, Vec2 size);
// True if the world point lies inside the centred rect of `size` local units of `o`.
bool rect_contains(const GameObject& o, Vec2 size, Vec2 world_point);
Bounds2 world_bounds(const GameObject& o, Vec2 size);

}  // namespace tapland
