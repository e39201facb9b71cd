// Textures made from the surfaces the picture and text caches hand over: under the software
// renderer every kind of surface must come out as the same straight ARGB pixels.
#include "platform/sdl/texture_pixels.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <tuple>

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

// A label (rendered white, its coverage as alpha) is kept as its coverage alone under the
// software renderer: a byte a pixel, read back as the same white pixels and freed with its
// stand-in. One with a pixel of another colour is kept whole, as SDL_ttf made it.
TEST(LabelTextures, AWhiteLabelKeepsItsCoverageAloneAndAnyOtherItsColours) {
    SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target.get());
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    const std::array<Uint32, 4> white = {0xffffffff, 0x80ffffff, 0x01ffffff, 0x00ffffff};
    const std::array<Uint32, 4> tinted = {0xffffffff, 0x80ffffff, 0xfffffffe, 0x00ffffff};
    for (const auto& [name, pixels, packed] : {std::tuple{"white", white, true}, std::tuple{"one pixel not white", tinted, false}}) {
        SCOPED_TRACE(name);
        SurfacePtr label(SDL_CreateRGBSurfaceWithFormat(0, 4, 1, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
        std::memcpy(label->pixels, pixels.data(), sizeof(Uint32) * pixels.size());
        SDL_Texture* texture = label_texture(renderer, label.get());
        ASSERT_NE(texture, nullptr) << SDL_GetError();
        EXPECT_EQ(is_packed(texture), packed);
        EXPECT_EQ(texture_bytes(texture), packed ? 4u : 16u);
        int w = 0, h = 0;
        texture_size(texture, w, h);
        EXPECT_EQ(w, 4);
        EXPECT_EQ(h, 1);
        {
            TexelLock lock(texture);
            ASSERT_TRUE(lock.ok());
            EXPECT_EQ(lock.view().format, packed ? TexelFormat::Coverage : TexelFormat::Argb);
            for (int x = 0; x < 4; ++x) EXPECT_EQ(lock.view().argb_at(x, 0), pixels[size_t(x)]) << "pixel " << x;
        }
        destroy_texture(texture);
        EXPECT_FALSE(is_packed(texture)) << "a freed texture's address, used again, is not packed";
    }
    SDL_DestroyRenderer(renderer);
}

}  // namespace
}  // namespace tapland
