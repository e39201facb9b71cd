#include "platform/sdl/frame_loop.hpp"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace tapland {

#ifdef __EMSCRIPTEN__

namespace {

std::function<bool()>& browser_frame() {
    static std::function<bool()> frame;
    return frame;
}

void call_browser_frame() {
    const double start_ms = emscripten_get_now();
    const bool more = browser_frame()();
    // The page keeps the frame figures (first frame, time per frame).
    EM_ASM({ if (Module.onFrame) Module.onFrame($0); }, emscripten_get_now() - start_ms);
    if (!more) {
        emscripten_cancel_main_loop();
        browser_frame() = nullptr;
        // The page offers to start again (see the page's script).
        EM_ASM({ if (Module.onGameEnded) Module.onGameEnded(); });
    }
}

}  // namespace

bool run_frames(std::function<bool()> frame) {
    browser_frame() = std::move(frame);
    EM_ASM({ Module.framesRunning = true; });
    // 0 fps: one frame per animation frame of the browser; false: return to the caller now.
    emscripten_set_main_loop(call_browser_frame, 0, false);
    return false;
}

#else

bool run_frames(std::function<bool()> frame) {
    while (frame()) {
    }
    return true;
}

#endif

}  // namespace tapland
