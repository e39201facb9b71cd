// A big part of a picture is made for the software renderer band by band, straight into its
// texture: the texture holds the pixels of the part made at once, and says as well whether
// it is opaque (then it keeps no alpha).
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/core/runtime.hpp"
#include "platform/sdl/picture_cache.hpp"
#include "platform/sdl/texture_pixels.hpp"

namespace tapland {
namespace {

namespace fs = std::filesystem;

TEST(PictureBands, ABigPartMadeInBandsHasThePixelsOfOneMadeAtOnce) {
    const fs::path dir = fs::temp_directory_path() / ("tapland_bands_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Stripes, hills and rings whose edges cross the bands' edges; the second picture has a hole.
    std::ofstream(dir / "bg.svg") << R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">)svg"
                                     R"svg(<rect width="100" height="100" fill="#6cf"/><rect y="33.3" width="100" height="7.7" fill="#c63"/>)svg"
                                     R"svg(<path d="M0 80 Q25 60 50 75 T100 70 V100 H0 Z" fill="#3a3" stroke="#152" stroke-width="0.8"/>)svg"
                                     R"svg(<circle cx="50" cy="50" r="23" fill="#fd3" stroke="#222" stroke-width="1.5"/></svg>)svg";
    std::ofstream(dir / "holed.svg") << R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">)svg"
                                        R"svg(<path d="M0 0 H100 V100 H0 Z M40 40 H60 V60 H40 Z" fill="#6cf" fill-rule="evenodd"/></svg>)svg";
    ComponentRegistry registry;
    RuntimeOptions ro;
    ro.content_dir = dir.string();
    Runtime rt(registry, std::move(ro));
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    ASSERT_TRUE(renderer) << SDL_GetError();
    {
        for (auto [name, opaque] : {std::pair{"bg.svg", true}, std::pair{"holed.svg", false}}) {
            SCOPED_TRACE(name);
            // Made in the frame that asks for it, however many pixels it is.
            PictureCache cache(renderer, rt.log(), PictureCache::kDefaultBudgetBytes, SIZE_MAX);
            const PictureData* pic = rt.assets().picture(name).data();
            ASSERT_TRUE(pic);
            PictureCache::View v;
            const PictureCache::Part shown{0.2f, 0.05f, 0.8f, 0.72f};  // some 1000 rows of 1500: many bands
            ASSERT_TRUE(cache.get(*pic, 1500, 1500, v, &shown));
            cache.end_frame();
            RasterPart part{.x0 = int(v.part.x0 * 1500 + 0.5f), .y0 = int(v.part.y0 * 1500 + 0.5f),
                            .x1 = int(v.part.x1 * 1500 + 0.5f), .y1 = int(v.part.y1 * 1500 + 0.5f)};
            ASSERT_GT(part.y1 - part.y0, 900) << "not a part";
            SDL_Surface* once = rasterise_part((dir / name).string(), 1500, 1500, part);
            ASSERT_TRUE(once);
            SDL_Surface* argb = SDL_ConvertSurfaceFormat(once, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(once);
            ASSERT_TRUE(argb);
            const TexelLock texels(v.texture);
            ASSERT_TRUE(texels.ok());
            const PixelView& t = texels.view();
            ASSERT_EQ(t.width, argb->w);
            ASSERT_EQ(t.height, argb->h);
            long long total = 0;
            int worst = 0;
            for (int y = 0; y < t.height; ++y)
                for (int x = 0; x < t.width; ++x) {
                    const uint32_t a = t.argb_at(x, y);
                    const uint32_t b = static_cast<const uint32_t*>(argb->pixels)[y * (argb->pitch / 4) + x];
                    for (int s = 0; s < 32; s += 8) {
                        const int d = std::abs(int((a >> s) & 0xff) - int((b >> s) & 0xff));
                        total += d;
                        worst = std::max(worst, d);
                    }
                }
            SDL_FreeSurface(argb);
            // The same pixels but for rounding where a band's edge crosses a smoothed edge.
            EXPECT_LE(worst, 12);
            EXPECT_LT(double(total) / (double(t.width) * t.height * 4), 0.01);
            EXPECT_EQ(v.opaque, opaque);
            // An opaque part keeps three bytes a pixel; one with a hole its alpha too.
            EXPECT_EQ(t.format, opaque ? TexelFormat::Rgb : TexelFormat::Argb);
            EXPECT_EQ(cache.texture_bytes(), size_t(t.width) * size_t(t.height) * (opaque ? 3 : 4));
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace tapland
