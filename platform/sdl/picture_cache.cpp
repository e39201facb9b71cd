#include "platform/sdl/picture_cache.hpp"
#include "platform/sdl/content_parts.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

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

// An SVG at exactly w x h, for a picture whose size window_raster cannot read: rasterised at
// the larger of the two scales (SDL_image keeps the aspect), then, when drawn out of its
// aspect, stretched once along the other side.
SDL_Surface* rasterise_stretched(const std::string& file, int w, int h) {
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

// An SVG's text, with its root's opening tag picked out: its box, in its own units (its view
// box, or else its width and height), and its size (its width and height, or else its box's).
struct SvgSource {
    std::string text;
    size_t start = 0, end = 0;  // the root's opening tag: from "<svg" to before its ">"
    std::string root;           // that tag, without its viewBox, width, height and preserveAspectRatio
    std::vector<double> box, size;
};

namespace {

bool read_svg(const std::string& file, SvgSource& svg) {
    if (!read_text(file, svg.text)) return false;
    svg.start = svg.text.find("<svg");
    svg.end = svg.start == std::string::npos ? svg.start : svg.text.find('>', svg.start);
    if (svg.end == std::string::npos) return false;
    svg.root = svg.text.substr(svg.start, svg.end - svg.start);
    std::string value, width, height;
    size_t from = 0, to = 0;
    if (attribute(svg.root, "width", width, from, to) && attribute(svg.root, "height", height, from, to) &&
        numbers(width).size() == 1 && numbers(height).size() == 1)
        svg.size = {numbers(width)[0], numbers(height)[0]};
    if (attribute(svg.root, "viewBox", value, from, to)) {
        svg.box = numbers(value);
        svg.root.erase(from, to - from);
    } else if (svg.size.size() == 2) {
        svg.box = {0, 0, svg.size[0], svg.size[1]};
    }
    if (svg.box.size() != 4 || !(svg.box[2] > 0) || !(svg.box[3] > 0)) return false;
    if (svg.size.size() != 2) svg.size = {svg.box[2], svg.box[3]};
    // A view box of another aspect than the picture's size would be fitted inside it.
    if (!(svg.size[0] > 0) || !(svg.size[1] > 0) || std::fabs(svg.size[0] / svg.size[1] - svg.box[2] / svg.box[3]) > 1e-4)
        return false;
    for (const char* name : {"width", "height", "preserveAspectRatio"})
        if (attribute(svg.root, name, value, from, to)) svg.root.erase(from, to - from);
    return true;
}

// The whole raster's size for w x h, as SDL_image makes it (at the smaller of the two scales
// that fit w x h); false when that is not w x h to a pixel: the picture is drawn out of its
// aspect, and is stretched to w x h instead.
bool in_aspect(const SvgSource& svg, int w, int h, int& whole_w, int& whole_h) {
    const double fit = std::min(double(w) / svg.size[0], double(h) / svg.size[1]);
    whole_w = int(std::ceil(svg.size[0] * fit - 1e-4)), whole_h = int(std::ceil(svg.size[1] * fit - 1e-4));
    if (std::abs(whole_w - w) <= 1 && std::abs(whole_h - h) <= 1) return true;
    whole_w = w, whole_h = h;
    return false;
}

// `part` of the raster of `svg` at w x h (kept within it): the same picture seen through a
// window, its width and height in pixels, so that the window is drawn at scale 1, one pixel to
// a pixel of the whole raster; stretched along one side when drawn out of its aspect.
SDL_Surface* window_raster(const SvgSource& svg, int w, int h, RasterPart& part) {
    const bool stretched = !in_aspect(svg, w, h, part.whole_w, part.whole_h);
    part.x0 = std::clamp(part.x0, 0, part.whole_w), part.x1 = std::clamp(part.x1, 0, part.whole_w);
    part.y0 = std::clamp(part.y0, 0, part.whole_h), part.y1 = std::clamp(part.y1, 0, part.whole_h);
    const int x0 = part.x0, y0 = part.y0, x1 = part.x1, y1 = part.y1;
    if (x0 >= x1 || y0 >= y1) return nullptr;
    // Pixels per unit of the box, along each side.
    const double fit = std::min(double(w) / svg.size[0], double(h) / svg.size[1]);
    const double sx = stretched ? double(w) / svg.box[2] : fit * svg.size[0] / svg.box[2];
    const double sy = stretched ? double(h) / svg.box[3] : sx;
    char window[320];
    std::snprintf(window, sizeof window, " width=\"%d\" height=\"%d\" viewBox=\"%.6f %.6f %.6f %.6f\"%s", x1 - x0, y1 - y0,
                  svg.box[0] + x0 / sx, svg.box[1] + y0 / sy, (x1 - x0) / sx, (y1 - y0) / sy,
                  stretched ? " preserveAspectRatio=\"none\"" : "");
    std::string text = svg.text;
    text.replace(svg.start, svg.end - svg.start, std::string(svg.root).insert(4, window));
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

}  // namespace

SDL_Surface* rasterise_part(const std::string& file, int w, int h, RasterPart& part) {
    SvgSource svg;
    return read_svg(file, svg) ? window_raster(svg, w, h, part) : nullptr;
}

// A picture drawn in its own aspect is rasterised as SDL_image makes it; one drawn out of it is
// drawn stretched, in one pass.
SDL_Surface* rasterise(const std::string& file, int w, int h) {
    SvgSource svg;
    SDL_Surface* s = nullptr;
    if (!read_svg(file, svg)) {
        s = rasterise_stretched(file, w, h);
    } else if (int whole_w = 0, whole_h = 0; in_aspect(svg, w, h, whole_w, whole_h)) {
        SDL_RWops* rw = SDL_RWFromConstMem(svg.text.data(), int(svg.text.size()));
        s = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
        if (rw) SDL_RWclose(rw);
    } else {
        RasterPart all{.x0 = 0, .y0 = 0, .x1 = w, .y1 = h};
        return window_raster(svg, w, h, all);
    }
    if (s) close_rounded_edge(s);
    return s;
}

int svg_raster_side(float wanted_px) {
    if (!(wanted_px > kMinRasterPx)) return kMinRasterPx;
    return std::min(kMaxRasterPx, int(std::lround(wanted_px)));
}

PictureCache::~PictureCache() {
    for (auto& [key, e] : entries_) destroy_texture(e.texture);
    for (auto& [file, b] : builds_) destroy_texture(b.texture);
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
// For a picture on screen changing size (an animation), nor one drawn in the last frame: that
// is the screen it moves on, whose pictures would only be made again in this frame.
void PictureCache::make_room(size_t incoming, bool spare_last_frame) {
    keep_within_budget(entries_, bytes_, budget_bytes_ > incoming ? budget_bytes_ - incoming : 0, frame_,
                       [this](auto it) { erase(it); }, spare_last_frame && frame_ > 0 ? frame_ - 1 : UINT64_MAX);
}

PictureCache::Entry* PictureCache::add(const std::string& key, const PictureData& p, int raster_w, int raster_h, bool resized) {
    const int new_w = p.vector ? raster_w : p.width_px, new_h = p.vector ? raster_h : p.height_px;
    make_room(size_t(std::max(0, new_w)) * size_t(std::max(0, new_h)) * 4, resized);
    bool opaque = false;
    SDL_Texture* t = load(p, raster_w, raster_h, opaque);
    if (!t) {
        failed_.insert(p.file);
        log_.warning("cannot draw picture \"" + p.name + "\": " + SDL_GetError());
        return nullptr;
    }
    int w = 0, h = 0;
    texture_size(t, w, h);
    return enter(key, Entry{.texture = t, .file = p.file, .width_px = w, .height_px = h, .bytes = tapland::texture_bytes(t),
                            .opaque = opaque, .vector = p.vector});
}

// A raster made, held from now on: its bytes counted, and its key listed by size or as a part.
PictureCache::Entry* PictureCache::enter(const std::string& key, Entry e) {
    e.drawn = {frame_, now_s_};
    bytes_ += e.bytes;
    if (e.partial) parts_[raster_key(e.file, e.width_px, e.height_px)].push_back(key);
    else if (e.vector) rasters_[e.file].push_back(key);
    return &entries_.emplace(key, std::move(e)).first->second;
}

// The raster of `file` nearest in size to w x h, and by what factor it is off (>= 1).
PictureCache::Entry* PictureCache::nearest_raster(const std::string& file, int w, int h, float& off_by, std::string* best_key) {
    auto it = rasters_.find(file);
    if (it == rasters_.end()) return nullptr;
    Entry* best = nullptr;
    for (const std::string& key : it->second) {
        Entry& e = entries_.at(key);
        const float rx = std::max(float(e.width_px) / float(w), float(w) / float(e.width_px));
        const float ry = std::max(float(e.height_px) / float(h), float(h) / float(e.height_px));
        if (!best || std::max(rx, ry) < off_by) {
            best = &e, off_by = std::max(rx, ry);
            if (best_key) *best_key = key;
        }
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
    if (size_t(raster_w) * size_t(raster_h) * 4 < kMinBytes || unbanded_.count(p.file)) return nullptr;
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
    return make(size_key, p, raster_w, raster_h, &want);
}

PictureCache::Entry* PictureCache::make(const std::string& key, const PictureData& p, int raster_w, int raster_h,
                                        const RasterPart* part) {
    const size_t px = part ? size_t(part->x1 - part->x0) * size_t(part->y1 - part->y0) : size_t(raster_w) * size_t(raster_h);
    Build b{.picture = p, .key = key, .raster_w = raster_w, .raster_h = raster_h, .partial = part != nullptr,
            .want = part ? *part : RasterPart{.x0 = 0, .y0 = 0, .x1 = raster_w, .y1 = raster_h}, .asked_frame = frame_};
    if (px <= kSmallPixels || made_px_ + px <= frame_pixels_ || unbanded_.count(p.file)) {
        if (!part) {
            made_px_ += px;
            // Another size of it drawn in this frame or the last: it is changing size on screen.
            float off_by = 0;
            const Entry* other = nearest_raster(p.file, raster_w, raster_h, off_by);
            return add(key, p, raster_w, raster_h, other && other->drawn.frame + 1 >= frame_);
        }
        build_step(b, SIZE_MAX);
        return finish(b, b.texture != nullptr);
    }
    // Later, band by band: meanwhile a raster of another size is drawn, or a quick one at a
    // half or a quarter of the size (a quarter of the whole picture, for a part: a background,
    // which is held beside it while it is made).
    float off_by = 0;
    Entry* stand_in = nearest_raster(p.file, raster_w, raster_h, off_by, &b.stand_in);
    if (!stand_in) stand_in = add_quick(b, !part && made_px_ + size_t(raster_w / 2) * size_t(raster_h / 2) <= frame_pixels_ ? 2 : 4);
    if (!stand_in) return nullptr;
    builds_[p.file] = std::move(b);
    return stand_in;
}

PictureCache::Entry* PictureCache::add_quick(Build& b, int divisor) {
    const int quick_w = std::max(kMinRasterPx, b.raster_w / divisor), quick_h = std::max(kMinRasterPx, b.raster_h / divisor);
    b.stand_in = raster_key(b.picture.file, quick_w, quick_h);
    b.quick = true;
    made_px_ += size_t(quick_w) * size_t(quick_h);
    return add(b.stand_in, b.picture, quick_w, quick_h);
}

PictureCache::Entry* PictureCache::building(const PictureData& p, int raster_w, int raster_h) {
    auto it = builds_.find(p.file);
    if (it == builds_.end()) return nullptr;
    Build& b = it->second;
    if (b.raster_w != raster_w || b.raster_h != raster_h) {
        drop_build(p.file);  // its size changed: it is made again for the new one (once it holds)
        return nullptr;
    }
    b.asked_frame = frame_;
    if (auto e = entries_.find(b.stand_in); e != entries_.end()) return &e->second;
    return add_quick(b, 4);  // the stand-in went to make room: a quick one again
}

// Bands of a raster go straight into its texture, so that a picture the size of the screen is
// never held twice while it is made (at 2560 x 1600 a background's part is 16 MiB). For the
// software renderer a big opaque part (a background) is kept at three bytes a pixel, a quarter
// less. Each band is the same picture seen through its own window, so a band's edges fall where
// the whole raster's do, to a fraction of a pixel.
bool PictureCache::build_step(Build& b, size_t pixels) {
    constexpr size_t kPackedBytes = size_t(2) << 20;
    constexpr int kMinBandRows = 16;
    // A band's raster is held beside the texture while it is copied in: at most 1 MiB.
    constexpr size_t kMinBandPixels = 128 * 1024, kMaxBandPixels = 256 * 1024;
    const bool software = is_software_renderer(renderer_);
    size_t made = 0;
    for (;;) {
        const int width = b.want.x1 - b.want.x0;
        if (b.next_row >= 0 && b.next_row >= b.want.y1) return true;
        const size_t share = std::clamp(pixels - std::min(pixels, made), kMinBandPixels, kMaxBandPixels);
        const int rows = std::max(kMinBandRows, int(share / size_t(std::max(1, width))));
        RasterPart band = b.want;
        if (b.next_row >= 0) band.y0 = b.next_row;
        band.y1 = std::min(band.y0 + rows, b.want.y1);
        if (!b.svg) {
            auto svg = std::make_shared<SvgSource>();
            if (read_svg(b.picture.file, *svg)) b.svg = std::move(svg);
        }
        SDL_Surface* s = b.svg ? window_raster(*b.svg, b.raster_w, b.raster_h, band) : nullptr;
        if (s && b.next_row < 0) {
            // The first band tells the part's columns and the raster's height, as rasterise_part keeps them.
            b.want.x0 = band.x0, b.want.x1 = band.x1, b.want.y0 = band.y0, b.want.whole_w = band.whole_w, b.want.whole_h = band.whole_h;
            b.want.y1 = std::min(b.want.y1, band.whole_h);
            const int w = b.want.x1 - b.want.x0, h = b.want.y1 - b.want.y0;
            b.packed = !b.unpacked && software && b.partial && size_t(w) * size_t(h) * 4 >= kPackedBytes && all_opaque(s);
            make_room(size_t(w) * size_t(h) * (b.packed ? 3 : 4));
            if (b.packed) {
                int pitch_texels = 0;
                b.texture = packed_texture(renderer_, w, h, TexelFormat::Rgb, b.pixels, pitch_texels);
                b.pitch = pitch_texels * 3;
            } else {
                // The software renderer's must be ARGB8888 (our rasteriser reads it); any other takes
                // the raster's own layout as it is.
                b.texture = SDL_CreateTexture(renderer_, software ? Uint32(SDL_PIXELFORMAT_ARGB8888) : s->format->format,
                                              software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, w, h);
            }
            if (b.texture) {
                SDL_SetTextureBlendMode(b.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(b.texture, SDL_ScaleModeLinear);
                b.bytes = tapland::texture_bytes(b.texture);
                bytes_ += b.bytes;
            }
            b.next_row = b.want.y0;
        }
        bool ok = s && b.texture && s->w == width && band.y0 == b.next_row && b.next_row + s->h <= b.want.y1;
        if (ok && b.packed && (s->format->BytesPerPixel != 4 || !all_opaque(s))) {
            // Not opaque after all: made again at four bytes a pixel.
            SDL_FreeSurface(s);
            destroy_texture(b.texture);
            bytes_ -= b.bytes;
            b.texture = nullptr, b.pixels = nullptr, b.bytes = 0, b.packed = false, b.unpacked = true, b.next_row = -1;
            b.want = RasterPart{.x0 = b.want.x0, .y0 = b.want.y0, .x1 = b.want.x1, .y1 = b.want.y1};
            continue;
        }
        if (ok) {
            const int row = b.next_row - b.want.y0;
            SDL_LockSurface(s);
            if (b.packed) {
                // B, G, R of each opaque pixel, whatever the raster's byte order.
                const SDL_PixelFormat* f = s->format;
                for (int y = 0; y < s->h; ++y) {
                    const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + size_t(y) * size_t(s->pitch));
                    uint8_t* out = b.pixels + size_t(row + y) * size_t(b.pitch);
                    for (int x = 0; x < s->w; ++x) {
                        const Uint32 px = from[x];
                        out[3 * x] = uint8_t(px >> f->Bshift), out[3 * x + 1] = uint8_t(px >> f->Gshift), out[3 * x + 2] = uint8_t(px >> f->Rshift);
                    }
                }
            } else {
                b.opaque = b.opaque && all_opaque(s);
                const SDL_Rect rect{0, row, s->w, s->h};
                if (software) {
                    void* to = nullptr;
                    int pitch = 0;
                    ok = SDL_LockTexture(b.texture, &rect, &to, &pitch) == 0 &&
                         SDL_ConvertPixels(s->w, s->h, s->format->format, s->pixels, s->pitch, SDL_PIXELFORMAT_ARGB8888, to, pitch) == 0;
                    SDL_UnlockTexture(b.texture);
                } else {
                    ok = SDL_UpdateTexture(b.texture, &rect, s->pixels, s->pitch) == 0;
                }
            }
            SDL_UnlockSurface(s);
            b.next_row += s->h;
            made += size_t(s->w) * size_t(s->h);
            made_px_ += size_t(s->w) * size_t(s->h);
        }
        if (s) SDL_FreeSurface(s);
        return_free_pages();
        if (!ok) {
            destroy_texture(b.texture);
            bytes_ -= b.bytes;
            b.texture = nullptr, b.bytes = 0;
            return false;
        }
        if (b.next_row >= b.want.y1) return true;
        if (made >= pixels) return false;
    }
}

PictureCache::Entry* PictureCache::finish(Build& b, bool done) {
    if (b.quick)
        if (auto it = entries_.find(b.stand_in); it != entries_.end()) erase(it);
    if (!done || !b.texture) {
        if (b.texture) {
            destroy_texture(b.texture);
            bytes_ -= b.bytes;
        }
        b.texture = nullptr;
        // A picture that cannot be made in bands is made whole, at once, from now on.
        if (done) unbanded_.insert(b.picture.file);
        return nullptr;
    }
    ++raster_count_;
    bytes_ -= b.bytes;  // counted again as the entry's
    const RasterPart& r = b.want;
    Entry e{.texture = b.texture, .file = b.picture.file, .width_px = b.raster_w, .height_px = b.raster_h, .bytes = b.bytes,
            .opaque = b.packed || b.opaque, .vector = true, .partial = b.partial, .part = r};
    b.texture = nullptr;
    if (!b.partial) {
        e.width_px = r.x1 - r.x0, e.height_px = r.y1 - r.y0;
        return enter(b.key, std::move(e));
    }
    return enter(b.key + "#" + std::to_string(r.x0) + "," + std::to_string(r.y0) + "," + std::to_string(r.x1) + "," +
                     std::to_string(r.y1),
                 std::move(e));
}

void PictureCache::drop_build(const std::string& file) {
    auto it = builds_.find(file);
    if (it == builds_.end()) return;
    finish(it->second, false);
    builds_.erase(it);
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
        if (!entry) entry = building(p, raster_w, raster_h);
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
        if (!entry) entry = make(key, p, raster_w, raster_h, nullptr);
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
    // Rasters being made for pictures this frame did not draw are given up (their screen has
    // gone); the others go on within what is left of the frame's pixels, a band at least.
    for (auto it = builds_.begin(); it != builds_.end();) {
        auto next = std::next(it);
        if (it->second.asked_frame != frame_) drop_build(it->first);
        it = next;
    }
    finished_ = false;
    bool first = true;
    for (auto it = builds_.begin(); it != builds_.end() && (made_px_ < frame_pixels_ || first); first = false) {
        Build& b = it->second;
        const bool whole = build_step(b, made_px_ < frame_pixels_ ? frame_pixels_ - made_px_ : 0);
        if (!whole && b.texture) {
            ++it;
            continue;
        }
        finish(b, true);
        finished_ = true;  // the next frame must be drawn, to show it
        it = builds_.erase(it);
    }
    last_frame_px_ = made_px_;
    made_px_ = 0;
    settle_.end_frame(frame_);
    keep_within_budget(entries_, bytes_, budget_bytes_, frame_, [this](auto it) { erase(it); });
    ++frame_;
}

bool PictureCache::release_idle(double now_s) {
    return release_idle_entries(entries_, frame_, now_s, kIdle_s, [](const Entry& e) { return e.vector; }, [this](auto it) { erase(it); });
}

double PictureCache::next_release_s() const { return next_idle_release_s(entries_, frame_, kIdle_s, [](const Entry& e) { return e.vector; }); }

}  // namespace tapland
