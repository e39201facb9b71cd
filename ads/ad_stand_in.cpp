/*
 * Builds the operation table through which six ad and game operations can be called by name on
 * this component. Each is bound to the same empty method, so a call finds its operation and
 * changes nothing.
 */
#include "ads/ad_stand_in.hpp"

#include "platform/core/type_builder.hpp"

namespace tapland {

const ComponentType& AdStandIn::describe() {
    // Built on the first call and shared by later ones.
    static const ComponentType t = TypeBuilder<AdStandIn>("NativePopup.ZOV_Script")
                                       .op("ShowInterestialAds", &AdStandIn::ignore)
                                       .op("ShowRewardedAds", &AdStandIn::ignore)
                                       .op("Share_Game", &AdStandIn::ignore)
                                       .op("Rating_Game", &AdStandIn::ignore)
                                       .op("Quit_fun", &AdStandIn::ignore)
                                       .op("ita_mid_call", &AdStandIn::ignore)
                                       .build();
    return t;
}

}  // namespace tapland
