#pragma once
// Triangles cut to the screen before they reach the rasteriser. SDL's software renderer walks
// every pixel row of a triangle in fixed point and breaks on coordinates far outside the target
// (a picture tweened to thousands of times its size and turned is millions of pixels wide), so
// the renderer hands it only what lies on screen, and nothing with a non-finite coordinate.

#include <vector>

#include "platform/core/math.hpp"

namespace tapland {

// A point in screen pixels with its texture coordinate.
struct ScreenVertex {
    Vec2 pos;
    Vec2 uv;
};

// An axis-aligned rectangle in screen pixels.
struct ScreenRect {
    float x0, y0, x1, y1;
    bool contains(Vec2 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
};

// The part of triangle (a, b, c) inside `r` as a convex polygon (3 to 9 points, in the
// triangle's winding), texture coordinates carried along linearly (exact for the flat, affine
// mapping of a sprite). Empty when nothing of it is inside or a coordinate is not finite.
std::vector<ScreenVertex> clip_triangle(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c,
                                        const ScreenRect& r);

}  // namespace tapland
