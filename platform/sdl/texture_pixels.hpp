#pragma once
// Textures made from surfaces, shared by the picture and text caches. Under SDL's software
// renderer a texture is a streaming ARGB8888 one: locking it hands back its own pixels, in
// place and without a copy, which is how our quad rasteriser reads it. Any other renderer gets
// SDL's static texture (a streaming one would keep a second copy of its pixels in memory).

#include <SDL.h>

#include "platform/sdl/quad_raster.hpp"

namespace tapland {

// True for SDL's software renderer.
bool is_software_renderer(SDL_Renderer* renderer);

// A texture of `surface`'s pixels, ready to draw: blended, smoothly scaled. Null (with SDL's
// error set) when it cannot be made. The surface stays the caller's.
SDL_Texture* texture_from_surface(SDL_Renderer* renderer, SDL_Surface* surface);

// The pixels of a texture made by texture_from_surface for the software renderer, readable
// while the lock lives; `ok()` is false for any other texture, which only SDL can draw.
class TexelLock {
public:
    explicit TexelLock(SDL_Texture* texture);
    ~TexelLock();
    TexelLock(const TexelLock&) = delete;
    TexelLock& operator=(const TexelLock&) = delete;
    bool ok() const { return view_.pixels != nullptr; }
    const PixelView& view() const { return view_; }

private:
    SDL_Texture* texture_ = nullptr;
    PixelView view_;
};

}  // namespace tapland
