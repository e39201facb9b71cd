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
    // Writes the last drawn frame to a PNG.
    virtual bool screenshot(const std::string& png_path, std::string& error) = 0;
    // The last drawn frame's pixels (what screenshot writes).
    virtual bool read_frame(FrameImage& out, std::string& error) {
        (void)out;
        error = "this display cannot read its frame";
        return false;
    }
    // Sleeps to honour the target frame rate when vsync does not pace us (windowed only).
    virtual void pace(int target_fps) = 0;
    // The window went to the background (focus lost, minimised: false) or came back (true);
    // called from poll_events, once per change.
    std::function<void(bool foreground)> app_state;
};

}  // namespace tapland
