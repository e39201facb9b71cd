#pragma once
// The window (or, headless, an image in memory) and the drawing of a frame with SDL2.
// No SDL type appears here.

#include <functional>
#include <memory>
#include <cstdint>
#include <string>
#include <vector>

namespace tapland {

class Runtime;

struct DisplayOptions {
    bool headless = false;     // software renderer into memory, no window
    bool fullscreen = false;   // full screen at the desktop's size
    int width_px = 1280;
    int height_px = 720;
    bool vsync = true;
    bool always_redraw = false;  // draw every frame, also one in which nothing drawn changed
    std::string title = "Tapland";
};

// A frame's pixels, RGBA, 8 bits each, rows top to bottom.
struct FrameImage {
    int width_px = 0;
    int height_px = 0;
    std::vector<uint8_t> rgba;
    // The pixel at (x, y) as 0xRRGGBBAA; 0 outside the image.
    uint32_t pixel(int x, int y) const;
};

// Reads a PNG (a screenshot) into `out`; false with `error` filled when it cannot.
bool load_png(const std::string& path, FrameImage& out, std::string& error);

class Display {
public:
    // Opens the window or the headless target, binds runtime.draw and the camera's viewport.
    // Returns null and fills `error` when SDL cannot give us one.
    static std::unique_ptr<Display> create(Runtime& runtime, const DisplayOptions& options, std::string& error);
    virtual ~Display() = default;
    // Moves window events into runtime.input() (mouse and touch as one pointer) and window
    // resizes into the camera; false once the window was closed.
    virtual bool poll_events() = 0;
    // Shows the frame drawn by runtime.draw (no-op headless).
    virtual void present() = 0;
    // Shows `picture_file` over the whole window at once, before there is a scene to draw, so
    // the player sees the game's first picture while the content loads. A quick, coarse raster
    // of it: the first drawn frame replaces it. False with `error` filled when it cannot be read
    // (the window then stays as it was); a no-op headless.
    virtual bool show_first_picture(const std::string& picture_file, std::string& error) {
        (void)picture_file;
        (void)error;
        return true;
    }
    // Writes the last drawn frame to a PNG.
    virtual bool screenshot(const std::string& png_path, std::string& error) = 0;
    // The last drawn frame's pixels (what screenshot writes).
    virtual bool read_frame(FrameImage& out, std::string& error) {
        (void)out;
        error = "this display cannot read its frame";
        return false;
    }
    // Sleeps until the next frame is due at the target frame rate, unless vsync already paced
    // the frame. After a frame that drew nothing new an input or window event ends the sleep
    // at once, so a tap on a still screen is answered without waiting out the frame; and then,
    // when `rest_s` is above 0 (the runtime has nothing to do before then, see
    // Runtime::rest_until_s), the sleep lasts up to `rest_s` seconds (infinity: until an event).
    // True when it rested so (the runtime is told with Runtime::rest_begins).
    virtual bool pace(int target_fps, double rest_s) = 0;
    // Frames drawn so far; frames in which nothing drawn changed are not drawn (nor presented)
    // unless DisplayOptions::always_redraw.
    virtual long long frames_drawn() const { return 0; }
    // The window went to the background (focus lost, minimised: false) or came back (true);
    // called from poll_events, once per change.
    std::function<void(bool foreground)> app_state;
};

}  // namespace tapland
