// The SDL display: a window with an accelerated renderer (software when that fails), or,
// headless, a software renderer drawing into a surface with no video driver at all. Either way
// the frame is drawn by FrameDrawer into a target we can read back at any time, so screenshots
// taken between frames show exactly the last frame: a texture copied to the window on present
// for an accelerated renderer (whose window buffer is gone after presenting), the window's own
// surface for the software renderer (which keeps it: no second frame in memory, no copy). A
// frame in which nothing drawn changed is neither drawn nor presented: the target and the
// window keep showing the same picture.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
#include <dirent.h>
#define TAPLAND_DESKTOP_LINUX 1
#endif

#include "platform/sdl/content_parts.hpp"
#include "platform/sdl/display.hpp"
#include "platform/sdl/frame_loop.hpp"
#include "platform/sdl/idle_release.hpp"
#include "platform/sdl/picture_cache.hpp"
#include "platform/sdl/render_sdl.hpp"
#include "platform/sdl/texture_pixels.hpp"
#include "platform/core/file_io.hpp"
#include "platform/core/input.hpp"
#include "platform/core/log.hpp"
#include "platform/core/runtime.hpp"

namespace tapland {

uint32_t FrameImage::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_px || y >= height_px) return 0;
    const uint8_t* p = &rgba[(size_t(y) * size_t(width_px) + size_t(x)) * 4];
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

namespace {

bool surface_to_frame(SDL_Surface* s, FrameImage& out, std::string& error) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        error = SDL_GetError();
        return false;
    }
    out.width_px = rgba->w;
    out.height_px = rgba->h;
    out.rgba.resize(size_t(rgba->w) * size_t(rgba->h) * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&out.rgba[size_t(y) * size_t(rgba->w) * 4], static_cast<uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch),
                    size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

#if defined(TAPLAND_DESKTOP_LINUX)
// Whether the machine has any GPU device for Mesa to drive (a DRM card or render node).
bool gpu_device_present() {
    DIR* dir = opendir("/dev/dri");
    if (!dir) return false;
    bool found = false;
    while (const dirent* e = readdir(dir))
        if (e->d_name[0] != '.') found = true;
    closedir(dir);
    return found;
}
#endif

// Starts SDL's video. On X the input method it opens first parses the locale's whole compose
// table (some 13 ms of the start, before the window exists), for typed text, which the game
// never reads: it is handed an empty one. The variable is put back at once, so that a browser
// opened for a grown-up keeps its compose keys; one set by the user is left as it is.
bool init_video() {
#if defined(TAPLAND_DESKTOP_LINUX)
    const bool own = !std::getenv("XCOMPOSEFILE") && setenv("XCOMPOSEFILE", "/dev/null", 0) == 0;
    const bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (own) unsetenv("XCOMPOSEFILE");
    return ok;
#else
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
#endif
}

class SdlDisplay final : public Display {
public:
    SdlDisplay(Runtime& rt, const DisplayOptions& o) : runtime_(rt), options_(o) {}
    ~SdlDisplay() override;
    bool open(std::string& error);

    bool poll_events() override;
    void present() override;
    bool show_first_picture(const std::string& picture_file, std::string& error) override;
    bool screenshot(const std::string& png_path, std::string& error) override;
    bool read_frame(FrameImage& out, std::string& error) override;
    bool pace(int target_fps, double rest_s) override;
    long long frames_drawn() const override { return frames_drawn_; }

private:
    bool open_headless(std::string& error);
    bool open_window(std::string& error);
    bool create_renderer(std::string& error);
    bool make_target(std::string& error);
#ifdef __EMSCRIPTEN__
    void renew_renderer();
#endif
    void update_viewport();
    void draw_frame();
    void pointer_event(const SDL_Event& e);
    void rest(double rest_s);
    void release_freed_memory(bool textures_freed);
    void window_state(Uint8 event);

