#pragma once
// What the game controller asks of the ad controller. The controller itself lives in the ads
// layer, above the shell, and implements this; GameController holds it through this face.

#include <string>

#include "platform/core/scene.hpp"

namespace tapland {

class AdController : public Component {
public:
    // Shows a loaded interstitial or requests one (every activity entry).
    virtual void show_interstitial() = 0;
    // The child is back on the menu from an activity (a natural pause in play).
    virtual void on_back_to_menu() {}
    // Opens a web address out of the game, behind whatever the audience asks for.
    virtual void open_link(const std::string& url) = 0;
};

}  // namespace tapland
