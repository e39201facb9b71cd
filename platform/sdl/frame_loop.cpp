#include "platform/sdl/frame_loop.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/eventloop.h>
#endif

namespace tapland {

#ifdef __EMSCRIPTEN__

namespace {

struct BrowserFrames {
    std::function<bool()> frame;
    std::function<double()> game_time;
    bool resting = false;
    long wake_timer = 0;  // the timeout that ends a rest, 0 when none
};

BrowserFrames& browser_frames() {
    static BrowserFrames frames;
    return frames;
}

void wake() {
    BrowserFrames& frames = browser_frames();
    if (!frames.resting) return;
    frames.resting = false;
    if (frames.wake_timer) emscripten_clear_timeout(frames.wake_timer);
    frames.wake_timer = 0;
    emscripten_resume_main_loop();
}

void call_browser_frame() {
    const double start_ms = emscripten_get_now();
    BrowserFrames& frames = browser_frames();
    const bool more = frames.frame();
    // The page keeps the frame figures (first frame, time per frame) and the game's clock.
    EM_ASM({ if (Module.onFrame) Module.onFrame($0, $1); }, emscripten_get_now() - start_ms, frames.game_time());
    // It counts the rests too: from now on no frame comes until the page wakes the game.
    if (frames.resting) EM_ASM({ if (Module.onRest) Module.onRest(); });
    if (!more) {
        emscripten_cancel_main_loop();
        if (frames.wake_timer) emscripten_clear_timeout(frames.wake_timer);
        frames = {};
        // The page offers to start again (see the page's script).
        EM_ASM({ if (Module.onGameEnded) Module.onGameEnded(); });
    }
}

}  // namespace

// The page calls this on every input and on a resize (see the page's script): the frame that
// answers it runs at the browser's next animation frame.
extern "C" EMSCRIPTEN_KEEPALIVE void tapland_wake_frames() { wake(); }

void rest_frames(double rest_s) {
    BrowserFrames& frames = browser_frames();
    if (frames.resting || !frames.frame) return;
    frames.resting = true;
    emscripten_pause_main_loop();
    // (A browser's timeout runs at once past 2^31 - 1 ms: a longer rest wakes then and rests on.)
    if (std::isfinite(rest_s))
        frames.wake_timer = emscripten_set_timeout([](void*) {
            browser_frames().wake_timer = 0;
            wake();
        }, std::min(std::ceil(rest_s * 1000.0), 2147483647.0), nullptr);
}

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
