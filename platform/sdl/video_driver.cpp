/*
 * Narrows SDL's choice of video driver on desktop Linux, then tells whether the driver in use
 * shows anything.
 */
#include "platform/sdl/video_driver.hpp"

#include <SDL.h>
#include <cstdlib>

namespace tapland {

void only_real_displays() {
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
    // SDL_GetHint also sees the SDL_VIDEODRIVER environment variable, so a driver asked for there
    // is kept.
    if (SDL_GetHint(SDL_HINT_VIDEODRIVER)) return;
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, wayland && *wayland ? "wayland,x11" : "x11");
#endif
}

bool on_real_display() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // No driver at all also counts as real.
    if (!driver || (asked && *asked)) return true;
    return SDL_strcasecmp(driver, "offscreen") != 0 && SDL_strcasecmp(driver, "dummy") != 0;
}

}  // namespace tapland
