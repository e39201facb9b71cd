/*
 * Passes three component descriptions to the given registry; a new component type of this layer
 * needs its own line here.
 */
#include "ads/register.hpp"

#include "ads/ad_network_controller.hpp"
#include "ads/ad_stand_in.hpp"
#include "ads/dialog_demo_panel.hpp"

namespace tapland {

void register_ads_types(ComponentRegistry& registry) {
    registry.add(AdNetworkController::describe());
    registry.add(AdStandIn::describe());
    registry.add(DialogDemoPanel::describe());
}

}  // namespace tapland