    Runtime& runtime_;
    DisplayOptions options_;
    bool ttf_ = false;
    bool video_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // headless target
    SDL_Texture* target_ = nullptr;   // windowed target, copied to the window on present
    bool direct_ = false;             // software renderer: drawn straight into the window surface
    std::unique_ptr<FrameDrawer> drawer_;
    bool vsync_ = false;
    int refresh_hz_ = 60;
    bool finger_down_ = false;
    SDL_FingerID finger_ = 0;
    Uint64 next_due_ticks_ = 0;
    Uint64 last_frame_ticks_ = 0;
    bool redraw_ = true;        // the target is new: the next frame draws whatever it holds
    bool unpresented_ = false;  // the target holds a frame the window has not shown
    // What of the target the window has not shown: all of it, or these rectangles.
    bool present_whole_ = true;
    std::vector<SDL_Rect> present_rects_;
    bool drew_ = true;          // the last frame drew something
    long long frames_drawn_ = 0;
    bool foreground_ = true;
#if defined(__GLIBC__)
    Uint64 last_release_ticks_ = 0;  // when freed heap pages last went back to the system
#endif
};

SdlDisplay::~SdlDisplay() {
    runtime_.draw = nullptr;
    drawer_.reset();  // fonts and textures go before their renderer and TTF
    if (target_) SDL_DestroyTexture(target_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    if (ttf_) TTF_Quit();
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlDisplay::open(std::string& error) {
#if defined(__GLIBC__)
    // Pictures, labels and decoded sounds are big blocks (a background is 3.5 MB): they get pages
    // of their own from the system and give them back the moment they are freed. Left to itself,
    // glibc raises this threshold to the size of the first such block freed and keeps the later
    // ones in its heap, where freeing them gives nothing back until the heap is trimmed.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    if (TTF_Init() != 0) {
        error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
        return false;
    }
    ttf_ = true;
    IMG_Init(IMG_INIT_PNG);
    if (!(options_.headless ? open_headless(error) : open_window(error))) return false;
    drawer_ = std::make_unique<FrameDrawer>(renderer_, runtime_);
    drawer_->set_software_target(surface_);  // headless: the software renderer's own surface
    // A target that keeps its pixels from frame to frame is drawn again only where they change.
    drawer_->set_partial(direct_ || options_.headless);
    update_viewport();
    runtime_.draw = [this] { draw_frame(); };
    return true;
}

bool SdlDisplay::open_headless(std::string& error) {
    const int w = std::max(1, options_.width_px), h = std::max(1, options_.height_px);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        error = std::string("cannot create the headless renderer: ") + SDL_GetError();
        return false;
    }
    return true;
}

bool SdlDisplay::open_window(std::string& error) {
    if (!init_video()) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    video_ = true;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN;
#ifdef __EMSCRIPTEN__
    // The canvas fills the page (its style says so) at the screen's own pixel density.
    flags |= SDL_WINDOW_ALLOW_HIGHDPI;
#endif
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    int w = options_.width_px, h = options_.height_px;
    if (options_.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        // Made at the desktop's size from the start: without a window manager nobody honours
        // the full-screen request, and SDL would draw a desktop-sized frame into the window of
        // the size asked for here, cropped.
        SDL_DisplayMode desktop;
        if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) x = 0, y = 0, w = desktop.w, h = desktop.h;
    }
    // The window is made once, ready for the renderer it will get: an OpenGL window for the
    // accelerated renderer (SDL would otherwise destroy and re-create it, mapped twice), a
    // plain one for the software renderer, whose window surface then comes straight from X
    // without loading any GL library to test the driver first.
    const char* wanted = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
#if defined(TAPLAND_DESKTOP_LINUX)
    // Without a GPU device, GL could only be Mesa's software rasteriser: some 85 MiB more and a
    // tenth of a second more to open the window, to draw what SDL's own software renderer draws.
    // Unless a renderer was asked for, that one is taken.
    if (!wanted && !gpu_device_present()) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        wanted = "software";
    }
