#pragma once
// Which of SDL's video drivers a window may use. With no display to be had SDL falls back on a
// driver that shows nothing (offscreen, dummy), and a game nobody can see would run on.

namespace tapland {

// Before the window's display opens: unless SDL_VIDEODRIVER asks for a driver, only the
// drivers of a real screen are tried (X, and Wayland where WAYLAND_DISPLAY is set: trying it
// without prints a line of its own).
void only_real_displays();

// After it opened: false when it shows nothing and no SDL_VIDEODRIVER asked for that.
bool on_real_display();

}  // namespace tapland
