#include "platform/sdl/render_sdl.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "platform/core/input.hpp"
#include "platform/core/runtime.hpp"
#include "platform/core/ui.hpp"
#include "platform/sdl/screen_clip.hpp"
#include "platform/sdl/texture_pixels.hpp"

namespace tapland {

namespace {
// Shrinking a label to its rectangle: at most this many tries, never below this pixel size.
constexpr int kFitAttempts = 6;
constexpr float kMinFitPx = 6.0f;
constexpr float kFitSlack = 0.99f;  // a wrapped label's lines fill the width to within rounding

Uint8 to_byte(float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// The flat transform and the face-on size of the local x and y units (the product of the scales,
// rotation ignored), so that a card turning about y keeps its raster size while it narrows on
// screen. (The length of the matrix columns would mix in the canvas's z scale of 1.)
struct Placement {
    FlatTransform flat;
    float unit_x = 0, unit_y = 0;  // world units per local unit
};
Placement placement_of(const GameObject& o) {
    const Vec3 s = o.world_scale();
    return {FlatTransform::of(o), std::fabs(s.x), std::fabs(s.y)};
}

// Points of a radial fill's pie in a centred w x h rect: from the top, clockwise, over
// `degrees`, with the rect's corners where the edge turns.
std::vector<Vec2> pie_outline(float w, float h, float degrees) {
    const float hw = w * 0.5f, hh = h * 0.5f;
    const float corner = std::atan2(hw, hh) * 180.0f / std::numbers::pi_v<float>;
    std::vector<float> angles{0.0f};
    for (float a : {corner, 180.0f - corner, 180.0f + corner, 360.0f - corner})
        if (a > 0 && a < degrees) angles.push_back(a);
    angles.push_back(degrees);
    std::vector<Vec2> pts;
    for (float a : angles) {
        const float r = a * std::numbers::pi_v<float> / 180.0f;
        const float dx = std::sin(r), dy = std::cos(r);
        const float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : INFINITY;
        const float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : INFINITY;
        const float t = std::min(tx, ty);
        pts.push_back({dx * t, dy * t});
    }
    return pts;
}

// True when the local rect lands on screen thinner than a sliver of a pixel (a card edge-on):
// it would show nothing, and the software rasteriser is slow on such degenerate triangles.
bool too_thin(const FlatTransform& t, float w, float h, float ppu) {
    const Vec2 a{t.axis_x.x * w * ppu, t.axis_x.y * w * ppu}, b{t.axis_y.x * h * ppu, t.axis_y.y * h * ppu};
    const float area = std::fabs(a.x * b.y - a.y * b.x);
    const float longest = std::max(std::hypot(a.x, a.y), std::hypot(b.x, b.y));
    return longest <= 0 || area / longest < 0.05f;
}

// Appends values to a frame key word by word.
struct KeyWriter {
    std::vector<uint32_t>& out;
    void put(uint32_t v) { out.push_back(v); }
    void put(int v) { put(uint32_t(v)); }
    void put(float v) {
        uint32_t w;
        std::memcpy(&w, &v, sizeof w);
        put(w);
    }
    void put(const void* p) {
        const auto v = uint64_t(reinterpret_cast<uintptr_t>(p));
        put(uint32_t(v));
        put(uint32_t(v >> 32));
    }
    void put(Vec2 v) { put(v.x), put(v.y); }
    void put(const Color& c) { put(c.r), put(c.g), put(c.b), put(c.a); }
    void put(const OverlayColor& c) { put(c.r), put(c.g), put(c.b), put(c.a); }
    void put(const Placement& p) {
        put(p.flat.origin), put(p.flat.axis_x), put(p.flat.axis_y);
        put(p.unit_x), put(p.unit_y);
    }
    void put(const std::string& s) {
        put(uint32_t(s.size()));
        for (size_t i = 0; i < s.size(); i += 4) {
            uint32_t w = 0;
            std::memcpy(&w, s.data() + i, std::min<size_t>(4, s.size() - i));
            put(w);
        }
    }
};

// Geometry is cut this far outside the target, so that no cut edge shows at the border.
constexpr float kClipMargin_px = 2;
// An upright copy whose corners lie within this many target sizes of the target is blitted as
// it is; a larger one is drawn as clipped triangles (the blitter takes integer pixel rects).
constexpr float kMaxBlitSpan = 4;

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect r;
    if (!SDL_IntersectRect(&a, &b, &r)) r = {0, 0, 0, 0};
    return r;
}
}  // namespace

FrameDrawer::FrameDrawer(SDL_Renderer* renderer, Runtime& runtime)
    : renderer_(renderer),
      runtime_(runtime),
      pictures_(renderer, runtime.log()),
      texts_(renderer, runtime.log(), runtime.assets().content_dir()) {}

SDL_FPoint FrameDrawer::to_screen(Vec2 w) const { return {w.x * ppu_ + half_w_, half_h_ - w.y * ppu_}; }

// False for a centred w x h rect that lies wholly off the target or has a corner that is not
// finite: nothing of it could show, so it is not even rasterised.
bool FrameDrawer::on_target(const FlatTransform& t, float w, float h) const {
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (Vec2 corner : {Vec2{-w / 2, -h / 2}, Vec2{w / 2, -h / 2}, Vec2{w / 2, h / 2}, Vec2{-w / 2, h / 2}}) {
        const SDL_FPoint p = to_screen(t.apply(corner));
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return x1 >= 0 && y1 >= 0 && x0 <= 2 * half_w_ && y0 <= 2 * half_h_;
}

bool FrameDrawer::draw(bool force) {
    const double now_s = runtime_.time_s();
    if (pictures_.release_idle(now_s)) released_ = true;
    if (texts_.release_idle(now_s)) released_ = true;
    // A new screen: the last one's labels and fonts, and the memory the last scene let go of,
    // go before its pictures are made (the pictures make room for themselves), rather than
    // being held beside them.
    if (runtime_.scene_generation() != scene_generation_) {
        scene_generation_ = runtime_.scene_generation();
        if (texts_.clear()) released_ = true;
        return_free_pages();
    }
    const Camera& cam = runtime_.camera();
    ppu_ = cam.pixels_per_unit();
    half_w_ = cam.width_px() * 0.5f;
    half_h_ = cam.height_px() * 0.5f;

    sprites_.clear();
    ui_.clear();
    clips_.clear();
    viewports_.clear();
    // Nothing under an overlay that covers the whole window opaquely is drawn, nor made ready.
    layers_ = runtime_.overlays().layers();
    first_layer_ = first_box_ = 0;
    bool covered = false;
    for (size_t l = 0; l < layers_.size(); ++l)
        for (size_t b = 0; b < layers_[l].boxes.size(); ++b)
            if (layers_[l].boxes[b].whole_window && to_byte(layers_[l].boxes[b].fill.a) == 255)
                first_layer_ = l, first_box_ = b, covered = true;
    if (!covered) collect(runtime_.root(), -1);
    std::stable_sort(sprites_.begin(), sprites_.end(),
                     [](const auto& a, const auto& b) { return a.first->sorting_order < b.first->sorting_order; });

    build_key();
    // Rasters still settling at their drawn size need the frames that settle them.
    if (has_frame_ && !force && key_ == last_key_ && !pictures_.settling() && !texts_.settling()) return false;
    std::swap(key_, last_key_);
    has_frame_ = true;
    pictures_.begin_frame(now_s);
    texts_.begin_frame(now_s);

    // The frame is first recorded as its steps, then drawn: whole, or only where its steps
    // differ from the last frame's.
    current_clip_ = -1;
    SDL_RenderSetClipRect(renderer_, nullptr);
    software_view_ = software_pixels();
    ops_.clear();
    for (const auto& [sprite, order] : sprites_) draw_sprite(*sprite);
    for (const UiItem& item : ui_) {
        set_clip(item.clip);
        if (item.element->tag() == ComponentTag::Image) draw_image(static_cast<const Image&>(*item.element));
        else draw_text(static_cast<const Text&>(*item.element));
    }
    set_clip(-1);
    draw_overlays();
    regions_ = Regions{};
    if (force || !partial_ || !has_ops_ || !software_view_.pixels) regions_.full = true;
    else regions_ = changed_regions(last_ops_, ops_, runtime_.camera().width_px(), runtime_.camera().height_px());
    replay(regions_);
    std::swap(ops_, last_ops_);
    has_ops_ = true;
    pictures_.end_frame();
    texts_.end_frame();
    return true;
}

uint32_t FrameDrawer::serial_of(SDL_Texture* tex) {
    if (!tex) return 0;
    // A texture's serial lives in its user data: a new texture starts without one, whatever
    // address it was given.
    if (void* d = SDL_GetTextureUserData(tex)) return uint32_t(reinterpret_cast<uintptr_t>(d));
    const uint32_t serial = ++next_serial_;
    SDL_SetTextureUserData(tex, reinterpret_cast<void*>(uintptr_t(serial)));
    return serial;
}

void FrameDrawer::record(DrawOp op) {
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    auto cover = [&](float x, float y) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    };
    switch (op.kind) {
        case DrawOp::Kind::Copy:
        case DrawOp::Kind::Fill:
        case DrawOp::Kind::Rounded:
            cover(op.dst.x, op.dst.y), cover(op.dst.x + op.dst.w, op.dst.y + op.dst.h);
            break;
        case DrawOp::Kind::Raster:
            for (const ScreenVertex& c : op.corners) cover(c.pos.x, c.pos.y);
            break;
        case DrawOp::Kind::Geometry:
            for (size_t i = 0; i < op.vertex_count; ++i)
                cover(ops_.vertices[op.first_vertex + i].position.x, ops_.vertices[op.first_vertex + i].position.y);
            break;
    }
    if (!(x0 <= x1) || !(y0 <= y1) || !std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return;
    // A pixel's worth around what the step covers: rounding and smoothed edges.
    const float w = 2 * half_w_, h = 2 * half_h_;
    const int bx0 = int(std::floor(std::clamp(x0, 0.0f, w))) - 1, by0 = int(std::floor(std::clamp(y0, 0.0f, h))) - 1;
    const int bx1 = int(std::ceil(std::clamp(x1, 0.0f, w))) + 1, by1 = int(std::ceil(std::clamp(y1, 0.0f, h))) + 1;
    SDL_Rect bounds = intersect({bx0, by0, bx1 - bx0, by1 - by0}, {0, 0, int(std::lround(w)), int(std::lround(h))});
    if (current_clip_ >= 0) {
        op.clipped = true;
        op.clip = clips_[size_t(current_clip_)];
        bounds = intersect(bounds, op.clip);
    }
    if (bounds.w <= 0 || bounds.h <= 0) return;
    op.bounds = bounds;
    switch (op.kind) {
        case DrawOp::Kind::Copy:
            op.exact = op.flip == 0 && op.dst.w == float(op.src.w) && op.dst.h == float(op.src.h);
            break;
        case DrawOp::Kind::Geometry: op.exact = false; break;
        case DrawOp::Kind::Rounded: op.exact = software_view_.pixels != nullptr; break;
        case DrawOp::Kind::Raster:
        case DrawOp::Kind::Fill: op.exact = true; break;
    }
    // What it paints opaquely, a pixel inside every edge (SDL truncates float rectangles).
    const SDL_Rect target{0, 0, int(std::lround(w)), int(std::lround(h))};
    auto inside = [&](float ax, float ay, float bx, float by) {
        const int ix0 = int(std::ceil(ax)) + 1, iy0 = int(std::ceil(ay)) + 1;
        const int ix1 = int(std::floor(bx)) - 1, iy1 = int(std::floor(by)) - 1;
        if (!(ix0 < ix1 && iy0 < iy1)) return SDL_Rect{0, 0, 0, 0};
        SDL_Rect r = intersect({ix0, iy0, ix1 - ix0, iy1 - iy0}, target);
        return op.clipped ? intersect(r, op.clip) : r;
    };
    const SDL_FRect& d = op.dst;
    switch (op.kind) {
        case DrawOp::Kind::Fill:
            if (op.color.a == 255) op.opaque[0] = inside(d.x, d.y, d.x + d.w, d.y + d.h);
            break;
        case DrawOp::Kind::Rounded:
            if (op.color.a == 255 && op.exact) {
                op.opaque[0] = inside(d.x, d.y + op.radius, d.x + d.w, d.y + d.h - op.radius);
                op.opaque[1] = inside(d.x + op.radius, d.y, d.x + d.w - op.radius, d.y + d.h);
            }
            break;
        case DrawOp::Kind::Copy:
            if (op.blend == SDL_BLENDMODE_NONE && op.exact) op.opaque[0] = inside(d.x, d.y, d.x + d.w, d.y + d.h);
            break;
        case DrawOp::Kind::Raster: {
            const auto& c = op.corners;
            if (op.blend == SDL_BLENDMODE_NONE && c[0].pos.y == c[1].pos.y && c[2].pos.y == c[3].pos.y &&
                c[0].pos.x == c[3].pos.x && c[1].pos.x == c[2].pos.x)
                op.opaque[0] = inside(x0, y0, x1, y1);
            break;
        }
        case DrawOp::Kind::Geometry: break;
    }
    ops_.add(op, serial_of(op.texture));
}

void FrameDrawer::record_copy(SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst, int flip, SDL_Color mod,
                              SDL_BlendMode blend) {
    DrawOp op;
    op.kind = DrawOp::Kind::Copy;
    op.texture = tex;
    op.src = src;
    op.dst = dst;
    op.flip = flip;
    op.color = mod;
    op.blend = blend;
    record(op);
}

void FrameDrawer::replay(const Regions& regions) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, kSkyColor.r, kSkyColor.g, kSkyColor.b, kSkyColor.a);
    // Each region is drawn from the last step that hides it whole (a card, an opaque
    // background), or from the clear colour.
    auto first_shown = [&](const SDL_Rect& r) {
        for (size_t k = ops_.ops.size(); k-- > 0;)
            if (ops_.ops[k].hides(r)) return k;
        return ops_.ops.size();
    };
    if (regions.full) {
        const SDL_Rect whole{0, 0, runtime_.camera().width_px(), runtime_.camera().height_px()};
        const size_t hidden = first_shown(whole);
        if (hidden == ops_.ops.size()) SDL_RenderClear(renderer_);
        for (size_t k = hidden == ops_.ops.size() ? 0 : hidden; k < ops_.ops.size(); ++k) replay_op(ops_.ops[k], nullptr);
    }
    for (const SDL_Rect& r : regions.full ? std::vector<SDL_Rect>{} : regions.rects) {
        size_t k = first_shown(r);
        if (k == ops_.ops.size()) {
            SDL_RenderSetClipRect(renderer_, &r);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, kSkyColor.r, kSkyColor.g, kSkyColor.b, kSkyColor.a);
            SDL_RenderFillRect(renderer_, &r);
            k = 0;
        }
        for (; k < ops_.ops.size(); ++k)
            if (SDL_HasIntersection(&ops_.ops[k].bounds, &r)) replay_op(ops_.ops[k], &r);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void FrameDrawer::replay_op(const DrawOp& op, const SDL_Rect* region) {
    SDL_Rect clip{0, 0, 0, 0};
    bool clipped = false;
    if (op.clipped) clip = op.clip, clipped = true;
    if (region) clip = clipped ? intersect(clip, *region) : *region, clipped = true;
    if (clipped && (clip.w <= 0 || clip.h <= 0)) return;
    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    const PixelRect pixel_clip = clipped ? PixelRect{clip.x, clip.y, clip.x + clip.w, clip.y + clip.h}
                                         : PixelRect{0, 0, software_view_.width, software_view_.height};
    SDL_Texture* tex = op.texture;
    switch (op.kind) {
        case DrawOp::Kind::Copy:
            SDL_SetTextureBlendMode(tex, op.blend);
            SDL_SetTextureColorMod(tex, op.color.r, op.color.g, op.color.b);
            SDL_SetTextureAlphaMod(tex, op.color.a);
            if (op.flip == 0) SDL_RenderCopyF(renderer_, tex, &op.src, &op.dst);
            else SDL_RenderCopyExF(renderer_, tex, &op.src, &op.dst, 0, nullptr, SDL_RendererFlip(op.flip));
            break;
        case DrawOp::Kind::Raster: {
            const TexelLock texels(tex);
            if (tex && !texels.ok()) return;
            const QuadPaint paint{.texture = tex ? &texels.view() : nullptr,
                                  .mod_r = op.color.r,
                                  .mod_g = op.color.g,
                                  .mod_b = op.color.b,
                                  .mod_a = op.color.a,
                                  .blend = op.blend != SDL_BLENDMODE_NONE};
            // SDL's queued draws land first, so that the pixels keep the order of the calls.
            SDL_RenderFlush(renderer_);
            raster_quad(software_view_, pixel_clip, op.corners, paint);
            break;
        }
        case DrawOp::Kind::Geometry:
            if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(renderer_, tex, &ops_.vertices[op.first_vertex], int(op.vertex_count), nullptr, 0);
            break;
        case DrawOp::Kind::Fill:
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, op.color.r, op.color.g, op.color.b, op.color.a);
            SDL_RenderFillRectF(renderer_, &op.dst);
            break;
        case DrawOp::Kind::Rounded:
            if (software_view_.pixels) {
                SDL_RenderFlush(renderer_);
                fill_rounded_rect(software_view_, pixel_clip, op.dst, op.radius, op.color);
            } else {
                rounded_fan(op.dst, op.radius, op.color);
            }
            break;
    }
}