#endif
    const bool software = wanted && SDL_strcasecmp(wanted, "software") == 0;
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    else if (!wanted || SDL_strncasecmp(wanted, "opengl", 6) == 0) flags |= SDL_WINDOW_OPENGL;
    window_ = SDL_CreateWindow(options_.title.c_str(), x, y, std::max(1, w), std::max(1, h), flags);
    // A video driver without GL (SDL's dummy driver, a bare framebuffer) still gets a window,
    // for the software renderer.
    if (!window_ && (flags & SDL_WINDOW_OPENGL))
        window_ = SDL_CreateWindow(options_.title.c_str(), x, y, std::max(1, w), std::max(1, h), flags & ~SDL_WINDOW_OPENGL);
    if (!window_) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
    return create_renderer(error);
}

bool SdlDisplay::create_renderer(std::string& error) {
    const Uint32 vsync = options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error = std::string("cannot create a renderer: ") + SDL_GetError();
        return false;
    }
    SDL_RendererInfo info;
    vsync_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    direct_ = is_software_renderer(renderer_);
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) refresh_hz_ = mode.refresh_rate;
    return make_target(error);
}

// The frame is drawn into a texture the size of the window, so that it can be read back
// after it was presented; the software renderer's window surface is kept as it is.
bool SdlDisplay::make_target(std::string& error) {
    if (target_) SDL_DestroyTexture(target_);
    target_ = nullptr;
    if (direct_) return true;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, std::max(1, w), std::max(1, h));
    if (!target_) {
        error = std::string("cannot create the frame texture: ") + SDL_GetError();
        return false;
    }
    return true;
}

void SdlDisplay::update_viewport() {
    int w = options_.width_px, h = options_.height_px;
    if (!options_.headless) SDL_GetRendererOutputSize(renderer_, &w, &h);
    runtime_.camera().set_viewport(std::max(1, w), std::max(1, h));
}

void SdlDisplay::draw_frame() {
    // The software renderer's window surface is made anew when the window changes size: asked
    // for each frame (SDL keeps it), so the drawer never writes into one that was let go.
    if (direct_) drawer_->set_software_target(SDL_GetWindowSurface(window_));
    if (target_) SDL_SetRenderTarget(renderer_, target_);
    drew_ = drawer_->draw(redraw_ || options_.always_redraw);
    redraw_ = false;
    if (target_) SDL_SetRenderTarget(renderer_, nullptr);
    else if (drew_) SDL_RenderFlush(renderer_);
    if (drew_) {
        ++frames_drawn_;
        const Regions& drawn = drawer_->drawn_regions();
        if (drawn.full) present_whole_ = true;
        else if (!present_whole_) present_rects_.insert(present_rects_.end(), drawn.rects.begin(), drawn.rects.end());
        if (!drawn.empty()) unpresented_ = true;
    }
}

void SdlDisplay::present() {
    if (!drew_) release_freed_memory(drawer_->take_released());
    if (!window_ || !(unpresented_ || options_.always_redraw)) return;
    const bool whole = present_whole_ || options_.always_redraw;
    unpresented_ = false;
    present_whole_ = false;
    std::vector<SDL_Rect> rects;
    rects.swap(present_rects_);
    if (target_) {
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
    }
    // The window surface shows only the rectangles drawn again (the queue is flushed by
    // draw_frame); anything else presents the whole frame.
    if (direct_ && !whole) {
        if (!rects.empty()) SDL_UpdateWindowSurfaceRects(window_, rects.data(), int(rects.size()));
        return;
    }
    SDL_RenderPresent(renderer_);
}

