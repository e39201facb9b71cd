#pragma once
// A frame as the list of drawing steps it takes (copies, our own quads, SDL's triangles, fills,
// rounded cards), each with the screen rectangle it can touch and its exact key. Two frames'
// lists compared step by step give the rectangles whose pixels can differ: only those are drawn
// again, each with every step that touches it clipped to it, and only those are presented.
//
// Why that is exact: a pixel outside every changed rectangle is touched, in both frames, by the
// same steps in the same order (a step that is not in both lists, or moved against the others,
// marks its rectangle changed), so it has the same colour. A step whose clipped drawing might not
// be the same pixels as its whole drawing (a scaled or flipped copy, SDL's triangles) is never
// cut: a changed rectangle that touches it grows to hold all of it.

#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/sdl/quad_raster.hpp"
#include "platform/sdl/screen_clip.hpp"

namespace tapland {

struct DrawOp {
    enum class Kind : uint8_t {
        Copy,      // SDL_RenderCopyF(Ex) of `src` to `dst`, flipped by `flip`
        Raster,    // our own quad (raster_quad) at `corners`
        Geometry,  // SDL's triangles, `vertex_count` vertices from `first_vertex`
        Fill,      // SDL_RenderFillRectF of `dst`
        Rounded,   // a card: `dst` with corners of `radius`
    };
    Kind kind = Kind::Copy;
    SDL_Texture* texture = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_Color color{255, 255, 255, 255};  // the texture's modulation, or the fill's colour
    SDL_Rect src{};
    SDL_FRect dst{};
    int flip = 0;
    float radius = 0;
    std::array<ScreenVertex, 4> corners{};
    size_t first_vertex = 0, vertex_count = 0;
    bool clipped = false;  // drawn inside `clip` (a scroll view's viewport)
    SDL_Rect clip{};
    SDL_Rect bounds{};     // every pixel the step can touch, on the target
    bool exact = true;     // drawn clipped, it gives the pixels of its whole drawing there
    // Where the step leaves nothing of what was drawn before it (paints every pixel opaquely);
    // empty rectangles for none.
    std::array<SDL_Rect, 2> opaque{};
    bool hides(const SDL_Rect& r) const;
    size_t first_key = 0, key_count = 0;
    uint64_t hash = 0;
};

// One frame's steps, their keys and their triangles' vertices.
struct FrameOps {
    std::vector<DrawOp> ops;
    std::vector<uint32_t> keys;
    std::vector<SDL_Vertex> vertices;
    void clear() {
        ops.clear();
        keys.clear();
        vertices.clear();
    }
    // Fills `op`'s key (from its fields and `texture_serial`, which tells textures apart even
    // where a freed one's address is used again), hash and appends it.
    void add(DrawOp op, uint32_t texture_serial);
    bool same(const DrawOp& a, const FrameOps& other, const DrawOp& b) const;
};

// What of the target must be drawn again.
struct Regions {
    bool full = false;
    std::vector<SDL_Rect> rects;  // when not full: disjoint enough, each inside the target
    bool empty() const { return !full && rects.empty(); }
};

// The rectangles of a `width` x `height` target whose pixels differ between `before` and
// `after` drawn over the same clear colour. Full when most of the target changes.
Regions changed_regions(const FrameOps& before, const FrameOps& after, int width, int height);

// A rectangle with rounded corners of `radius`, in colour `color` blended as SDL blends
// (straight alpha) into `target`, inside `clip`; its edges covered in proportion to the area of
// each pixel they cross. A pixel's colour depends only on the pixel, never on the clip.
void fill_rounded_rect(const PixelView& target, PixelRect clip, const SDL_FRect& rect, float radius, SDL_Color color);

}  // namespace tapland
