/*
 * Hands the descriptors of the ads components to the caller's registry, with one add for each
 * type.
 */
#include "ads/register.hpp"

#include "ads/PopupView.hpp"
#include "ads/ZOV_Script.hpp"
#include "ads/plugin_ZOV_Script.hpp"

namespace tapland {

void register_ads_types(ComponentRegistry& registry) {
    registry.add(ZOV_Script::describe());
    registry.add(native_popup::ZOV_Script::describe());
    registry.add(PopupView::describe());
}

}  // namespace tapland
