#include "platform/sdl/text_cache.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/log.hpp"
#include "platform/sdl/texture_pixels.hpp"

namespace tapland {

namespace {
constexpr int kMinTextPx = 4;
constexpr int kMaxTextPx = 1024;
constexpr float kSizeStep = 1.06f;

// `s` (ARGB, as SDL_ttf renders) without the empty columns at its sides, cut so that a label
// placed by `align` lies where it did: from the right for a left-aligned one, from the left for
// a right-aligned one, as many from each side for a centred one. Null when nothing is cut.
SDL_Surface* without_empty_columns(SDL_Surface* s, TextAlign align) {
    if (s->format->BytesPerPixel != 4 || SDL_MUSTLOCK(s)) return nullptr;
    const Uint32 amask = s->format->Amask;
    int x0 = s->w, x1 = -1;  // the inked columns
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + size_t(y) * s->pitch);
        for (int x = 0; x < x0; ++x)
            if (row[x] & amask) { x0 = x; break; }
        for (int x = s->w - 1; x > x1; --x)
            if (row[x] & amask) { x1 = x; break; }
    }
    if (x1 < x0) return nullptr;  // blank: nothing to keep apart
    int from = 0, to = s->w;
    if (align == TextAlign::Left) to = x1 + 1;
    else if (align == TextAlign::Right) from = x0;
    else from = std::min(x0, s->w - 1 - x1), to = s->w - from;
    if (from == 0 && to == s->w) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, to - from, s->h, 32, s->format->format);
    if (!out) return nullptr;
    for (int y = 0; y < s->h; ++y)
        std::memcpy(static_cast<Uint8*>(out->pixels) + size_t(y) * out->pitch,
                    static_cast<const Uint8*>(s->pixels) + size_t(y) * s->pitch + size_t(from) * 4, size_t(to - from) * 4);
    return out;
}
}  // namespace

TextCache::~TextCache() {
    for (auto& [key, e] : entries_) destroy_texture(e.rendered.texture);
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
}

TTF_Font* TextCache::font(const std::string& name, int px) {
    const auto key = std::make_pair(name, px);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    if (missing_fonts_.count(name)) return nullptr;
    const std::string path = content_dir_ + "/" + name;
    TTF_Font* f = TTF_OpenFont(path.c_str(), px);
    if (!f) {
        missing_fonts_.insert(name);
        log_.warning("cannot open font \"" + path + "\": labels in it are not drawn");
        return nullptr;
    }
    fonts_[key] = f;
    return f;
}

const TextCache::Rendered* TextCache::get(const std::string& font_name, float pixel_size, const std::string& text,
                                          float wrap_px, TextAlign align, bool packed) {
    if (text.empty()) return nullptr;
    const int px = std::clamp(int(std::lround(pixel_size)), kMinTextPx, kMaxTextPx);
    // The wrap width in the pixels of the size it is rendered at.
    auto wrap_at = [&](int size) { return std::max(1, int(std::lround(wrap_px * float(size) / std::max(1.0f, pixel_size)))); };
    const std::string family = font_name + '\n' + std::to_string(int(align)) + (packed ? "p" : "") + '\n' + text;
    const std::string key = family + '\n' + std::to_string(px) + '\n' + std::to_string(wrap_at(px));
    auto found = entries_.find(key);
    if (found == entries_.end()) {
        // While the size changes, the nearest rendering of another size within a step serves.
        auto fam = families_.find(family);
        Entry* near = nullptr;
        if (fam != families_.end()) {
            for (const std::string& k : fam->second) {
                Entry& e = entries_.at(k);
                const int other = e.rendered.pixel_size;
                if (other == px || std::max(other, px) > kSizeStep * float(std::min(other, px))) continue;
                if (!near || std::abs(other - px) < std::abs(near->rendered.pixel_size - px)) near = &e;
            }
        }
        if (near && !settle_.held(key, frame_)) {
            near->drawn = {frame_, now_s_};
            return &near->rendered;
        }
        return render(key, family, font_name, px, text, wrap_at(px), align, packed);
    }
    found->second.drawn = {frame_, now_s_};
    return &found->second.rendered;
}

const TextCache::Rendered* TextCache::render(const std::string& key, const std::string& family, const std::string& font_name,
                                             int px, const std::string& text, int wrap, TextAlign align, bool packed) {
    TTF_Font* f = font(font_name, px);
    if (!f) return nullptr;
    TTF_SetFontWrappedAlign(f, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                               : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                           : TTF_WRAPPED_ALIGN_CENTER);
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, Uint32(wrap));
    if (!s) {
        log_.warning("cannot render the label \"" + text + "\": " + TTF_GetError());
        return nullptr;
    }
    // SDL_ttf makes a wrapped label as wide as its wrap width, however short its lines: only
    // the columns the lines can reach are kept, so that the label lies where it did.
    if (SDL_Surface* narrow = without_empty_columns(s, align)) {
        SDL_FreeSurface(s);
        s = narrow;
    }
    SDL_Texture* t = packed ? label_texture(renderer_, s) : texture_from_surface(renderer_, s);
    Rendered r{t, s->w, s->h, px};
    SDL_FreeSurface(s);
    if (!t) return nullptr;
    families_[family].push_back(key);
    const size_t bytes = tapland::texture_bytes(t);
    bytes_ += bytes;
    return &entries_.emplace(key, Entry{r, {frame_, now_s_}, family, bytes}).first->second.rendered;
}

void TextCache::erase(std::unordered_map<std::string, Entry>::iterator it) {
    destroy_texture(it->second.rendered.texture);
    auto& keys = families_[it->second.family];
    keys.erase(std::remove(keys.begin(), keys.end(), it->first), keys.end());
    if (keys.empty()) families_.erase(it->second.family);
    bytes_ -= it->second.bytes;
    entries_.erase(it);
}

bool TextCache::clear() {
    const bool any = !entries_.empty() || !fonts_.empty();
    while (!entries_.empty()) erase(entries_.begin());
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
    fonts_.clear();
    return any;
}

void TextCache::end_frame() {
    settle_.end_frame(frame_);
    keep_within_budget(entries_, bytes_, budget_bytes_, frame_, [this](auto it) { erase(it); });
    ++frame_;
}

bool TextCache::release_idle(double now_s) {
    return release_idle_entries(entries_, frame_, now_s, kIdle_s, [](const Entry&) { return true; }, [this](auto it) { erase(it); });
}

double TextCache::next_release_s() const { return next_idle_release_s(entries_, frame_, kIdle_s, [](const Entry&) { return true; }); }

}  // namespace tapland
