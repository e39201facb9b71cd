#include "platform/sdl/picture_cache.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/core/log.hpp"
#include "platform/sdl/texture_pixels.hpp"

namespace tapland {

namespace {
constexpr int kMinRasterPx = 8;
constexpr int kMaxRasterPx = 4096;
// While the size changes, a raster at most this far off is drawn scaled rather than made anew.
constexpr float kStep = 1.19f;

std::string raster_key(const std::string& file, int w, int h) {
    return file + "@" + std::to_string(w) + "x" + std::to_string(h);
}

bool all_opaque(SDL_Surface* s) {
    if (!s->format->Amask) return true;
    SDL_Surface* rgba = s->format->format == SDL_PIXELFORMAT_ARGB8888 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!rgba) return false;
    bool opaque = true;
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch));
        for (int x = 0; x < rgba->w; ++x)
            if ((row[x] >> 24) != 0xff) {
                opaque = false;
                break;
            }
    }
    SDL_UnlockSurface(rgba);
    if (rgba != s) SDL_FreeSurface(rgba);
    return opaque;
}

// A raster's size is its picture's scaled size rounded up, so the last column and row of a
// picture that covers all of its view box (a background) are only partly covered, and it would
// not count as opaque: every frame would blend it over the whole screen. When everything else
// is opaque, those edge pixels take their inner neighbour's colour.
void close_rounded_edge(SDL_Surface* s) {
    if (s->format->BytesPerPixel != 4 || !s->format->Amask || s->w < 2 || s->h < 2) return;
    const Uint32 a = s->format->Amask;
    SDL_LockSurface(s);
    auto row = [&](int y) { return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + size_t(y) * size_t(s->pitch)); };
    bool inside_opaque = true;
    for (int y = 0; y + 1 < s->h && inside_opaque; ++y) {
        const Uint32* r = row(y);
        for (int x = 0; x + 1 < s->w; ++x)
            if ((r[x] & a) != a) {
                inside_opaque = false;
                break;
            }
    }
    if (inside_opaque) {
        for (int y = 0; y + 1 < s->h; ++y)
            if (Uint32* r = row(y); (r[s->w - 1] & a) != a) r[s->w - 1] = r[s->w - 2];
        Uint32 *last = row(s->h - 1), *above = row(s->h - 2);
        for (int x = 0; x < s->w; ++x)
            if ((last[x] & a) != a) last[x] = x + 1 < s->w ? above[x] : above[x - 1];
    }
    SDL_UnlockSurface(s);
}

// An SVG at exactly w x h: rasterised at the larger of the two scales (SDL_image keeps the
// aspect), then, when drawn out of its aspect, stretched once along the other side.
SDL_Surface* rasterise_exactly(const std::string& file, int w, int h) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* whole = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    if (!whole || (std::abs(whole->w - w) <= 1 && std::abs(whole->h - h) <= 1)) return whole;
    // Fitted inside w x h: make it again to cover w x h, and stretch that to the size.
    const bool wider = float(whole->w) / float(w) < float(whole->h) / float(h);
    SDL_FreeSurface(whole);
    rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return nullptr;
    whole = IMG_LoadSizedSVG_RW(rw, wider ? w : 0, wider ? 0 : h);
    SDL_RWclose(rw);
    if (!whole) return nullptr;
    SDL_Surface* src = whole->format->format == SDL_PIXELFORMAT_ARGB8888 ? whole : SDL_ConvertSurfaceFormat(whole, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Surface* out = src ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
    if (out && SDL_SoftStretchLinear(src, nullptr, out, nullptr) != 0) {
        SDL_FreeSurface(out);
        out = nullptr;
    }
    if (src && src != whole) SDL_FreeSurface(src);
    SDL_FreeSurface(whole);
    return out;
}

}  // namespace

SDL_Surface* rasterise(const std::string& file, int w, int h) {
    SDL_Surface* s = rasterise_exactly(file, w, h);
    if (s) close_rounded_edge(s);
    return s;
}

int svg_raster_side(float wanted_px) {
    if (!(wanted_px > kMinRasterPx)) return kMinRasterPx;
    return std::min(kMaxRasterPx, int(std::lround(wanted_px)));
}

PictureCache::~PictureCache() {
    for (auto& [key, e] : entries_) SDL_DestroyTexture(e.texture);
}

