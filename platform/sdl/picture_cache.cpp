#include "platform/sdl/picture_cache.hpp"
#include "platform/sdl/content_parts.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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

// Read in place, whatever the 32-bit layout (SDL_image makes an SVG's raster in RGBA byte
// order): a copy in another layout would hold a screen-sized picture once more while it loads.
bool all_opaque(SDL_Surface* s) {
    const Uint32 a = s->format->Amask;
    if (!a) return true;
    if (s->format->BytesPerPixel != 4) {
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        const bool opaque = argb && all_opaque(argb);
        if (argb) SDL_FreeSurface(argb);
        return opaque;
    }
    bool opaque = true;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + size_t(y) * size_t(s->pitch));
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & a) != a) {
                opaque = false;
                break;
            }
    }
    SDL_UnlockSurface(s);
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

// The whole text of a file; false when it cannot be read.
bool read_text(const std::string& file, std::string& out) {
    size_t size = 0;
    void* data = SDL_LoadFile(file.c_str(), &size);
    if (!data) return false;
    out.assign(static_cast<const char*>(data), size);
    SDL_free(data);
    return true;
}

// The value of attribute `name` in an element's opening tag, and where it stands (from the
// space before the name to the closing quote); false when the tag has none.
bool attribute(const std::string& tag, const std::string& name, std::string& value, size_t& from, size_t& to) {
    for (size_t at = tag.find(name + "="); at != std::string::npos; at = tag.find(name + "=", at + 1)) {
        if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
        const size_t open = at + name.size() + 1;
        if (open >= tag.size() || (tag[open] != '"' && tag[open] != '\'')) return false;
        const size_t close = tag.find(tag[open], open + 1);
        if (close == std::string::npos) return false;
        value = tag.substr(open + 1, close - open - 1);
        from = at - 1, to = close + 1;
        return true;
    }
    return false;
}

// Numbers in an attribute's value, separated by spaces or commas; a length may end in "px".
std::vector<double> numbers(std::string text) {
    std::replace(text.begin(), text.end(), ',', ' ');
    std::vector<double> out;
    const char* p = text.c_str();
    for (;;) {
        char* end = nullptr;
        const double v = std::strtod(p, &end);
        if (end == p) break;
        out.push_back(v);
        p = end;
        if (std::strncmp(p, "px", 2) == 0) p += 2;
    }
    while (*p && std::isspace(static_cast<unsigned char>(*p))) ++p;
    if (*p) out.clear();  // a unit or word we do not follow
    return out;
}

}  // namespace

SDL_Surface* rasterise_part(const std::string& file, int w, int h, RasterPart& part) {
    std::string text;
    if (!read_text(file, text)) return nullptr;
    const size_t start = text.find("<svg");
    const size_t end = start == std::string::npos ? start : text.find('>', start);
    if (end == std::string::npos) return nullptr;
    std::string root = text.substr(start, end - start);
    // The picture's own box, in its units (its view box, or else its width and height), and its
    // size (its width and height, or else its view box's).
    std::string value, width, height;
    size_t from = 0, to = 0;
    std::vector<double> box, size;
    if (attribute(root, "width", width, from, to) && attribute(root, "height", height, from, to) &&
        numbers(width).size() == 1 && numbers(height).size() == 1)
        size = {numbers(width)[0], numbers(height)[0]};
    if (attribute(root, "viewBox", value, from, to)) {
        box = numbers(value);
        root.erase(from, to - from);
    } else if (size.size() == 2) {
        box = {0, 0, size[0], size[1]};
    }
    if (box.size() != 4 || !(box[2] > 0) || !(box[3] > 0)) return nullptr;
    if (size.size() != 2) size = {box[2], box[3]};
    if (!(size[0] > 0) || !(size[1] > 0) || std::fabs(size[0] / size[1] - box[2] / box[3]) > 1e-4) return nullptr;
    // The whole raster's scale, as SDL_image takes it (the smaller of the two that fit w x h),
    // in pixels per unit of the box. Only a picture drawn in its own aspect: a stretched one is
    // made whole and stretched.
    const double fit = std::min(double(w) / size[0], double(h) / size[1]);
    part.whole_w = int(std::ceil(size[0] * fit - 1e-4)), part.whole_h = int(std::ceil(size[1] * fit - 1e-4));
    if (std::abs(part.whole_w - w) > 1 || std::abs(part.whole_h - h) > 1) return nullptr;
    part.x0 = std::clamp(part.x0, 0, part.whole_w), part.x1 = std::clamp(part.x1, 0, part.whole_w);
    part.y0 = std::clamp(part.y0, 0, part.whole_h), part.y1 = std::clamp(part.y1, 0, part.whole_h);
    const int x0 = part.x0, y0 = part.y0, x1 = part.x1, y1 = part.y1;
    if (x0 >= x1 || y0 >= y1) return nullptr;
    const double scale = fit * size[0] / box[2];
    for (const char* name : {"width", "height"})
        if (attribute(root, name, value, from, to)) root.erase(from, to - from);
    // The same picture seen through a window: width and height in pixels, so that the window
    // is drawn at scale 1, one pixel to a pixel of the whole raster.
    char window[256];
    std::snprintf(window, sizeof window, " width=\"%d\" height=\"%d\" viewBox=\"%.6f %.6f %.6f %.6f\"", x1 - x0, y1 - y0,
                  box[0] + x0 / scale, box[1] + y0 / scale, (x1 - x0) / scale, (y1 - y0) / scale);
    root.insert(4, window);
    text.replace(start, end - start, root);
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), int(text.size()));
    if (!rw) return nullptr;
    SDL_Surface* made = IMG_LoadSizedSVG_RW(rw, 0, 0);
    SDL_RWclose(rw);
    if (made && (made->w != x1 - x0 || made->h != y1 - y0)) {
        SDL_FreeSurface(made);
        made = nullptr;
    }
    if (made) close_rounded_edge(made);
    return made;
}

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
    for (auto& [key, e] : entries_) destroy_texture(e.texture);
}

