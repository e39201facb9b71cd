#include "platform/sdl/dialogs_sdl.hpp"

#include <SDL.h>

#include <vector>

#include "platform/core/dialogs.hpp"

namespace tapland {

void bind_native_dialogs(Dialogs& dialogs) {
    dialogs.native = [](const Dialog& d) {
        // SDL lays buttons out in the order given; the first is the one Return presses and the
        // last the one Escape presses, as the accept and decline buttons of a phone dialog.
        std::vector<SDL_MessageBoxButtonData> buttons;
        for (size_t i : shown_buttons(d)) buttons.push_back({0, int(i), d.buttons[i].label.c_str()});
        if (!buttons.empty()) {
            buttons.front().flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
            buttons.back().flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        }
        const SDL_MessageBoxData data{SDL_MESSAGEBOX_INFORMATION, nullptr, d.title.c_str(), d.message.c_str(),
                                      int(buttons.size()), buttons.data(), nullptr};
        int pressed = -1;
        if (SDL_ShowMessageBox(&data, &pressed) != 0) return -1;
        return pressed;
    };
}

}  // namespace tapland