// Rasterised at an eighth of the window's size (reading the SVG is most of its cost)
// and stretched smoothly over it. It goes where a drawn frame goes, so a screenshot taken
// before the first frame shows what the window shows.
bool SdlDisplay::show_first_picture(const std::string& picture_file, std::string& error) {
    if (!window_) return true;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const int raster_w = std::max(1, w / 8), raster_h = std::max(1, h / 8);
    const bool svg = picture_file.size() >= 4 && SDL_strcasecmp(picture_file.c_str() + picture_file.size() - 4, ".svg") == 0;
    SDL_Surface* surface = svg ? rasterise(picture_file, raster_w, raster_h) : IMG_Load(picture_file.c_str());
    if (!surface) {
        error = "cannot read the first picture \"" + picture_file + "\": " + IMG_GetError();
        return false;
    }
    // Made opaque: a picture of another aspect than the window's leaves its edge pixels half
    // covered, which would darken the window's edge over the stretch.
    SDL_Surface* opaque = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(surface);
    SDL_Texture* picture = opaque ? SDL_CreateTextureFromSurface(renderer_, opaque) : nullptr;
    if (opaque) SDL_FreeSurface(opaque);
    if (!picture) {
        error = "cannot show the first picture \"" + picture_file + "\": " + SDL_GetError();
        return false;
    }
    SDL_SetTextureScaleMode(picture, SDL_ScaleModeLinear);
    if (target_) SDL_SetRenderTarget(renderer_, target_);
    SDL_RenderCopy(renderer_, picture, nullptr, nullptr);
    if (target_) SDL_SetRenderTarget(renderer_, nullptr);
    SDL_DestroyTexture(picture);
    unpresented_ = true;
    present_whole_ = true;
    present();
    return true;
}

bool SdlDisplay::read_frame(FrameImage& out, std::string& error) {
    if (target_) SDL_SetRenderTarget(renderer_, target_);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    out.width_px = w;
    out.height_px = h;
    out.rgba.assign(size_t(w) * size_t(h) * 4, 0);
    const int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), w * 4);
    if (target_) SDL_SetRenderTarget(renderer_, nullptr);
    if (rc != 0) {
        error = std::string("cannot read the frame: ") + SDL_GetError();
        return false;
    }
    return true;
}

bool SdlDisplay::screenshot(const std::string& png_path, std::string& error) {
    FrameImage frame;
    if (!read_frame(frame, error)) return false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(frame.rgba.data(), frame.width_px, frame.height_px, 32,
                                                        frame.width_px * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        error = std::string("cannot make the screenshot: ") + SDL_GetError();
        return false;
    }
    // Made in memory and written in one go: SDL_image writing to the file itself does not say
    // when the disk is full.
    std::string png;
    SDL_RWops* rw = SDL_AllocRW();
    if (rw) {
        rw->hidden.unknown.data1 = &png;
        rw->write = [](SDL_RWops* ctx, const void* p, size_t size, size_t n) -> size_t {
            static_cast<std::string*>(ctx->hidden.unknown.data1)->append(static_cast<const char*>(p), size * n);
            return n;
        };
        rw->close = [](SDL_RWops* ctx) {
            SDL_FreeRW(ctx);
            return 0;
        };
    }
    const int rc = rw ? IMG_SavePNG_RW(s, rw, 1) : -1;
    SDL_FreeSurface(s);
    std::string why;
    if (rc != 0 || !write_file(png_path, png, &why)) {
        error = "cannot write the screenshot \"" + png_path + "\": " + (rc != 0 ? std::string(IMG_GetError()) : why);
        return false;
    }
    return true;
}

