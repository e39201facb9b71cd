// Textures made from the surfaces the picture and text caches hand over: under the software
// renderer every kind of surface must come out as the same straight ARGB pixels.
#include "platform/sdl/texture_pixels.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstring>
#include <memory>
#include <string>

namespace tapland {
namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Four pixels, as ARGB: opaque red, half-transparent green, opaque blue, clear.
constexpr Uint32 kWanted[4] = {0xffff0000, 0x8000ff00, 0xff0000ff, 0x00000000};

struct SurfaceKind {
    std::string what;
    SurfacePtr (*make)();
    std::array<Uint32, 4> wanted;  // ARGB
};

SurfacePtr with_format(Uint32 format) {
    SurfacePtr argb(SDL_CreateRGBSurfaceWithFormat(0, 4, 1, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    std::memcpy(argb->pixels, kWanted, sizeof kWanted);
    if (format == SDL_PIXELFORMAT_ARGB8888) return argb;
    return SurfacePtr(SDL_ConvertSurfaceFormat(argb.get(), format, 0), SDL_FreeSurface);
}

// A paletted picture whose transparency is a colour key (as some PNGs load): the keyed pixel
// turns clear, the others stay opaque.
SurfacePtr keyed_palette() {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 4, 1, 8, SDL_PIXELFORMAT_INDEX8), SDL_FreeSurface);
    const SDL_Color colours[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {9, 9, 9, 255}};
    SDL_SetPaletteColors(s->format->palette, colours, 0, 4);
    auto* p = static_cast<Uint8*>(s->pixels);
    p[0] = 0, p[1] = 1, p[2] = 2, p[3] = 3;
    SDL_SetColorKey(s.get(), SDL_TRUE, 3);
    return s;
}

class SoftwareTextures : public testing::TestWithParam<SurfaceKind> {};

TEST_P(SoftwareTextures, HoldTheSurfacesColoursAsStraightArgb) {
    SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target.get());
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    SurfacePtr source = GetParam().make();
    ASSERT_NE(source, nullptr) << SDL_GetError();
    SDL_Texture* texture = texture_from_surface(renderer, source.get());
    ASSERT_NE(texture, nullptr) << SDL_GetError();
    {
        TexelLock lock(texture);
        ASSERT_TRUE(lock.ok());
        ASSERT_EQ(lock.view().width, 4);
        for (int x = 0; x < 4; ++x) {
            const Uint32 wanted = GetParam().wanted[size_t(x)];
            // A clear pixel's colour is nobody's business; its alpha is.
            const Uint32 mask = (wanted >> 24) == 0 ? 0xff000000 : 0xffffffff;
            EXPECT_EQ(lock.view().pixels[x] & mask, wanted & mask) << GetParam().what << ", pixel " << x;
        }
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
}

INSTANTIATE_TEST_SUITE_P(
    EveryKindOfSurface, SoftwareTextures,
    testing::Values(
        SurfaceKind{"ARGB8888", [] { return with_format(SDL_PIXELFORMAT_ARGB8888); },
                    {kWanted[0], kWanted[1], kWanted[2], kWanted[3]}},
        SurfaceKind{"RGBA32 (an SVG's raster)", [] { return with_format(SDL_PIXELFORMAT_RGBA32); },
                    {kWanted[0], kWanted[1], kWanted[2], kWanted[3]}},
        SurfaceKind{"RGB24 (an opaque PNG)", [] { return with_format(SDL_PIXELFORMAT_RGB24); },
                    {0xffff0000, 0xff00ff00, 0xff0000ff, 0xff000000}},
        SurfaceKind{"paletted with a colour key", keyed_palette, {0xffff0000, 0xff00ff00, 0xff0000ff, 0x00000000}}),
    [](const testing::TestParamInfo<SurfaceKind>& info) {
        std::string name;
        for (char c : info.param.what)
            if (std::isalnum(static_cast<unsigned char>(c))) name += c;
        return name;
    });

}  // namespace
}  // namespace tapland
