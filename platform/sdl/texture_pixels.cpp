#include "platform/sdl/texture_pixels.hpp"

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

TexelLock::TexelLock(SDL_Texture* texture) {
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