SDL_Texture* PictureCache::load(const PictureData& p, int raster_w, int raster_h, bool& opaque) {
    SDL_Surface* surface = nullptr;
    if (p.vector) {
        surface = rasterise(p.file, raster_w, raster_h);
        ++raster_count_;
    } else {
        surface = IMG_Load(p.file.c_str());
    }
    return texture_of(surface, opaque);
}

SDL_Texture* PictureCache::texture_of(SDL_Surface* surface, bool& opaque) {
    if (!surface) return nullptr;
    opaque = all_opaque(surface);
    SDL_Texture* t = texture_from_surface(renderer_, surface);
    SDL_FreeSurface(surface);
    return_free_pages();  // what reading the picture left (a screen makes many at once)
    return t;
}

// Room for a texture of `incoming` bytes within the budget, made before it is: the least
// recently drawn go first, never one drawn in this frame. (Trimmed only at the end of the
// frame, a change of screen would hold both screens' pictures and the new one's raster at once.)
void PictureCache::make_room(size_t incoming) {
    keep_within_budget(entries_, bytes_, budget_bytes_ > incoming ? budget_bytes_ - incoming : 0, frame_,
                       [this](auto it) { erase(it); });
}

PictureCache::Entry* PictureCache::add(const std::string& key, const PictureData& p, int raster_w, int raster_h) {
    const int new_w = p.vector ? raster_w : p.width_px, new_h = p.vector ? raster_h : p.height_px;
    make_room(size_t(std::max(0, new_w)) * size_t(std::max(0, new_h)) * 4);
    bool opaque = false;
    SDL_Texture* t = load(p, raster_w, raster_h, opaque);
    if (!t) {
        failed_.insert(p.file);
        log_.warning("cannot draw picture \"" + p.name + "\": " + SDL_GetError());
        return nullptr;
    }
    int w = 0, h = 0;
    texture_size(t, w, h);
    Entry e{.texture = t, .file = p.file, .width_px = w, .height_px = h, .bytes = tapland::texture_bytes(t),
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

// A part of a big picture mostly off screen, for a picture drawn at raster_w x raster_h of which
// `shown` is on the target: one held that covers it, or a new one where the picture has no
// raster yet. Null where the whole raster is the better choice: the picture mostly shows, is
// small, or has moved out of its part (then it may keep moving, and would need a part a frame).
PictureCache::Entry* PictureCache::shown_part(const PictureData& p, int raster_w, int raster_h, const Part& shown) {
    // A margin of this many pixels around what shows, so that a small move stays inside.
    constexpr int kMargin = 16;
    // Worth it from a raster of this many bytes, and when at most this share of it would be made.
    constexpr size_t kMinBytes = size_t(1) << 20;
    constexpr double kMaxShare = 0.75;
    if (size_t(raster_w) * size_t(raster_h) * 4 < kMinBytes) return nullptr;
    // What shows, in the whole raster's pixels (rasterise_part keeps a part within the raster,
    // which may be a pixel less), and the part made for it.
    const int x0 = int(std::floor(shown.x0 * float(raster_w))), y0 = int(std::floor(shown.y0 * float(raster_h)));
    const int x1 = int(std::ceil(shown.x1 * float(raster_w))), y1 = int(std::ceil(shown.y1 * float(raster_h)));
    RasterPart want{.x0 = std::max(0, x0 - kMargin), .y0 = std::max(0, y0 - kMargin),
                    .x1 = std::min(raster_w, x1 + kMargin), .y1 = std::min(raster_h, y1 + kMargin)};
    if (want.x0 >= want.x1 || want.y0 >= want.y1 ||
        double(want.x1 - want.x0) * double(want.y1 - want.y0) > kMaxShare * double(raster_w) * double(raster_h))
        return nullptr;
    const std::string size_key = raster_key(p.file, raster_w, raster_h);
    if (auto it = parts_.find(size_key); it != parts_.end()) {
        for (const std::string& key : it->second) {
            Entry& e = entries_.at(key);
            const RasterPart& r = e.part;
            if (r.x0 <= x0 && r.y0 <= y0 && r.x1 >= std::min(x1, r.whole_w) && r.y1 >= std::min(y1, r.whole_h)) return &e;
        }
        return nullptr;  // it moved
    }
    // Drawn at another size before, whole or in part: it may be changing size, and would need a
    // raster a frame. The whole raster's way of settling on a size takes over.
    if (rasters_.count(p.file)) return nullptr;
    for (const auto& [held, keys] : parts_)
        if (held.compare(0, p.file.size() + 1, p.file + "@") == 0) return nullptr;
    // A new background: the parts of the last screen's go first, even within the budget, so
    // that two screens' backgrounds are never held at once.
    for (auto it = entries_.begin(); it != entries_.end();) {
        auto next = std::next(it);
        if (it->second.partial && it->second.drawn.frame != frame_) erase(it);
        it = next;
    }
    make_room(size_t(want.x1 - want.x0) * size_t(want.y1 - want.y0) * 4);
    bool opaque = false;
    SDL_Texture* t = part_texture(p.file, raster_w, raster_h, want, opaque);
    if (!t) return nullptr;
    ++raster_count_;
    const std::string key = size_key + "#" + std::to_string(want.x0) + "," + std::to_string(want.y0) + "," +
                            std::to_string(want.x1) + "," + std::to_string(want.y1);
    Entry e{.texture = t, .file = p.file, .width_px = raster_w, .height_px = raster_h,
            .bytes = tapland::texture_bytes(t), .opaque = opaque,
            .drawn = {frame_, now_s_}, .vector = true, .partial = true, .part = want};
    bytes_ += e.bytes;
    parts_[size_key].push_back(key);
    return &entries_.emplace(key, std::move(e)).first->second;
}

// A part of a raster as a texture. For the software renderer a tall one is made band by band
// straight into the texture's pixels, so that a picture the size of the screen is held once
// while it is made, not as a raster and a texture at once (at 2560 x 1600 a background's part
// is 16 MiB); an opaque one (a background) is kept at three bytes a pixel, a quarter less.
// Each band is the same picture seen through its own window, so a band's edges fall where the
// whole part's do, to a fraction of a pixel.
SDL_Texture* PictureCache::part_texture(const std::string& file, int raster_w, int raster_h, RasterPart& want, bool& opaque) {
    constexpr size_t kBandedBytes = size_t(2) << 20;
    if (!is_software_renderer(renderer_) || size_t(want.x1 - want.x0) * size_t(want.y1 - want.y0) * 4 < kBandedBytes)
        return texture_of(rasterise_part(file, raster_w, raster_h, want), opaque);
    // Packed while every band is opaque; a band that is not makes it again at four bytes.
    RasterPart asked = want;
    if (SDL_Texture* t = banded_texture(file, raster_w, raster_h, want, true, opaque)) return t;
    want = asked;
    return banded_texture(file, raster_w, raster_h, want, false, opaque);
}

SDL_Texture* PictureCache::banded_texture(const std::string& file, int raster_w, int raster_h, RasterPart& want, bool packed,
                                          bool& opaque) {
    constexpr int kBandRows = 128;
    RasterPart band = want;
    band.y1 = band.y0 + kBandRows;
    SDL_Surface* made = rasterise_part(file, raster_w, raster_h, band);
    if (!made) return nullptr;
    // The first band tells the part's columns and the raster's height, as rasterise_part keeps them.
    want.x0 = band.x0, want.x1 = band.x1, want.whole_w = band.whole_w, want.whole_h = band.whole_h;
    want.y1 = std::min(want.y1, band.whole_h);
    const int w = want.x1 - want.x0, h = want.y1 - want.y0;
    SDL_Texture* t = nullptr;
    uint8_t* pixels = nullptr;
    int pitch = 0;  // bytes
    bool ok = false;
    if (packed) {
        int pitch_texels = 0;
        t = packed_texture(renderer_, w, h, TexelFormat::Rgb, pixels, pitch_texels);
        pitch = pitch_texels * 3;
        ok = t != nullptr;
    } else {
        t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        void* locked = nullptr;
        ok = t && SDL_LockTexture(t, nullptr, &locked, &pitch) == 0;
        pixels = static_cast<uint8_t*>(locked);
    }
    opaque = true;
    while (ok && made) {
        const int row = band.y0 - want.y0;
        ok = made->w == w && row + made->h <= h;
        if (packed) ok = ok && made->format->BytesPerPixel == 4 && all_opaque(made);
        else opaque = opaque && all_opaque(made);
        if (ok) {
            SDL_LockSurface(made);
            uint8_t* to = pixels + size_t(row) * size_t(pitch);
            if (packed) {
                // B, G, R of each opaque pixel, whatever the raster's byte order.
                const SDL_PixelFormat* f = made->format;
                for (int y = 0; y < made->h; ++y) {
                    const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(made->pixels) + size_t(y) * size_t(made->pitch));
                    uint8_t* out = to + size_t(y) * size_t(pitch);
                    for (int x = 0; x < made->w; ++x) {
                        const Uint32 px = from[x];
                        out[3 * x] = uint8_t(px >> f->Bshift), out[3 * x + 1] = uint8_t(px >> f->Gshift), out[3 * x + 2] = uint8_t(px >> f->Rshift);
                    }
                }
            } else {
                ok = SDL_ConvertPixels(made->w, made->h, made->format->format, made->pixels, made->pitch, SDL_PIXELFORMAT_ARGB8888, to,
                                       pitch) == 0;
            }
            SDL_UnlockSurface(made);
        }
        SDL_FreeSurface(made);
        made = nullptr;
        return_free_pages();
        if (ok && band.y1 < want.y1) {
            band = {.x0 = want.x0, .y0 = band.y1, .x1 = want.x1, .y1 = std::min(want.y1, band.y1 + kBandRows)};
            made = rasterise_part(file, raster_w, raster_h, band);
            ok = made != nullptr;
        }
    }
    if (made) SDL_FreeSurface(made);
    if (t && !packed && pixels) SDL_UnlockTexture(t);
    if (!ok) {
        destroy_texture(t);
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

bool PictureCache::get(const PictureData& p, float drawn_w, float drawn_h, View& out, const Part* shown) {
    if (p.width_px <= 0 || p.height_px <= 0 || failed_.count(p.file)) return false;
    if (!content_arrived(p.file)) return false;  // drawn once it is here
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
        if (!entry && shown && !cropped) entry = shown_part(p, raster_w, raster_h, *shown);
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
    if (entry->partial) {
        const RasterPart& r = entry->part;
        out.part = {float(r.x0) / float(r.whole_w), float(r.y0) / float(r.whole_h), float(r.x1) / float(r.whole_w),
                    float(r.y1) / float(r.whole_h)};
    } else {
        out.part = {};
    }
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
    if (e.partial) {
        const std::string size_key = raster_key(e.file, e.width_px, e.height_px);
        auto& keys = parts_[size_key];
        keys.erase(std::remove(keys.begin(), keys.end(), it->first), keys.end());
        if (keys.empty()) parts_.erase(size_key);
    } else if (e.vector) {
        auto& keys = rasters_[e.file];
        keys.erase(std::remove(keys.begin(), keys.end(), it->first), keys.end());
        if (keys.empty()) rasters_.erase(e.file);
    }
    bytes_ -= e.bytes;
    destroy_texture(e.texture);
    entries_.erase(it);
}

void PictureCache::end_frame() {
    settle_.end_frame(frame_);
    keep_within_budget(entries_, bytes_, budget_bytes_, frame_, [this](auto it) { erase(it); });
    ++frame_;
}

bool PictureCache::release_idle(double now_s) {
    return release_idle_entries(entries_, frame_, now_s, kIdle_s, [](const Entry& e) { return e.vector; }, [this](auto it) { erase(it); });
}

double PictureCache::next_release_s() const { return next_idle_release_s(entries_, frame_, kIdle_s, [](const Entry& e) { return e.vector; }); }

}  // namespace tapland
