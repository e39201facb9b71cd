#include "platform/sdl/app_sdl.hpp"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/core/app_services.hpp"
#include "platform/core/log.hpp"

namespace tapland {

struct SdlAppBindings::Haptic {
    SDL_Haptic* device = nullptr;
    ~Haptic() {
        if (device) SDL_HapticClose(device);
    }
};

#ifdef __EMSCRIPTEN__

// In a web page a link opens in a new tab that cannot reach back into the game's page, and
// vibration is the browser's own call where it has one (phones; desktops ignore it).
SdlAppBindings::SdlAppBindings(AppServices& app, Log& log) : haptic_(std::make_unique<Haptic>()) {
    (void)log;
    app.url_opener = [](const std::string& url) {
        EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener,noreferrer"); }, url.c_str());
    };
    if (EM_ASM_INT({ return typeof navigator.vibrate == "function" ? 1 : 0; }))
        app.vibrator = [] { EM_ASM({ navigator.vibrate(400); }); };
}

#else

SdlAppBindings::SdlAppBindings(AppServices& app, Log& log) : haptic_(std::make_unique<Haptic>()) {
    app.url_opener = [&log](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) != 0) log.warning("cannot open url " + url + ": " + SDL_GetError());
    };
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0 && SDL_NumHaptics() > 0) {
        haptic_->device = SDL_HapticOpen(0);
        if (haptic_->device && SDL_HapticRumbleInit(haptic_->device) != 0) {
            SDL_HapticClose(haptic_->device);
            haptic_->device = nullptr;
        }
    }
    if (SDL_Haptic* device = haptic_->device) app.vibrator = [device] { SDL_HapticRumblePlay(device, 0.75f, 400); };
}

#endif

SdlAppBindings::~SdlAppBindings() = default;

std::string executable_folder() {
    char* base = SDL_GetBasePath();
    if (!base) return "";
    std::string folder = base;
    SDL_free(base);
    return folder;
}

}  // namespace tapland
