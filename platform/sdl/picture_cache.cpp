#include "platform/sdl/picture_cache.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/core/log.hpp"

namespace tapland {

namespace {
constexpr int kMinRasterPx = 8;
constexpr int kMaxRasterPx = 4096;
// An SVG raster nobody drew for this many drawn frames gives its memory back.
constexpr uint64_t kIdleFrames = 300;
// A raster this close to the wanted width is drawn as it is (rounding of the drawn size).
constexpr float kCloseEnough = 0.03f;
// While the size changes, a raster at most this far off is drawn scaled rather than made anew.
constexpr float kStep = 1.19f;
// The drawn frames a new size must hold before it gets its own raster.
constexpr int kSettleDraws = 6;

std::string raster_key(const std::string& file, int width_px) { return file + "@" + std::to_string(width_px); }
}  // namespace

int svg_raster_width(float wanted_px) {
    if (!(wanted_px > kMinRasterPx)) return kMinRasterPx;
    return std::min(kMaxRasterPx, int(std::lround(wanted_px)));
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

PictureCache::Entry* PictureCache::add(const std::string& key, const PictureData& p, int raster_w, int raster_h) {
    SDL_Texture* t = load(p, raster_w, raster_h);
    if (!t) {
        failed_.insert(p.file);
        log_.warning("cannot draw picture \"" + p.name + "\": " + SDL_GetError());
        return nullptr;
    }
    int w = 0, h = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    Entry e{t, p.file, raster_w, size_t(w) * size_t(h) * 4, frame_, p.vector};
    bytes_ += e.bytes;
    if (p.vector) raster_widths_[p.file].push_back(raster_w);
    return &entries_.emplace(key, std::move(e)).first->second;
}

PictureCache::Entry* PictureCache::nearest_raster(const std::string& file, int width_px) {
    auto it = raster_widths_.find(file);
    if (it == raster_widths_.end()) return nullptr;
    int best = 0;
    float best_ratio = 0;
    for (int w : it->second) {
        const float ratio = std::max(float(w) / float(width_px), float(width_px) / float(w));
        if (best == 0 || ratio < best_ratio) best = w, best_ratio = ratio;
    }
    if (best == 0) return nullptr;
    auto e = entries_.find(raster_key(file, best));
    return e == entries_.end() ? nullptr : &e->second;
}

bool PictureCache::get(const PictureData& p, float drawn_w, float drawn_h, View& out) {
    if (p.width_px <= 0 || p.height_px <= 0 || failed_.count(p.file)) return false;
    const bool cropped = p.crop_w > 0 && p.crop_h > 0;
    const float part_w = cropped ? float(p.crop_w) : float(p.width_px);
    const float part_h = cropped ? float(p.crop_h) : float(p.height_px);

    Entry* entry = nullptr;
    if (p.vector) {
        // The whole file at the scale that draws the part at its size on screen.
        const float scale = std::max(drawn_w / part_w, drawn_h / part_h);
        const int raster_w = svg_raster_width(p.width_px * scale);
        const int raster_h = std::clamp(int(std::lround(double(raster_w) * p.height_px / p.width_px)), 1, kMaxRasterPx);
        const std::string key = raster_key(p.file, raster_w);
        if (auto it = entries_.find(key); it != entries_.end()) entry = &it->second;
        if (!entry) {
            Entry* near = nearest_raster(p.file, raster_w);
            const float ratio = near ? float(near->width_px) / float(raster_w) : 0;
            if (near && std::fabs(ratio - 1.0f) <= kCloseEnough) {
                entry = near;
            } else if (near && ratio < kStep && ratio > 1.0f / kStep) {
                Pending& pending = pending_[key];
                if (pending.last_frame != frame_) ++pending.draws;
                pending.last_frame = frame_;
                if (pending.draws < kSettleDraws) entry = near;
                else pending_.erase(key);
            }
        }
        if (!entry) entry = add(key, p, raster_w, raster_h);
    } else {
        auto it = entries_.find(p.file);
        entry = it != entries_.end() ? &it->second : add(p.file, p, 0, 0);
    }
    if (!entry) return false;
    entry->last_used = frame_;
    out.texture = entry->texture;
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

void PictureCache::erase(std::unordered_map<std::string, Entry>::iterator it) {
    Entry& e = it->second;
    if (e.vector) {
        auto& widths = raster_widths_[e.file];
        widths.erase(std::remove(widths.begin(), widths.end(), e.width_px), widths.end());
        if (widths.empty()) raster_widths_.erase(e.file);
    }
    bytes_ -= e.bytes;
    SDL_DestroyTexture(e.texture);
    entries_.erase(it);
}

void PictureCache::end_frame() {
    // A size asked for in this frame holds; one not asked for again is forgotten.
    std::erase_if(pending_, [&](const auto& kv) { return kv.second.last_frame != frame_; });
    for (auto it = entries_.begin(); it != entries_.end();) {
        auto next = std::next(it);
        if (it->second.vector && frame_ - it->second.last_used > kIdleFrames) erase(it);
        it = next;
    }
    while (bytes_ > budget_bytes_) {
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->second.last_used != frame_ && (oldest == entries_.end() || it->second.last_used < oldest->second.last_used))
                oldest = it;
        if (oldest == entries_.end()) break;  // everything held is on screen now
        erase(oldest);
    }
    ++frame_;
}

}  // namespace tapland