void FrameDrawer::build_key() {
    key_.clear();
    KeyWriter k{key_};
    const Camera& cam = runtime_.camera();
    k.put(cam.pixels_per_unit()), k.put(cam.width_px()), k.put(cam.height_px());
    for (const auto& [s, order] : sprites_) {
        k.put(s), k.put(s->sprite.data()), k.put(s->drawn_size()), k.put(s->tint);
        k.put(placement_of(s->object()));
    }
    for (const SDL_Rect& r : clips_) k.put(r.x), k.put(r.y), k.put(r.w), k.put(r.h);
    for (const UiItem& item : ui_) {
        k.put(item.element), k.put(item.clip);
        k.put(placement_of(item.element->object()));
        if (const auto* img = dynamic_cast<const Image*>(item.element)) {
            k.put(img->picture.data()), k.put(img->size), k.put(img->color), k.put(img->fill_amount);
            k.put(int(img->fill_method));
        } else if (const auto* txt = dynamic_cast<const Text*>(item.element)) {
            k.put(txt->text), k.put(txt->font), k.put(txt->font_size), k.put(txt->size), k.put(txt->color);
            k.put(int(txt->align));
        }
    }
    // Ads and dialogs drawn over the game.
    for_shown_boxes([&](const OverlayBox& b) {
            k.put(b.centre), k.put(b.size), k.put(int(b.whole_window)), k.put(b.fill), k.put(b.outline);
            k.put(b.outline_px), k.put(b.corner_px), k.put(b.text), k.put(b.font_px), k.put(b.text_color);
    });
}