SDL_Texture* PictureCache::load(const PictureData& p, int raster_w, int raster_h, bool& opaque) {
    SDL_Surface* surface = nullptr;
    if (p.vector) {
        surface = rasterise(p.file, raster_w, raster_h);
        ++raster_count_;
    } else {
        surface = IMG_Load(p.file.c_str());
    }
    if (!surface) return nullptr;
    opaque = all_opaque(surface);
    SDL_Texture* t = texture_from_surface(renderer_, surface);
    SDL_FreeSurface(surface);
    return t;
}

PictureCache::Entry* PictureCache::add(const std::string& key, const PictureData& p, int raster_w, int raster_h) {
    bool opaque = false;
    SDL_Texture* t = load(p, raster_w, raster_h, opaque);
    if (!t) {
        failed_.insert(p.file);
        log_.warning("cannot draw picture \"" + p.name + "\": " + SDL_GetError());
        return nullptr;
    }
    int w = 0, h = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    Entry e{.texture = t, .file = p.file, .width_px = w, .height_px = h, .bytes = size_t(w) * size_t(h) * 4,
            .opaque = opaque, .drawn = {frame_, now_s_}, .vector = p.vector};
    bytes_ += e.bytes;
    if (p.vector) rasters_[p.file].push_back(key);
    return &entries_.emplace(key, std::move(e)).first->second;
}

// The raster of `file` nearest in size to w x h, and by what factor it is off (>= 1).
PictureCache::Entry* PictureCache::nearest_raster(const std::string& file, int w, int h, float& off_by) {
    auto it = rasters_.find(file);
    if (it == rasters_.end()) return nullptr;
    Entry* best = nullptr;
    for (const std::string& key : it->second) {
        Entry& e = entries_.at(key);
        const float rx = std::max(float(e.width_px) / float(w), float(w) / float(e.width_px));
        const float ry = std::max(float(e.height_px) / float(h), float(h) / float(e.height_px));
        if (!best || std::max(rx, ry) < off_by) best = &e, off_by = std::max(rx, ry);
    }
    return best;
}

bool PictureCache::get(const PictureData& p, float drawn_w, float drawn_h, View& out) {
    if (p.width_px <= 0 || p.height_px <= 0 || failed_.count(p.file)) return false;
    const bool cropped = p.crop_w > 0 && p.crop_h > 0;
    const float part_w = cropped ? float(p.crop_w) : float(p.width_px);
    const float part_h = cropped ? float(p.crop_h) : float(p.height_px);

    Entry* entry = nullptr;
    if (p.vector) {
        // The whole file at the scales that draw the part at its size on screen.
        const int raster_w = svg_raster_side(p.width_px * drawn_w / part_w);
        const int raster_h = svg_raster_side(p.height_px * drawn_h / part_h);
        const std::string key = raster_key(p.file, raster_w, raster_h);
        if (auto it = entries_.find(key); it != entries_.end()) entry = &it->second;
        if (!entry) {
            float off_by = 0;
            Entry* near = nearest_raster(p.file, raster_w, raster_h, off_by);
            if (near && std::abs(near->width_px - raster_w) <= 1 && std::abs(near->height_px - raster_h) <= 1) {
                entry = near;
            } else if (near && off_by < kStep && !settle_.held(key, frame_)) {
                entry = near;
            }
        }
        if (!entry) entry = add(key, p, raster_w, raster_h);
    } else {
        auto it = entries_.find(p.file);
        entry = it != entries_.end() ? &it->second : add(p.file, p, 0, 0);
    }
    if (!entry) return false;
    entry->drawn = {frame_, now_s_};
    out.texture = entry->texture;
    out.opaque = entry->opaque;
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
        auto& keys = rasters_[e.file];
        keys.erase(std::remove(keys.begin(), keys.end(), it->first), keys.end());
        if (keys.empty()) rasters_.erase(e.file);
    }
    bytes_ -= e.bytes;
    SDL_DestroyTexture(e.texture);
    entries_.erase(it);
}

void PictureCache::end_frame() {
    settle_.end_frame(frame_);
    keep_within_budget(entries_, bytes_, budget_bytes_, frame_, [this](auto it) { erase(it); });
    ++frame_;
}

bool PictureCache::release_idle(double now_s) {
    bool freed = false;
    for (auto it = entries_.begin(); it != entries_.end();) {
        auto next = std::next(it);
        if (it->second.vector && it->second.drawn.idle(frame_, now_s, kIdle_s)) {
            erase(it);
            freed = true;
        }
        it = next;
    }
    return freed;
}

double PictureCache::next_release_s() const {
    double at = INFINITY;
    for (const auto& [key, e] : entries_)
        if (e.vector && !e.drawn.on_screen(frame_)) at = std::min(at, e.drawn.free_at(kIdle_s));
    return at;
}

}  // namespace tapland
