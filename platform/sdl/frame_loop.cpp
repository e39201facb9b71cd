#include "platform/sdl/frame_loop.hpp"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace tapland {

#ifdef __EMSCRIPTEN__

namespace {

struct BrowserFrames {
    std::function<bool()> frame;
    std::function<double()> game_time;
};

BrowserFrames& browser_frames() {
    static BrowserFrames frames;
    return frames;
}

void call_browser_frame() {
    const double start_ms = emscripten_get_now();
    BrowserFrames& frames = browser_frames();
    const bool more = frames.frame();
    // The page keeps the frame figures (first frame, time per frame) and the game's clock.
    EM_ASM({ if (Module.onFrame) Module.onFrame($0, $1); }, emscripten_get_now() - start_ms, frames.game_time());
    if (!more) {
        emscripten_cancel_main_loop();
        frames = {};
        // The page offers to start again (see the page's script).
        EM_ASM({ if (Module.onGameEnded) Module.onGameEnded(); });
    }
}

}  // namespace

bool run_frames(std::function<bool()> frame, std::function<double()> game_time) {
    browser_frames() = {std::move(frame), std::move(game_time)};
    EM_ASM({ Module.framesRunning = true; });
    // 0 fps: one frame per animation frame of the browser; false: return to the caller now.
    emscripten_set_main_loop(call_browser_frame, 0, false);
    return false;
}

#else

bool run_frames(std::function<bool()> frame, std::function<double()> game_time) {
    (void)game_time;
    while (frame()) {
    }
    return true;
}

#endif

}  // namespace tapland