void FrameDrawer::for_shown_boxes(const std::function<void(const OverlayBox&)>& f) const {
    for (size_t l = first_layer_; l < layers_.size(); ++l)
        for (size_t b = l == first_layer_ ? first_box_ : 0; b < layers_[l].boxes.size(); ++b) f(layers_[l].boxes[b]);
}

// Walks the active tree once: sprites with their tree order, UI elements with the clip of the
// scroll-view viewports above them.
void FrameDrawer::collect(const GameObject& o, int clip) {
    if (!o.active_self()) return;
    for (const auto& c : o.components()) {
        switch (c->tag()) {
            case ComponentTag::Sprite:
                sprites_.push_back({static_cast<const SpriteRenderer*>(c.get()), sprites_.size()});
                break;
            case ComponentTag::Image:
            case ComponentTag::Text:
                ui_.push_back({c.get(), clip});
                break;
            case ComponentTag::ScrollView: {
                const UiElement& v = static_cast<const ScrollView&>(*c).viewport_rect();
                viewports_.push_back({&v.object(), world_bounds(v.object(), v.size)});
                break;
            }
            case ComponentTag::Other:
                break;
        }
    }
    int child_clip = clip;
    for (const auto& [viewport, bounds] : viewports_) {
        if (viewport != &o) continue;
        const SDL_FPoint a = to_screen(bounds.min), b = to_screen(bounds.max);
        const int x0 = int(std::floor(std::min(a.x, b.x))), x1 = int(std::ceil(std::max(a.x, b.x)));
        const int y0 = int(std::floor(std::min(a.y, b.y))), y1 = int(std::ceil(std::max(a.y, b.y)));
        SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
        if (child_clip >= 0) r = intersect(r, clips_[size_t(child_clip)]);
        clips_.push_back(r);
        child_clip = int(clips_.size()) - 1;
        break;
    }
    for (const auto& child : o.children()) collect(*child, child_clip);
}

