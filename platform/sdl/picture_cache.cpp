#include "platform/sdl/picture_cache.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/core/log.hpp"

namespace tapland {

namespace {
constexpr int kMinRasterPx = 8;
constexpr int kMaxRasterPx = 4096;
// An SVG raster nobody drew for this many frames (5 s at 60 fps) gives its memory back.
constexpr uint64_t kIdleFrames = 300;
}  // namespace

int svg_raster_step(float wanted_px) {
    if (!(wanted_px > kMinRasterPx)) return kMinRasterPx;
    const float steps = std::ceil(4.0f * std::log2(wanted_px / kMinRasterPx) - 1e-4f);
    const float px = kMinRasterPx * std::exp2(steps / 4.0f);
    return std::min(kMaxRasterPx, int(std::ceil(px - 1e-3f)));
}

PictureCache::~PictureCache() {
    for (auto& [key, e] : entries_) SDL_DestroyTexture(e.texture);
}

SDL_Texture* PictureCache::load(const PictureData& p, int raster_w, int raster_h) {
    SDL_Surface* surface = nullptr;
    if (p.vector) {
        if (SDL_RWops* rw = SDL_RWFromFile(p.file.c_str(), "rb")) {
            surface = IMG_LoadSizedSVG_RW(rw, raster_w, raster_h);
            SDL_RWclose(rw);
        }
        ++raster_count_;
    } else {
        surface = IMG_Load(p.file.c_str());
    }
    if (!surface) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    return t;
}

bool PictureCache::get(const PictureData& p, float drawn_w, float drawn_h, View& out) {
    if (p.width_px <= 0 || p.height_px <= 0 || failed_.count(p.file)) return false;
    const bool cropped = p.crop_w > 0 && p.crop_h > 0;
    const float part_w = cropped ? float(p.crop_w) : float(p.width_px);
    const float part_h = cropped ? float(p.crop_h) : float(p.height_px);

    std::string key = p.file;
    int raster_w = 0, raster_h = 0;
    if (p.vector) {
        // The whole file at the scale that draws the part at its size on screen.
        const float scale = std::max(drawn_w / part_w, drawn_h / part_h);
        raster_w = svg_raster_step(p.width_px * scale);
        raster_h = std::clamp(int(std::lround(double(raster_w) * p.height_px / p.width_px)), 1, kMaxRasterPx);
        key += "@" + std::to_string(raster_w);
    }
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        SDL_Texture* t = load(p, raster_w, raster_h);
        if (!t) {
            failed_.insert(p.file);
            log_.warning("cannot draw picture \"" + p.name + "\": " + SDL_GetError());
            return false;
        }
        it = entries_.emplace(key, Entry{t, frame_, p.vector}).first;
    }
    it->second.last_used = frame_;
    out.texture = it->second.texture;
    if (cropped) {
        out.u0 = p.crop_x / float(p.width_px);
        out.v0 = p.crop_y / float(p.height_px);
        out.u1 = (p.crop_x + p.crop_w) / float(p.width_px);
        out.v1 = (p.crop_y + p.crop_h) / float(p.height_px);
    } else {
        out.u0 = out.v0 = 0;
        out.u1 = out.v1 = 1;
    }
    return true;
}

void PictureCache::end_frame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.vector && frame_ - it->second.last_used > kIdleFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace tapland
