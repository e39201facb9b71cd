#pragma once
// The dialog panel scene's ad stand-in ("NativePopup.ZOV_Script"): it answers the ad
// controller's operation names and does nothing, so that the panel's content can be shown
// without an ad network. It is no ad controller, and the game controller never holds it.

#include "platform/core/component_table.hpp"

namespace tapland {

class AdStandIn : public Component {
public:
    static const ComponentType& describe();

    void ignore() {}  // every operation of its table
};

}  // namespace tapland