void FrameDrawer::set_clip(int clip) { current_clip_ = clip; }

void FrameDrawer::draw_local(SDL_Texture* tex, const FlatTransform& t, const std::vector<Vec2>& local,
                             const std::vector<Vec2>& uv, const std::vector<int>& indices, const Color& color) {
    const SDL_Color c{to_byte(color.r), to_byte(color.g), to_byte(color.b), to_byte(color.a)};
    if (c.a == 0) return;
    const ScreenRect target{-kClipMargin_px, -kClipMargin_px, 2 * half_w_ + kClipMargin_px, 2 * half_h_ + kClipMargin_px};
    std::vector<ScreenVertex> points;
    for (size_t i = 0; i < local.size(); ++i) {
        const SDL_FPoint p = to_screen(t.apply(local[i]));
        points.push_back({{p.x, p.y}, uv[i]});
    }
    DrawOp op;
    op.kind = DrawOp::Kind::Geometry;
    op.texture = tex;
    op.first_vertex = ops_.vertices.size();
    std::vector<SDL_Vertex>& vertices = ops_.vertices;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const auto piece = clip_triangle(points[size_t(indices[i])], points[size_t(indices[i + 1])],
                                         points[size_t(indices[i + 2])], target);
        // A fan over the convex piece.
        for (size_t k = 1; k + 1 < piece.size(); ++k)
            for (const ScreenVertex* v : {&piece[0], &piece[k], &piece[k + 1]})
                vertices.push_back({{v->pos.x, v->pos.y}, c, {v->uv.x, v->uv.y}});
    }
    op.vertex_count = vertices.size() - op.first_vertex;
    if (op.vertex_count == 0) return;
    record(op);
}

