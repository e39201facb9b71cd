#pragma once
// Who calls the frames. On the desktop the loop runs here until a frame says stop. In a web
// page the browser calls each frame from its animation frames (it must never be blocked), so
// run_frames hands the frame over and returns at once.

#include <functional>

namespace tapland {

// Calls `frame` once per display frame until it returns false. Returns true when the frames
// have ended; false when the browser runs them from now on: then whatever `frame` uses must
// stay alive, and `frame` returning false stops the browser's loop. `game_time` tells the
// game's clock after each frame (a page shows it to its scripts, which time their touches by it).
bool run_frames(std::function<bool()> frame, std::function<double()> game_time);

#ifdef __EMSCRIPTEN__
// A still screen in a web page: the browser calls no frame from now on until an input comes
// (the page wakes the frames) or `rest_s` has passed (infinite: until an input), as a desktop
// window sleeps. Called from within a frame.
void rest_frames(double rest_s);
#endif

}  // namespace tapland