// Mouse and touch are one primary pointer: the first finger down owns it until it lifts, and
// SDL's mouse events made up from touches are dropped so that one touch is one press.
void SdlDisplay::pointer_event(const SDL_Event& e) {
    Input& in = runtime_.input();
    const Camera& cam = runtime_.camera();
    auto finger_pos = [&] { return Vec2{e.tfinger.x * cam.width_px(), e.tfinger.y * cam.height_px()}; };
    // Mouse positions are in window points, the camera in drawn pixels (more on a dense screen).
    int window_w = 0, window_h = 0;
    SDL_GetWindowSize(window_, &window_w, &window_h);
    const float sx = window_w > 0 ? float(cam.width_px()) / float(window_w) : 1.f;
    const float sy = window_h > 0 ? float(cam.height_px()) / float(window_h) : 1.f;
    auto mouse_pos = [&](int x, int y) { return Vec2{float(x) * sx, float(y) * sy}; };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                in.queue_press(mouse_pos(e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                in.queue_move(mouse_pos(e.button.x, e.button.y));
                in.queue_release();
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) in.queue_move(mouse_pos(e.motion.x, e.motion.y));
            break;
        case SDL_FINGERDOWN:
            if (finger_down_) break;
            finger_down_ = true;
            finger_ = e.tfinger.fingerId;
            in.queue_press(finger_pos());
            break;
        case SDL_FINGERMOTION:
            if (finger_down_ && e.tfinger.fingerId == finger_) in.queue_move(finger_pos());
            break;
        case SDL_FINGERUP:
            if (!finger_down_ || e.tfinger.fingerId != finger_) break;
            finger_down_ = false;
            in.queue_move(finger_pos());
            in.queue_release();
            break;
        default:
            break;
    }
}

// Focus and minimising are what a phone calls going to the background and coming back.
void SdlDisplay::window_state(Uint8 event) {
    bool foreground = foreground_;
    if (event == SDL_WINDOWEVENT_FOCUS_LOST || event == SDL_WINDOWEVENT_MINIMIZED) foreground = false;
    if (event == SDL_WINDOWEVENT_FOCUS_GAINED || event == SDL_WINDOWEVENT_RESTORED) foreground = true;
    if (foreground == foreground_) return;
    foreground_ = foreground;
    if (app_state) app_state(foreground);
}

#ifdef __EMSCRIPTEN__
// The browser took the page's graphics context away and has given it back empty (the page's
// script says so): the renderer and every texture are made anew, and the next frame draws the
// screen as it stands, where the child was.
void SdlDisplay::renew_renderer() {
    drawer_.reset();
    if (target_) SDL_DestroyTexture(target_);
    target_ = nullptr;
    // Letting the old context go would also unhook every event handler on the canvas, SDL's
    // touches and clicks among them, which must stay.
    EM_ASM({
        Module.keptHandlers = JSEvents.removeAllHandlersOnTarget;
        JSEvents.removeAllHandlersOnTarget = function() {};
    });
    SDL_DestroyRenderer(renderer_);
    EM_ASM({
        JSEvents.removeAllHandlersOnTarget = Module.keptHandlers;
        delete Module.keptHandlers;
    });
    renderer_ = nullptr;
    std::string error;
    if (!create_renderer(error)) {
        runtime_.log().error(error);
        EM_ASM({ if (Module.onGraphicsFailed) Module.onGraphicsFailed(); });
        return;
    }
    drawer_ = std::make_unique<FrameDrawer>(renderer_, runtime_);
    update_viewport();
    redraw_ = true;
}
#endif

bool SdlDisplay::poll_events() {
    if (!window_) return true;  // headless: the driver feeds the pointer
#ifdef __EMSCRIPTEN__
    if (EM_ASM_INT({ const restored = Module.graphicsRestored; Module.graphicsRestored = false; return restored ? 1 : 0; }))
        renew_renderer();
    if (content_came()) redraw_ = true;  // what waited for its file is drawn now
#endif
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            open = false;
        } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            std::string error;
            if (!make_target(error)) runtime_.log().error(error);
            update_viewport();
            redraw_ = true;
        } else if (e.type == SDL_WINDOWEVENT) {
            // Shown again after being covered: the kept frame is copied anew.
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED) unpresented_ = present_whole_ = true;
            window_state(e.window.event);
        } else {
            pointer_event(e);
        }
    }
    return open;
}

