#pragma once
// Textures of pictures for one SDL_Renderer. PNGs load once; SVGs are rasterised near the size
// they are drawn, in steps of about 19 %, so a picture growing under a scale tween is
// rasterised a handful of times rather than every frame. Crops of one file share its textures.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include <SDL.h>

#include "platform/core/assets.hpp"

namespace tapland {

class Log;

class PictureCache {
public:
    PictureCache(SDL_Renderer* renderer, Log& log) : renderer_(renderer), log_(log) {}
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // A texture and the picture's (crop's) sub-rectangle in it, in 0..1 texture coordinates.
    struct View {
        SDL_Texture* texture = nullptr;
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    };
    // The texture for `picture` drawn at `drawn_w` x `drawn_h` screen pixels (its unprojected
    // size). False, after one warning per file, when the file cannot be decoded.
    bool get(const PictureData& picture, float drawn_w, float drawn_h, View& out);
    // Drops SVG rasters not drawn for a while (call once per frame).
    void end_frame();
    // Number of rasterisations so far (benchmarks and tests watch it).
    int raster_count() const { return raster_count_; }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        uint64_t last_used = 0;
        bool vector = false;
    };
    SDL_Texture* load(const PictureData& picture, int raster_w, int raster_h);

    SDL_Renderer* renderer_;
    Log& log_;
    std::unordered_map<std::string, Entry> entries_;
    std::unordered_set<std::string> failed_;
    uint64_t frame_ = 0;
    int raster_count_ = 0;
};

// The raster width for a wanted width: the next step of 2^(1/4) at or above it (8 .. 4096 px).
int svg_raster_step(float wanted_px);

}  // namespace tapland