void FrameDrawer::draw_rect(SDL_Texture* tex, const FlatTransform& t, Vec2 lo, Vec2 hi, Vec2 uv_lo, Vec2 uv_hi,
                            const Color& color, bool opaque) {
    const SDL_BlendMode blend = opaque && to_byte(color.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    // An upright textured rect near the target is a plain copy: the software renderer blits it
    // many times faster than it rasterises two triangles. Anything else goes through clipping.
    const SDL_FPoint a = to_screen(t.apply(lo)), b = to_screen(t.apply(hi));
    const float w = 2 * half_w_, h = 2 * half_h_;
    auto near_target = [&](SDL_FPoint p) {
        return std::fabs(p.x - half_w_) <= kMaxBlitSpan * w && std::fabs(p.y - half_h_) <= kMaxBlitSpan * h;
    };
    if (tex && t.axis_x.y == 0 && t.axis_y.x == 0 && t.axis_x.x != 0 && t.axis_y.y != 0 && near_target(a) &&
        near_target(b)) {
        int tw = 0, th = 0;
        texture_size(tex, tw, th);
        const SDL_Rect src{int(std::lround(uv_lo.x * tw)), int(std::lround(uv_lo.y * th)),
                           std::max(1, int(std::lround((uv_hi.x - uv_lo.x) * tw))),
                           std::max(1, int(std::lround((uv_hi.y - uv_lo.y) * th)))};
        SDL_FRect dst{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
        // A raster made for this size differs from it by rounding only: drawn at its own
        // pixel size it is a plain, unscaled copy.
        if (std::fabs(dst.w - float(src.w)) <= 1.0f && std::fabs(dst.h - float(src.h)) <= 1.0f) {
            dst.w = float(src.w);
            dst.h = float(src.h);
        }
        const int flip = (b.x < a.x ? SDL_FLIP_HORIZONTAL : 0) | (b.y > a.y ? SDL_FLIP_VERTICAL : 0);
        // SDL's blitter tints pixel by pixel with no short cut for clear ones (most of a
        // label's), and flips through two temporary surfaces: an unscaled copy that does
        // either is ours, placed at the whole pixel SDL would place it at. So is a scaled copy
        // (a picture between two raster sizes, a bouncing letter): SDL's scaled blit samples
        // the nearest texel, and cut to a part of the screen it picks other texels.
        const bool tinted = to_byte(color.r) != 255 || to_byte(color.g) != 255 || to_byte(color.b) != 255 || to_byte(color.a) != 255;
        const bool scaled = dst.w != float(src.w) || dst.h != float(src.h);
        // An opaque copy (a background) is ours too: SDL converts it pixel by pixel into the
        // window's format, where ours copies each row as it is.
        // A packed texture only we can draw.
        if (software_view_.pixels && (tinted || flip || scaled || blend == SDL_BLENDMODE_NONE || is_packed(tex))) {
            const float x0 = scaled ? dst.x : float(int(dst.x)), y0 = scaled ? dst.y : float(int(dst.y));
            const float x1 = x0 + dst.w, y1 = y0 + dst.h;
            float u0 = float(src.x) / float(tw), u1 = float(src.x + src.w) / float(tw);
            float v0 = float(src.y) / float(th), v1 = float(src.y + src.h) / float(th);
            if (flip & SDL_FLIP_HORIZONTAL) std::swap(u0, u1);
            if (flip & SDL_FLIP_VERTICAL) std::swap(v0, v1);
            if (raster_rect(tex, {{{{x0, y0}, {u0, v0}}, {{x1, y0}, {u1, v0}}, {{x1, y1}, {u1, v1}}, {{x0, y1}, {u0, v1}}}}, color, opaque))
                return;
        }
        if (!is_packed(tex)) record_copy(tex, src, dst, flip, {to_byte(color.r), to_byte(color.g), to_byte(color.b), to_byte(color.a)}, blend);
        return;
    }
    // Local y points up, texture v points down.
    const std::vector<Vec2> local{{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
    const std::vector<Vec2> uv{{uv_lo.x, uv_hi.y}, {uv_hi.x, uv_hi.y}, {uv_hi.x, uv_lo.y}, {uv_lo.x, uv_lo.y}};
    if (software_view_.pixels) {
        std::array<ScreenVertex, 4> corners;
        for (size_t i = 0; i < corners.size(); ++i) {
            const SDL_FPoint p = to_screen(t.apply(local[i]));
            corners[i] = {{p.x, p.y}, uv[i]};
        }
        if (raster_rect(tex, corners, color, opaque)) return;
    }
    if (is_packed(tex)) return;
    static const std::vector<int> quad{0, 1, 2, 0, 2, 3};
    draw_local(tex, t, local, uv, quad, color);
}

PixelView FrameDrawer::software_pixels() const {
    SDL_Surface* s = software_target_;
    if (!s || SDL_MUSTLOCK(s) || !s->pixels || s->pitch % 4 != 0) return {};
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888 && s->format->format != SDL_PIXELFORMAT_RGB888) return {};
    // Our pixel coordinates are the renderer's: only a renderer drawing into the surface
    // itself, over the whole of it and unscaled, can be bypassed.
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer_, &viewport);
    float scale_x = 0, scale_y = 0;
    SDL_RenderGetScale(renderer_, &scale_x, &scale_y);
    if (SDL_GetRenderTarget(renderer_) || viewport.x != 0 || viewport.y != 0 || viewport.w != s->w || viewport.h != s->h ||
        scale_x != 1.0f || scale_y != 1.0f)
        return {};
    return {static_cast<uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4};
}

bool FrameDrawer::raster_rect(SDL_Texture* tex, const std::array<ScreenVertex, 4>& corners, const Color& color, bool opaque) {
    if (tex && !TexelLock(tex).ok()) return false;
    if (to_byte(color.a) == 0) return true;
    DrawOp op;
    op.kind = DrawOp::Kind::Raster;
    op.texture = tex;
    op.corners = corners;
    op.color = {to_byte(color.r), to_byte(color.g), to_byte(color.b), to_byte(color.a)};
    op.blend = opaque && op.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    record(op);
    return true;
}

void FrameDrawer::draw_sprite(const SpriteRenderer& s) {
    const PictureData* pic = s.sprite.data();
    const Vec2 size = s.drawn_size();
    if (!pic || size.x == 0 || size.y == 0 || s.tint.a <= 0) return;
    const Placement p = placement_of(s.object());
    if (too_thin(p.flat, size.x, size.y, ppu_) || !on_target(p.flat, size.x, size.y)) return;
    const Vec2 half{size.x * 0.5f, size.y * 0.5f};
    // An upright picture may be drawn from a raster of the part that shows (a background larger
    // than the screen). Along each axis the picture runs from its left (top) edge at fraction 0
    // to its right (bottom) edge at 1; what lies between 0 and the target's size shows.
    PictureCache::Part shown;
    const bool upright = p.flat.axis_x.y == 0 && p.flat.axis_y.x == 0 && p.flat.axis_x.x != 0 && p.flat.axis_y.y != 0;
    if (upright) {
        const SDL_FPoint left_top = to_screen(p.flat.apply({-half.x, half.y}));
        const SDL_FPoint right_bottom = to_screen(p.flat.apply({half.x, -half.y}));
        auto along = [](float from, float to, float target, float& f0, float& f1) {
            const float a = (0 - from) / (to - from), b = (target - from) / (to - from);
            f0 = std::clamp(std::min(a, b), 0.0f, 1.0f), f1 = std::clamp(std::max(a, b), 0.0f, 1.0f);
        };
        along(left_top.x, right_bottom.x, 2 * half_w_, shown.x0, shown.x1);
        along(left_top.y, right_bottom.y, 2 * half_h_, shown.y0, shown.y1);
    }
    PictureCache::View view;
    if (!pictures_.get(*pic, std::fabs(size.x) * p.unit_x * ppu_, std::fabs(size.y) * p.unit_y * ppu_, view,
                       upright ? &shown : nullptr))
        return;
    const PictureCache::Part& part = view.part;
    const Vec2 lo{-half.x + part.x0 * size.x, half.y - part.y1 * size.y};
    const Vec2 hi{-half.x + part.x1 * size.x, half.y - part.y0 * size.y};
    draw_rect(view.texture, p.flat, lo, hi, {view.u0, view.v0}, {view.u1, view.v1}, s.tint, view.opaque);
}

void FrameDrawer::draw_image(const Image& img) {
    const float w = img.size.x, h = img.size.y;
    if (w == 0 || h == 0 || img.color.a <= 0) return;
    const float amount = img.fill_method == FillMethod::None ? 1.0f : std::clamp(img.fill_amount, 0.0f, 1.0f);
    if (amount <= 0) return;
    const Placement p = placement_of(img.object());
    if (too_thin(p.flat, w, h, ppu_) || !on_target(p.flat, w, h)) return;
    // An image without a picture is a plain rectangle of its colour.
    PictureCache::View view;
    if (const PictureData* pic = img.picture.data()) {
        if (!pictures_.get(*pic, std::fabs(w) * p.unit_x * ppu_, std::fabs(h) * p.unit_y * ppu_, view)) return;
    }
    const float hw = w * 0.5f, hh = h * 0.5f;
    auto uv_of = [&](Vec2 l) {
        const float u = (l.x + hw) / w, v = (hh - l.y) / h;
        return Vec2{view.u0 + u * (view.u1 - view.u0), view.v0 + v * (view.v1 - view.v0)};
    };
    if (amount >= 1.0f) {
        draw_rect(view.texture, p.flat, {-hw, -hh}, {hw, hh}, {view.u0, view.v0}, {view.u1, view.v1}, img.color, view.opaque);
    } else if (img.fill_method == FillMethod::Horizontal) {
        const float right = -hw + amount * w;
        draw_rect(view.texture, p.flat, {-hw, -hh}, {right, hh}, {view.u0, view.v0},
                  {view.u0 + amount * (view.u1 - view.u0), view.v1}, img.color);
    } else {
        std::vector<Vec2> local{{0, 0}};
        for (Vec2 q : pie_outline(w, h, amount * 360.0f)) local.push_back(q);
        std::vector<Vec2> uv;
        for (Vec2 l : local) uv.push_back(uv_of(l));
        std::vector<int> indices;
        for (int i = 1; i + 1 < int(local.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
        draw_local(view.texture, p.flat, local, uv, indices, img.color);
    }
}

void FrameDrawer::draw_text(const Text& txt) {
    if (txt.text.empty() || txt.color.a <= 0) return;
    const Placement p = placement_of(txt.object());
    if (too_thin(p.flat, txt.size.x, txt.size.y, ppu_)) return;
    const float px_per_local_x = p.unit_x * ppu_, px_per_local_y = p.unit_y * ppu_;
    float pixel_size = txt.font_size * px_per_local_y;
    if (!(pixel_size >= 1.0f) || !std::isfinite(pixel_size) || !(px_per_local_x > 0)) return;
    const float hw = std::fabs(txt.size.x) * 0.5f, hh = std::fabs(txt.size.y) * 0.5f;
    // A label stays inside its rectangle: it wraps at the rectangle's width, and where the lines
    // are still too tall (or one word too wide) it is drawn smaller until they fit.
    const TextCache::Rendered* r = nullptr;
    float k = 1, lw = 0, lh = 0;
    for (int attempt = 0; attempt < kFitAttempts; ++attempt) {
        r = texts_.get(txt.font, pixel_size, txt.text, 2 * hw * px_per_local_x, txt.align);
        if (!r) return;
        // Rendered at the whole pixel size nearest to the size; `k` maps its pixels to the
        // exact size. A label within a few per cent of it is drawn at its own pixels, an
        // unscaled copy: no child tells 40 px from 40.4 px.
        k = float(r->pixel_size) / pixel_size;
        if (std::fabs(k - 1.0f) <= 0.025f) k = 1.0f;
        lw = r->width_px / k / px_per_local_x, lh = r->height_px / k / px_per_local_y;
        const float fit_w = lw > 0 ? 2 * hw / lw : 1.0f, fit_h = lh > 0 ? 2 * hh / lh : 1.0f;
        if (fit_w >= kFitSlack && fit_h >= kFitSlack) break;
        // Wrapped lines reflow as the size drops: their area goes with the square of the size.
        const float shrink = std::min(fit_w < kFitSlack ? fit_w : 1.0f, fit_h < 1.0f ? std::sqrt(fit_h) : 1.0f) * 0.97f;
        if (pixel_size * shrink < kMinFitPx) break;
        pixel_size *= shrink;
    }
    // What still spills after the tries (a glyph wider than the box) is drawn squeezed into it.
    if (const float squeeze = std::min({1.0f, lw > 0 ? 2 * hw / lw : 1.0f, lh > 0 ? 2 * hh / lh : 1.0f}); squeeze < 1.0f)
        lw *= squeeze, lh *= squeeze;
    const float left = txt.align == TextAlign::Left ? -hw : txt.align == TextAlign::Right ? hw - lw : -lw * 0.5f;
    draw_rect(r->texture, p.flat, {left, -lh * 0.5f}, {left + lw, lh * 0.5f}, {0, 0}, {1, 1}, txt.color);
}

}  // namespace tapland