// Frames are due on a fixed grid of the target period, so sleeps rounded to whole
// milliseconds do not add up to a faster (or slower) rate; a late frame moves the grid.
// Vsync is trusted only while it holds frames to about the display's period: under Xvfb and
// with some drivers it is reported but not honoured, and then we sleep ourselves.
bool SdlDisplay::pace(int target_fps, double rest_s) {
    if (target_fps <= 0) target_fps = 60;  // no rate asked for: the platform's, never flat out
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 period = freq / Uint64(target_fps);
    Uint64 now = SDL_GetPerformanceCounter();
    // Textures off screen long enough are freed by the frame that finds them idle: a rest ends
    // in time for it.
    if (window_ && !drew_) rest_s = std::min(rest_s, drawer_->next_release_s() - runtime_.time_s());
#ifdef __EMSCRIPTEN__
    // The browser's animation frames pace us and a page must never sleep: on a still screen
    // the frames stop instead, until an input or the next scheduled call.
    (void)period, (void)now;
    if (!window_ || drew_ || rest_s <= 1.0 / target_fps) return false;
    rest_frames(rest_s);
    return true;
#endif
    if (window_ && !drew_ && rest_s > 1.0 / target_fps) {
        rest(rest_s);
        next_due_ticks_ = 0;  // the frame after a rest starts a new grid
        last_frame_ticks_ = SDL_GetPerformanceCounter();
        return true;
    }
    const bool vsync_paced = window_ && vsync_ && drew_ && target_fps >= refresh_hz_ - 1 && last_frame_ticks_ != 0 &&
                             now - last_frame_ticks_ >= period * 3 / 4;
    if (next_due_ticks_ == 0 || vsync_paced || now > next_due_ticks_ + period) next_due_ticks_ = now;
    next_due_ticks_ += period;
    while (now < next_due_ticks_ && !vsync_paced) {
        const int ms = int((next_due_ticks_ - now) * 1000 / freq);
        if (ms <= 0) break;
        if (window_ && !drew_) {
            // Still screen: sleep until the frame is due or until something happens.
            if (SDL_WaitEventTimeout(nullptr, ms)) {
                next_due_ticks_ = SDL_GetPerformanceCounter();  // this frame runs now
                break;
            }
        } else {
            SDL_Delay(Uint32(ms));
        }
        now = SDL_GetPerformanceCounter();
    }
    last_frame_ticks_ = SDL_GetPerformanceCounter();
    return false;
}

// A still screen with nothing scheduled before `rest_s`: no frame runs until an event comes
// or the time is up (rounded up to the millisecond, so a scheduled call is never woken early).
// On a still screen, at once when textures were just freed and otherwise at most every few
// seconds, the free pages inside the C library's heap go back to the system.
void SdlDisplay::release_freed_memory(bool textures_freed) {
#if defined(__GLIBC__)
    constexpr Uint64 kEvery_s = 3;
    const Uint64 now = SDL_GetPerformanceCounter();
    if (!textures_freed && last_release_ticks_ != 0 && now - last_release_ticks_ < kEvery_s * SDL_GetPerformanceFrequency())
        return;
    last_release_ticks_ = now;
    return_free_pages();
#else
    (void)textures_freed;
#endif
}

void SdlDisplay::rest(double rest_s) {
    if (!std::isfinite(rest_s)) {
        SDL_WaitEvent(nullptr);
        return;
    }
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 end = SDL_GetPerformanceCounter() + Uint64(rest_s * double(freq));
    for (Uint64 now = SDL_GetPerformanceCounter(); now < end; now = SDL_GetPerformanceCounter()) {
        const double left_ms = std::ceil(double(end - now) * 1000.0 / double(freq));
        if (SDL_WaitEventTimeout(nullptr, int(std::min(left_ms, 1e6)))) return;
    }
}

}  // namespace

bool load_png(const std::string& path, FrameImage& out, std::string& error) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) {
        error = "cannot read \"" + path + "\": " + IMG_GetError();
        return false;
    }
    const bool ok = surface_to_frame(s, out, error);
    SDL_FreeSurface(s);
    return ok;
}

std::unique_ptr<Display> Display::create(Runtime& runtime, const DisplayOptions& options, std::string& error) {
    auto d = std::make_unique<SdlDisplay>(runtime, options);
    if (!d->open(error)) return nullptr;
    return d;
}

}  // namespace tapland
