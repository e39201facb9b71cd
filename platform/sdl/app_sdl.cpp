#include "platform/sdl/app_sdl.hpp"

#include <SDL.h>

#include "platform/core/app_services.hpp"
#include "platform/core/log.hpp"

namespace tapland {

struct SdlAppBindings::Haptic {
    SDL_Haptic* device = nullptr;
    ~Haptic() {
        if (device) SDL_HapticClose(device);
    }
};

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

SdlAppBindings::~SdlAppBindings() = default;

std::string executable_folder() {
    char* base = SDL_GetBasePath();
    if (!base) return "";
    std::string folder = base;
    SDL_free(base);
    return folder;
}

}  // namespace tapland
