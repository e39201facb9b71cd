/*
 * Builds the descriptor that maps six operation names to the plug-in class's empty methods, so a
 * call by name resolves but has no effect.
 */
#include "ads/plugin_ZOV_Script.hpp"

#include "platform/core/type_builder.hpp"

namespace tapland::native_popup {

const ComponentType& ZOV_Script::describe() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // returned reference.
    static const ComponentType t = TypeBuilder<ZOV_Script>("NativePopup.ZOV_Script")
                                       .op("ShowInterestialAds", &ZOV_Script::ShowInterestialAds)
                                       .op("ShowRewardedAds", &ZOV_Script::ShowRewardedAds)
                                       .op("Share_Game", &ZOV_Script::Share_Game)
                                       .op("Rating_Game", &ZOV_Script::Rating_Game)
                                       .op("Quit_fun", &ZOV_Script::Quit_fun)
                                       .op("ita_mid_call", &ZOV_Script::ita_mid_call)
                                       .build();
    return t;
}

}  // namespace tapland::native_popup
