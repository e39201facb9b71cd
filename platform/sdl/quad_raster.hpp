#pragma once
// Textured quads rasterised straight into 32-bit pixels, for SDL's software renderer. SDL draws
// a quad that is not upright as two triangles, each rasterised into a temporary surface and
// then blended, many times slower than a blit and sampled at the nearest texel; this draws the
// quad in one pass, row by row: the span of each row from the quad's edges, the texture stepped
// along it in fixed point, sampled bilinearly, blended as SDL blends (straight alpha, colour and
// alpha modulation) or copied where the picture is opaque.
//
// Coverage follows one rule everywhere: a pixel is drawn when its centre lies inside the quad,
// an edge owning the centres to its right (and a horizontal edge those below it). Two quads
// that share an edge therefore share no pixel and leave no gap along it.

#include <array>
#include <cstdint>

#include "platform/sdl/screen_clip.hpp"

namespace tapland {

// How a texture's texels are kept: 32-bit ARGB8888; three bytes B, G, R of an opaque picture
// (a background, a quarter smaller); or one byte of coverage of white (a label, rendered white
// and tinted when drawn: a quarter of the size).
enum class TexelFormat : uint8_t { Argb, Rgb, Coverage };

// 32-bit pixels laid out as SDL's ARGB8888 (and RGB888, whose top byte is unused), rows
// `pitch_px` pixels apart. Not owned. A texture read by raster_quad may instead be packed:
// `bytes` in `format`, rows `pitch_px` texels apart (an Rgb row is followed by at least one
// more byte, so that a texel can be read as a word).
struct PixelView {
    uint32_t* pixels = nullptr;
    int width = 0, height = 0, pitch_px = 0;
    const uint8_t* bytes = nullptr;
    TexelFormat format = TexelFormat::Argb;
    bool has_texels() const { return format == TexelFormat::Argb ? pixels != nullptr : bytes != nullptr; }
    // The texel at column x, row y as an ARGB8888 word, however it is kept.
    uint32_t argb_at(int x, int y) const {
        const int64_t i = int64_t(y) * pitch_px + x;
        switch (format) {
            case TexelFormat::Rgb: return 0xff000000u | uint32_t(bytes[3 * i + 2]) << 16 | uint32_t(bytes[3 * i + 1]) << 8 | bytes[3 * i];
            case TexelFormat::Coverage: return uint32_t(bytes[i]) << 24 | 0x00ffffffu;
            default: return pixels[i];
        }
    }
};

// Pixel columns [x0, x1) and rows [y0, y1).
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// What a quad is painted with: a picture (any TexelFormat, read only) or, without one, plain white,
// modulated per channel as SDL_SetTextureColorMod and SDL_SetTextureAlphaMod do.
struct QuadPaint {
    const PixelView* texture = nullptr;
    uint8_t mod_r = 255, mod_g = 255, mod_b = 255, mod_a = 255;
    // False: the picture is copied, alpha and all, as SDL_BLENDMODE_NONE copies (only for an
    // opaque picture at full alpha, where copying and blending give the same pixels).
    bool blend = true;
};

// Draws the parallelogram with corners `corners` (in order around it, screen pixels) into
// `target`, inside `clip` and the target's bounds. The texture is mapped affinely from the
// (u, v) of corners 0, 1 and 3 (0..1 over the texture), sampled within the texels those
// coordinates span, so a crop never shows its neighbours in the file. Nothing is drawn for a
// corner that is not finite or a quad with no area; a corner any distance off the target costs
// no more than the rows and columns that lie on it.
void raster_quad(const PixelView& target, PixelRect clip, const std::array<ScreenVertex, 4>& corners,
                 const QuadPaint& paint);

// The same by the general way alone, every pixel sampled from its own texel coordinate: what the
// short cuts (a picture at its own size, an upright picture scaled) must match pixel for pixel.
void raster_quad_general(const PixelView& target, PixelRect clip, const std::array<ScreenVertex, 4>& corners,
                         const QuadPaint& paint);

}  // namespace tapland
