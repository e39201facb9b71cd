#pragma once
// Draws one frame of a runtime's scene into an SDL_Renderer's current target: the sky, every
// active sprite (sorting order, then tree order), then every active UI image and label in tree
// order, each as a quad projected from its object's world matrix. The window and the headless
// target share this code, so a screenshot looks the same either way.

#include <SDL.h>

#include <algorithm>
#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/overlay.hpp"
#include "platform/sdl/draw_ops.hpp"
#include "platform/sdl/picture_cache.hpp"
#include "platform/sdl/quad_raster.hpp"
#include "platform/sdl/text_cache.hpp"
#include "platform/core/ui_rect.hpp"

namespace tapland {

class Runtime;

// The clear colour: a soft sky blue, so an empty corner never reads as a broken grey screen.
constexpr SDL_Color kSkyColor{150, 206, 240, 255};

class FrameDrawer {
public:
    FrameDrawer(SDL_Renderer* renderer, Runtime& runtime);
    // Draws the frame (does not present) when anything drawn differs from the last frame drawn,
    // or when `force`; returns whether it drew. An unchanged frame leaves the target holding the
    // last one, which is the same picture. With partial drawing on, only the regions whose
    // pixels differ from the last frame are drawn again (drawn_regions); otherwise, and when
    // `force`, the whole frame is cleared and drawn.
    // Textures off screen for a while are freed here too, whether the frame draws or not.
    bool draw(bool force = false);
    // Draw only what changed (a target that keeps its pixels between frames: the software
    // renderer's); off by default.
    void set_partial(bool on) { partial_ = on; }
    // What the last drawn frame drew again: the whole target, or these rectangles.
    const Regions& drawn_regions() const { return regions_; }
    PictureCache& pictures() { return pictures_; }
    // The game time at which a texture held off screen will be idle long enough to free
    // (infinity for none): a resting screen wakes then to give the memory back.
    double next_release_s() const { return std::min(pictures_.next_release_s(), texts_.next_release_s()); }
    // Whether textures were freed since the last call.
    bool take_released() { return std::exchange(released_, false); }
    // The surface the renderer draws into when it is SDL's software renderer drawing straight
    // into memory we may write (then quads that are not upright are rasterised by our own code
    // into it, many times faster than SDL's triangles); null otherwise, and everything is
    // drawn through SDL. The surface must outlive the drawer or be unset first.
    void set_software_target(SDL_Surface* surface) { software_target_ = surface; }

private:
    struct UiItem {
        const Component* element;  // an Image or a Text
        int clip;                  // index into clips_, -1 for none
    };
    void collect(const GameObject& o, int clip);
    void draw_sprite(const SpriteRenderer& s);
    void draw_image(const Image& img);
    void draw_text(const Text& txt);
    void set_clip(int clip);
    // The platform's own layers over the game (test ads, dialogs, pickers): overlay_draw.cpp.
    void draw_overlays();
    void fill_rounded(const SDL_FRect& r, float radius, SDL_Color color);
    // SDL's triangles for a rounded card (where our own fill cannot draw).
    void rounded_fan(const SDL_FRect& r, float radius, SDL_Color color);
    void fill_cross(const SDL_FRect& r, float stroke, SDL_Color color);
    // The overlays' boxes that show, bottom first.
    void for_shown_boxes(const std::function<void(const OverlayBox&)>& f) const;
    // The frame's steps, recorded by the draw_* calls above and drawn by replay.
    void record(DrawOp op);
    void record_copy(SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst, int flip, SDL_Color mod, SDL_BlendMode blend);
    // Draws the recorded steps into the whole target or into each of `regions`.
    void replay(const Regions& regions);
    void replay_op(const DrawOp& op, const SDL_Rect* region);
    uint32_t serial_of(SDL_Texture* tex);
    // Screen-space triangles in local units of `t`, textured from the (u, v) of each point.
    void draw_local(SDL_Texture* tex, const FlatTransform& t, const std::vector<Vec2>& local,
                    const std::vector<Vec2>& uv, const std::vector<int>& indices, const Color& color);
    // `opaque`: the texture has no transparent pixel, so an upright copy at full alpha needs
    // no blending.
    void draw_rect(SDL_Texture* tex, const FlatTransform& t, Vec2 lo, Vec2 hi, Vec2 uv_lo, Vec2 uv_hi,
                   const Color& color, bool opaque = false);
    // The same rect rasterised straight into the software target; false, having drawn nothing,
    // where that cannot be done (no target, a texture whose pixels cannot be read).
    bool raster_rect(SDL_Texture* tex, const std::array<ScreenVertex, 4>& corners, const Color& color, bool opaque);
    // The software target's pixels for this frame, or none where SDL must draw everything.
    PixelView software_pixels() const;
    SDL_FPoint to_screen(Vec2 world) const;
    // Everything the collected items would draw with, as words, so that two frames compare
    // exactly (no hash to collide).
    void build_key();
    bool on_target(const FlatTransform& t, float w, float h) const;

    SDL_Renderer* renderer_;
    Runtime& runtime_;
    PictureCache pictures_;
    TextCache texts_;
    std::vector<std::pair<const SpriteRenderer*, size_t>> sprites_;
    std::vector<UiItem> ui_;
    std::vector<SDL_Rect> clips_;
    std::vector<std::pair<const GameObject*, Bounds2>> viewports_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<uint32_t> key_, last_key_;
    std::vector<OverlayLayer> layers_;  // the overlays drawn this frame
    size_t first_layer_ = 0;             // layers_ below this one are covered by an opaque one
    size_t first_box_ = 0;               // and so are the boxes of that layer below this one
    FrameOps ops_, last_ops_;
    bool has_ops_ = false;  // last_ops_ is what the target shows
    bool partial_ = false;
    Regions regions_;
    uint32_t next_serial_ = 0;
    bool has_frame_ = false;
    uint64_t scene_generation_ = 0;  // of the scene the labels held were drawn for
    bool released_ = false;
    SDL_Surface* software_target_ = nullptr;
    PixelView software_view_;  // software_pixels() of the frame being drawn
    int current_clip_ = -1;
    float ppu_ = 72, half_w_ = 640, half_h_ = 360;
};

}  // namespace tapland
