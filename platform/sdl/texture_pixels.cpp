#include "platform/sdl/texture_pixels.hpp"

#include <unordered_map>
#include <vector>

namespace tapland {

bool is_software_renderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

namespace {
// The software renderer's streaming texture: the surface's pixels written through a lock,
// converted to ARGB8888 on the way. Most surfaces (an SVG's raster, a PNG with alpha) convert
// straight into the texture: a full-screen picture is held twice while it loads, not three
// times. One with a colour key or a palette goes through a converted copy, which turns the key
// into transparency and looks the colours up.
SDL_Texture* streaming_texture(SDL_Renderer* renderer, SDL_Surface* surface) {
    const bool direct = !SDL_ISPIXELFORMAT_INDEXED(surface->format->format) && !SDL_HasColorKey(surface);
    SDL_Surface* argb = direct || surface->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, argb->w, argb->h);
    void* pixels = nullptr;
    int pitch = 0;
    bool written = false;
    if (t && SDL_LockTexture(t, nullptr, &pixels, &pitch) == 0) {
        SDL_LockSurface(argb);
        written = SDL_ConvertPixels(argb->w, argb->h, argb->format->format, argb->pixels, argb->pitch,
                                    SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
        SDL_UnlockSurface(argb);
        SDL_UnlockTexture(t);
    }
    if (t && !written) {
        SDL_DestroyTexture(t);
        t = nullptr;
    }
    if (argb != surface) SDL_FreeSurface(argb);
    return t;
}
}  // namespace

SDL_Texture* texture_from_surface(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Texture* t = is_software_renderer(renderer) ? streaming_texture(renderer, surface)
                                                    : SDL_CreateTextureFromSurface(renderer, surface);
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    return t;
}

namespace {
// What a packed texture keeps, by its stand-in (the drawer keeps a serial in a texture's user
// data).
struct Packed {
    int w = 0, h = 0, pitch = 0;  // pitch in texels
    TexelFormat format = TexelFormat::Rgb;
    std::vector<uint8_t> bytes;
};
constexpr size_t bytes_per_texel(TexelFormat f) { return f == TexelFormat::Argb ? 4 : f == TexelFormat::Rgb ? 3 : 1; }
std::unordered_map<SDL_Texture*, Packed>& packed_textures() {
    static std::unordered_map<SDL_Texture*, Packed> held;
    return held;
}
Packed* packed_of(SDL_Texture* t) {
    auto& held = packed_textures();
    if (!t || held.empty()) return nullptr;
    auto it = held.find(t);
    return it == held.end() ? nullptr : &it->second;
}
}  // namespace

SDL_Texture* packed_texture(SDL_Renderer* renderer, int w, int h, TexelFormat format, uint8_t*& bytes, int& pitch_texels) {
    if (format == TexelFormat::Argb || w <= 0 || h <= 0 || !is_software_renderer(renderer)) {
        SDL_SetError("no packed texture of %dx%d here", w, h);
        return nullptr;
    }
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 1, 1);
    if (!t) return nullptr;
    Packed* p = &(packed_textures()[t] = Packed{w, h, w, format, {}});
    // A byte past the last texel, so that the last one too can be read as a word.
    p->bytes.resize(size_t(w) * size_t(h) * bytes_per_texel(format) + 1);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    bytes = p->bytes.data();
    pitch_texels = p->pitch;
    return t;
}

SDL_Texture* label_texture(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (!is_software_renderer(renderer) || surface->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(surface))
        return texture_from_surface(renderer, surface);
    auto row = [&](int y) { return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + size_t(y) * size_t(surface->pitch)); };
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x)
            if ((row(y)[x] & 0x00ffffffu) != 0x00ffffffu) return texture_from_surface(renderer, surface);
    uint8_t* bytes = nullptr;
    int pitch = 0;
    SDL_Texture* t = packed_texture(renderer, surface->w, surface->h, TexelFormat::Coverage, bytes, pitch);
    if (!t) return texture_from_surface(renderer, surface);
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x) bytes[size_t(y) * size_t(pitch) + size_t(x)] = uint8_t(row(y)[x] >> 24);
    return t;
}

bool is_packed(SDL_Texture* texture) { return packed_of(texture) != nullptr; }

void texture_size(SDL_Texture* texture, int& w, int& h) {
    if (const Packed* p = packed_of(texture)) {
        w = p->w, h = p->h;
        return;
    }
    w = h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
}

size_t texture_bytes(SDL_Texture* texture) {
    if (const Packed* p = packed_of(texture)) return size_t(p->w) * size_t(p->h) * bytes_per_texel(p->format);
    int w = 0, h = 0;
    texture_size(texture, w, h);
    return size_t(w) * size_t(h) * 4;
}

void destroy_texture(SDL_Texture* texture) {
    if (!texture) return;
    packed_textures().erase(texture);
    SDL_DestroyTexture(texture);
}

TexelLock::TexelLock(SDL_Texture* texture) {
    if (const Packed* p = packed_of(texture)) {
        view_ = {nullptr, p->w, p->h, p->pitch, p->bytes.data(), p->format};
        return;
    }
    Uint32 format = 0;
    int access = 0, w = 0, h = 0;
    if (!texture || SDL_QueryTexture(texture, &format, &access, &w, &h) != 0) return;
    if (format != SDL_PIXELFORMAT_ARGB8888 || access != SDL_TEXTUREACCESS_STREAMING) return;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return;
    texture_ = texture;
    if (pixels && pitch % 4 == 0) view_ = {static_cast<uint32_t*>(pixels), w, h, pitch / 4};
}

TexelLock::~TexelLock() {
    if (texture_) SDL_UnlockTexture(texture_);
}

}  // namespace tapland
