#pragma once
// Textures of pictures for one SDL_Renderer. A picture is decoded the first time it is drawn.
// SVGs are rasterised at the pixel size they are drawn (stretched once when drawn out of their
// aspect), so that drawing one is an unscaled copy; an opaque raster is marked so that it can be
// copied without blending.
// While a picture's drawn size keeps changing (a scale tween), the nearest raster within a step
// of about 19 % is drawn scaled instead; once the size holds for a few drawn frames it is
// rasterised again at that size. A big picture mostly off screen (a background drawn larger than
// the screen, so that wider screens show more) is rasterised only as far as it shows, with a
// margin, while it stays put; one that moves gets its whole raster, as any other picture.
// A frame makes at most a screen's worth of raster pixels (kFramePixels): when a new screen
// asks for more, the pictures beyond it are drawn for a few frames from a quick raster at a
// half or a quarter of their size, and their own rasters are made over the frames that follow,
// a band at a time, so that a screen change never holds one frame up with all of its pictures.
// Crops of one file share its textures. The textures stay within a memory budget, made room
// for before a new one is made: the least recently drawn go first (never one drawn in the
// current frame). SVG rasters off screen for a few seconds of game time are freed.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <SDL.h>

#include "platform/core/assets.hpp"
#include "platform/sdl/idle_release.hpp"
#include "platform/sdl/size_settle.hpp"

namespace tapland {

// A part of an SVG's raster: the pixels [x0, x1) x [y0, y1) of the whole raster, which is
// whole_w x whole_h (what rasterise makes for the size asked, which may be a pixel less).
struct RasterPart {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int whole_w = 0, whole_h = 0;
};

class Log;
struct SvgSource;  // an SVG file's text, read once for all the bands of its raster

class PictureCache {
public:
    // About one screen's pictures and the last one's biggest at 1280 x 720, where a screen's
    // pictures come to 5 to 6 MiB: going from one screen to the next lets the last one's go as
    // the new ones are made, rather than holding both.
    static constexpr size_t kDefaultBudgetBytes = size_t(8) << 20;
    // An SVG raster off screen this long is freed (it is made again when next drawn).
    static constexpr double kIdle_s = 3.0;
    // The raster pixels a drawn frame makes at most, most of a 1280 x 720 screen's (a frame
    // that makes them takes some 20 ms here; a tablet's screen change asked for three times
    // that). A picture this small or smaller is always made at once.
    static constexpr size_t kFramePixels = 750000;
    static constexpr size_t kSmallPixels = 128 * 128;

