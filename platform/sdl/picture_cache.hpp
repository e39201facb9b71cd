#pragma once
// Textures of pictures for one SDL_Renderer. A picture is decoded the first time it is drawn.
// SVGs are rasterised at the pixel size they are drawn (stretched once when drawn out of their
// aspect), so that drawing one is an unscaled copy; an opaque raster is marked so that it can be
// copied without blending.
// While a picture's drawn size keeps changing (a scale tween), the nearest raster within a step
// of about 19 % is drawn scaled instead; once the size holds for a few drawn frames it is
// rasterised again at that size. Crops of one file share its textures. The textures stay
// within a memory budget: past it the least recently drawn go first (never one drawn in the
// current frame), and SVG rasters off screen for a few seconds of game time are freed.

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <SDL.h>

#include "platform/core/assets.hpp"
#include "platform/sdl/idle_release.hpp"
#include "platform/sdl/size_settle.hpp"

namespace tapland {

class Log;

class PictureCache {
public:
    static constexpr size_t kDefaultBudgetBytes = size_t(16) << 20;
    // An SVG raster off screen this long is freed (it is made again when next drawn).
    static constexpr double kIdle_s = 3.0;

    PictureCache(SDL_Renderer* renderer, Log& log, size_t budget_bytes = kDefaultBudgetBytes)
        : renderer_(renderer), log_(log), budget_bytes_(budget_bytes) {}
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // A texture and the picture's (crop's) sub-rectangle in it, in 0..1 texture coordinates.
    struct View {
        SDL_Texture* texture = nullptr;
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
        bool opaque = false;  // every pixel of the texture is fully opaque
    };
    // The texture for `picture` drawn at `drawn_w` x `drawn_h` screen pixels (its unprojected
    // size). False, after one warning per file, when the file cannot be decoded.
    bool get(const PictureData& picture, float drawn_w, float drawn_h, View& out);
    // Starts a drawn frame at game time `now_s` (0 when time does not matter).
    void begin_frame(double now_s) { now_s_ = now_s; }
    // Ends a drawn frame: forgets sizes that were not asked for again and keeps the textures
    // within the budget.
    void end_frame();
    // Frees the SVG rasters off screen for kIdle_s by game time `now_s`, drawn frame or not;
    // true when it freed any.
    bool release_idle(double now_s);
    // The game time at which release_idle will next have something to free; infinity when
    // every raster held is on screen.
    double next_release_s() const;
    // True while some picture is drawn from a raster of another size, waiting for its size to
    // hold: the frames that follow must be drawn for it to settle.
    bool settling() const { return settle_.settling(); }
    // Number of rasterisations so far, and the bytes of the textures held (benchmarks and tests).
    int raster_count() const { return raster_count_; }
    size_t texture_bytes() const { return bytes_; }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::string file;
        int width_px = 0, height_px = 0;  // the raster's size
        size_t bytes = 0;
        bool opaque = false;
        LastDrawn drawn;  // also what the budget drops first: the least recently drawn
        bool vector = false;
    };
    SDL_Texture* load(const PictureData& picture, int raster_w, int raster_h, bool& opaque);
    Entry* add(const std::string& key, const PictureData& picture, int raster_w, int raster_h);
    Entry* nearest_raster(const std::string& file, int width_px, int height_px, float& off_by);
    void erase(std::unordered_map<std::string, Entry>::iterator it);

    SDL_Renderer* renderer_;
    Log& log_;
    size_t budget_bytes_;
    std::unordered_map<std::string, Entry> entries_;
    std::unordered_map<std::string, std::vector<std::string>> rasters_;  // SVG file -> keys held
    SizeSettle settle_;  // sizes ("file@WxH") drawn from a nearby raster for now
    std::unordered_set<std::string> failed_;
    uint64_t frame_ = 0;
    double now_s_ = 0;
    int raster_count_ = 0;
    size_t bytes_ = 0;
};

// The raster side that draws a picture `wanted_px` across: that many pixels, rounded, within
// 8 .. 4096.
int svg_raster_side(float wanted_px);

// An SVG file rasterised at exactly w x h pixels (covering it, stretched once when out of its
// aspect; a picture opaque all over but for the edge its size was rounded at is made opaque
// there too); null when it cannot be read.
SDL_Surface* rasterise(const std::string& file, int w, int h);

}  // namespace tapland
