#pragma once
// Textures made from surfaces, shared by the picture and text caches. Under SDL's software
// renderer a texture is a streaming ARGB8888 one: locking it hands back its own pixels, in
// place and without a copy, which is how our quad rasteriser reads it. Any other renderer gets
// SDL's static texture (a streaming one would keep a second copy of its pixels in memory).

#include <SDL.h>

#include <cstddef>
#include <cstdint>

#include "platform/sdl/quad_raster.hpp"

namespace tapland {

// True for SDL's software renderer.
bool is_software_renderer(SDL_Renderer* renderer);

// A texture of `surface`'s pixels, ready to draw: blended, smoothly scaled. Null (with SDL's
// error set) when it cannot be made. The surface stays the caller's.
SDL_Texture* texture_from_surface(SDL_Renderer* renderer, SDL_Surface* surface);

// A texture whose texels are kept packed in `format` (not Argb) in memory of our own, for SDL's
// software renderer: only our rasteriser draws it (SDL holds a one-pixel stand-in, and must be
// given it to draw no more). Its `w` x `h` texels start at `bytes`, rows `pitch_texels` apart,
// ready to be written. Null (with SDL's error set) when it cannot be made.
SDL_Texture* packed_texture(SDL_Renderer* renderer, int w, int h, TexelFormat format, uint8_t*& bytes, int& pitch_texels);
// A label's texture (rendered white, with SDL_ttf's coverage as alpha): under SDL's software
// renderer its coverage alone, packed, where every pixel is white; else texture_from_surface's.
SDL_Texture* label_texture(SDL_Renderer* renderer, SDL_Surface* surface);
// True for a texture made by packed_texture.
bool is_packed(SDL_Texture* texture);
// A texture's size in texels and the bytes it holds them in.
void texture_size(SDL_Texture* texture, int& w, int& h);
size_t texture_bytes(SDL_Texture* texture);
// Frees a texture, packed or not.
void destroy_texture(SDL_Texture* texture);

// The pixels of a texture made by texture_from_surface (or packed_texture) for the software renderer, readable
// while the lock lives; `ok()` is false for any other texture, which only SDL can draw.
class TexelLock {
public:
    explicit TexelLock(SDL_Texture* texture);
    ~TexelLock();
    TexelLock(const TexelLock&) = delete;
    TexelLock& operator=(const TexelLock&) = delete;
    bool ok() const { return view_.has_texels(); }
    const PixelView& view() const { return view_; }

private:
    SDL_Texture* texture_ = nullptr;
    PixelView view_;
};

}  // namespace tapland
