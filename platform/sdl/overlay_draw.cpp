// The overlays' boxes (platform/core/overlay.hpp) drawn over the finished scene: rounded cards
// with an outline and a centred label, in the same fitted reference frame the game canvas uses.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/input.hpp"
#include "platform/core/overlay.hpp"
#include "platform/core/runtime.hpp"
#include "platform/sdl/render_sdl.hpp"

namespace tapland {

namespace {
constexpr int kCornerSegments = 8;
constexpr const char* kOverlayFont = "fonts/Andika-Regular.ttf";

SDL_Color to_sdl(const OverlayColor& c) {
    // Clamping comes first because a value past 1 would wrap in a Uint8: 1.2 gives 306, stored as
    // 50. Rounding takes 0.5 to 128.
    auto b = [](float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}
}  // namespace

void FrameDrawer::fill_rounded(const SDL_FRect& r, float radius, SDL_Color color) {
    if (color.a == 0 || r.w <= 0 || r.h <= 0) return;
    radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
    DrawOp op;
    op.kind = radius < 1.0f ? DrawOp::Kind::Fill : DrawOp::Kind::Rounded;
    op.dst = r;
    op.radius = radius;
    op.color = color;
    record(op);
}

// Two bars crossing at the centre of `r`, corner to corner of the square inside it: the cross
// of a close control. `stroke` is their thickness in window pixels. Recorded as SDL's triangles,
// so that a frame drawn in parts redraws it whole.
void FrameDrawer::fill_cross(const SDL_FRect& r, float stroke, SDL_Color color) {
    if (color.a == 0 || r.w <= 0 || r.h <= 0) return;
    const float half = std::min(r.w, r.h) * 0.25f;  // half the bar's run along each axis
    const SDL_FPoint c{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    const float t = stroke * 0.5f * std::numbers::sqrt2_v<float> * 0.5f;  // half the stroke, along each axis
    DrawOp op;
    op.kind = DrawOp::Kind::Geometry;
    op.first_vertex = ops_.vertices.size();
    for (float dir : {1.0f, -1.0f}) {
        // The bar from (c - half*(1, dir)) to (c + half*(1, dir)), widened across its direction.
        const SDL_FPoint a{c.x - half, c.y - half * dir}, b{c.x + half, c.y + half * dir};
        const SDL_FPoint n{t, -t * dir};
        const SDL_FPoint q[4] = {{a.x + n.x, a.y + n.y}, {a.x - n.x, a.y - n.y}, {b.x - n.x, b.y - n.y}, {b.x + n.x, b.y + n.y}};
        for (int i : {0, 1, 2, 0, 2, 3}) ops_.vertices.push_back({q[i], color, {0, 0}});
    }
    op.vertex_count = ops_.vertices.size() - op.first_vertex;
    record(op);
}

void FrameDrawer::rounded_fan(const SDL_FRect& r, float radius, SDL_Color color) {
    // A fan from the centre around the four rounded corners.
    vertices_.clear();
    const SDL_FPoint centre{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    vertices_.push_back({centre, color, {0, 0}});
    const SDL_FPoint corners[4] = {{r.x + r.w - radius, r.y + radius},
                                   {r.x + r.w - radius, r.y + r.h - radius},
                                   {r.x + radius, r.y + r.h - radius},
                                   {r.x + radius, r.y + radius}};
    for (int c = 0; c < 4; ++c) {
        for (int i = 0; i <= kCornerSegments; ++i) {
            const float a = (float(c) * 90.0f - 90.0f + 90.0f * float(i) / kCornerSegments) * std::numbers::pi_v<float> / 180.0f;
            vertices_.push_back({{corners[c].x + radius * std::cos(a), corners[c].y + radius * std::sin(a)}, color, {0, 0}});
        }
    }
    std::vector<int> indices;
    const int n = int(vertices_.size()) - 1;
    for (int i = 1; i <= n; ++i) indices.insert(indices.end(), {0, i, i % n + 1});
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), int(vertices_.size()), indices.data(), int(indices.size()));
}

void FrameDrawer::draw_overlays() {
    const Camera& cam = runtime_.camera();
    const float k = Overlays::ref_to_px(cam);
    for_shown_boxes([&](const OverlayBox& b) {
        SDL_FRect r{0, 0, float(cam.width_px()), float(cam.height_px())};
        if (!b.whole_window) {
            const Vec2 c = Overlays::to_window(cam, b.centre);
            r = {c.x - b.size.x * k * 0.5f, c.y - b.size.y * k * 0.5f, b.size.x * k, b.size.y * k};
        }
        const float radius = b.corner_px * k;
        if (b.outline_px > 0) {
            const float o = b.outline_px * k;
            fill_rounded({r.x - o, r.y - o, r.w + 2 * o, r.h + 2 * o}, radius + o, to_sdl(b.outline));
        }
        fill_rounded(r, radius, to_sdl(b.fill));
        if (b.cross_px > 0) fill_cross(r, b.cross_px * k, to_sdl(b.text_color));
        if (b.text.empty() || b.font_px * k < 1.0f) return;
        const float pixel_size = b.font_px * k;
        const TextCache::Rendered* t = texts_.get(kOverlayFont, pixel_size, b.text, r.w, TextAlign::Center, false);
        if (!t) return;
        // Rendered at the whole pixel size nearest to the size; `step` maps its pixels to it.
        const float step = float(t->pixel_size) / pixel_size;
        const float w = t->width_px / step, h = t->height_px / step;
        const SDL_FRect dst{r.x + (r.w - w) * 0.5f, r.y + (r.h - h) * 0.5f, w, h};
        record_copy(t->texture, {0, 0, t->width_px, t->height_px}, dst, 0, to_sdl(b.text_color), SDL_BLENDMODE_BLEND);
    });
}

}  // namespace tapland