    PictureCache(SDL_Renderer* renderer, Log& log, size_t budget_bytes = kDefaultBudgetBytes,
                 size_t frame_pixels = kFramePixels)
        : renderer_(renderer), log_(log), budget_bytes_(budget_bytes), frame_pixels_(frame_pixels) {}
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // A part of a picture, as fractions of its width and height from its top left corner.
    struct Part {
        float x0 = 0, y0 = 0, x1 = 1, y1 = 1;
    };
    // A texture and the picture's (crop's) sub-rectangle in it, in 0..1 texture coordinates.
    struct View {
        SDL_Texture* texture = nullptr;
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
        bool opaque = false;  // every pixel of the texture is fully opaque
        Part part;            // what of the picture the texture holds: all of it, or what shows
    };
    // The texture for `picture` drawn at `drawn_w` x `drawn_h` screen pixels (its unprojected
    // size). `shown`, when given, is the part of an uncropped picture on the target: the view may
    // then hold only that part (`View::part`). False, after one warning per file, when the file
    // cannot be decoded.
    bool get(const PictureData& picture, float drawn_w, float drawn_h, View& out, const Part* shown = nullptr);
    // Starts a drawn frame at game time `now_s` (0 when time does not matter).
    void begin_frame(double now_s) { now_s_ = now_s; }
    // Ends a drawn frame: goes on with the rasters still to be made (within what is left of the
    // frame's pixels), forgets sizes and rasters to be made that were not asked for again, and
    // keeps the textures within the budget.
    void end_frame();
    // Frees the SVG rasters off screen for kIdle_s by game time `now_s`, drawn frame or not;
    // true when it freed any.
    bool release_idle(double now_s);
    // The game time at which release_idle will next have something to free; infinity when
    // every raster held is on screen.
    double next_release_s() const;
    // True while some picture is drawn from a raster of another size, waiting for its size to
    // hold: the frames that follow must be drawn for it to settle.
    // So too while a picture is drawn from its quick raster, its own still to be made.
    bool settling() const { return settle_.settling() || !builds_.empty() || finished_; }
    // Number of rasterisations so far (a raster made over several frames counts once), and the
    // bytes of the textures held (benchmarks and tests).
    int raster_count() const { return raster_count_; }
    // Raster pixels made in the last drawn frame, and the pictures whose rasters are being made
    // over the frames to come (tests).
    size_t pixels_made_last_frame() const { return last_frame_px_; }
    size_t rasters_to_come() const { return builds_.size(); }
    size_t texture_bytes() const { return bytes_; }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::string file;
        int width_px = 0, height_px = 0;  // the raster's size
        size_t bytes = 0;
        bool opaque = false;
        LastDrawn drawn;  // also what the budget drops first: the least recently drawn
        bool vector = false;
        // A raster of part of the picture (width_px x height_px is the size asked for).
        bool partial = false;
        RasterPart part;
    };
    // A raster made band by band, over frames when it is deferred: `want` of the picture's
    // raster at raster_w x raster_h (all of it, or the part of a background that shows).
    struct Build {
        PictureData picture;
        std::string key;  // the finished raster's key
        int raster_w = 0, raster_h = 0;
        bool partial = false;
        RasterPart want;
        std::string stand_in;      // the key of the raster drawn meanwhile
        bool quick = false;        // that stand-in was made for it, and goes when it is done
        uint64_t asked_frame = 0;  // the last drawn frame that asked for it
        // Made so far: the texture, written band by band (three bytes a texel when packed).
        SDL_Texture* texture = nullptr;
        uint8_t* pixels = nullptr;  // a packed texture's texels
        int pitch = 0;              // of `pixels`, in bytes
        bool packed = false, opaque = true;
        bool unpacked = false;  // a band was not opaque: made at four bytes a pixel after all
        std::shared_ptr<const SvgSource> svg;  // read for the first band
        int next_row = -1;  // of the part; -1 before the first band
        size_t bytes = 0;   // of `texture`, counted in bytes_
    };
    SDL_Texture* load(const PictureData& picture, int raster_w, int raster_h, bool& opaque);
    // A texture of `surface`, which it frees; `opaque` says whether every pixel is.
    SDL_Texture* texture_of(SDL_Surface* surface, bool& opaque);
    // Makes bands of `b` until about `pixels` are made (at least one band), counted in the
    // frame's; true once its texture is whole. False with b.texture null when it cannot be made.
    bool build_step(Build& b, size_t pixels);
    // Ends a build: its raster joins the others (`done`), or it is given up; its quick stand-in goes.
    Entry* finish(Build& b, bool done);
    void drop_build(const std::string& file);
    // A raster of `p` at raster_w x raster_h (`part` of it for a background), made now when the
    // frame's pixels allow it, else begun as a build with a stand-in drawn meanwhile (returned).
    Entry* make(const std::string& key, const PictureData& p, int raster_w, int raster_h, const RasterPart* part);
    // A build under way for `p`: its stand-in when it is for the size asked, else null (it is
    // given up: the size changed).
    Entry* building(const PictureData& p, int raster_w, int raster_h);
    // A quick stand-in for `b`, at 1 / `divisor` of its size.
    Entry* add_quick(Build& b, int divisor);
    void make_room(size_t incoming, bool spare_last_frame = false);
    // `resized`: another size of the picture is on screen (see make_room).
    Entry* add(const std::string& key, const PictureData& picture, int raster_w, int raster_h, bool resized = false);
    Entry* enter(const std::string& key, Entry e);
    Entry* nearest_raster(const std::string& file, int width_px, int height_px, float& off_by, std::string* key = nullptr);
    Entry* shown_part(const PictureData& picture, int raster_w, int raster_h, const Part& shown);
    void erase(std::unordered_map<std::string, Entry>::iterator it);

    SDL_Renderer* renderer_;
    Log& log_;
    size_t budget_bytes_;
    size_t frame_pixels_;
    size_t made_px_ = 0;        // raster pixels made in this frame
    size_t last_frame_px_ = 0;  // and in the last
    std::unordered_map<std::string, Entry> entries_;
    std::map<std::string, Build> builds_;  // by file: rasters being made, in a fixed order
    bool finished_ = false;                // one was finished in the last frame
    std::unordered_map<std::string, std::vector<std::string>> rasters_;  // SVG file -> keys held
    std::unordered_map<std::string, std::vector<std::string>> parts_;    // "file@WxH" -> partial keys
    SizeSettle settle_;  // sizes ("file@WxH") drawn from a nearby raster for now
    std::unordered_set<std::string> failed_;
    std::unordered_set<std::string> unbanded_;  // SVGs whose size rasterise_part cannot read
    uint64_t frame_ = 0;
    double now_s_ = 0;
    int raster_count_ = 0;
    size_t bytes_ = 0;
};

// The raster side that draws a picture `wanted_px` across: that many pixels, rounded, within
// 8 .. 4096.
int svg_raster_side(float wanted_px);

// An SVG file rasterised at exactly w x h pixels (covering it, stretched once when out of its
// aspect; a picture opaque all over but for the edge its size was rounded at is made opaque
// there too); null when it cannot be read.
SDL_Surface* rasterise(const std::string& file, int w, int h);
// The part `part` of that raster at w x h, made on its own: `part` is kept within the whole
// raster, whose size it is given. A picture drawn out of its aspect is stretched to w x h as it
// is drawn. Null when it cannot be made (the file unreadable, its size not in pixels, the part
// empty).
SDL_Surface* rasterise_part(const std::string& file, int w, int h, RasterPart& part);

}  // namespace tapland
