#pragma once
// The native-popup plug-in's own ZOV_Script: a stand-in with the ad controller's operation
// names that does nothing at all. Content names it "NativePopup.ZOV_Script"; GameController never
// refers to it (it is not an ad controller).

#include "platform/core/component_table.hpp"

namespace tapland::native_popup {

class ZOV_Script : public Component {
public:
    static const ComponentType& describe();

    void on_created() override {}
    void on_started() override {}
    void ShowInterestialAds() {}
    void ShowRewardedAds() {}
    void Share_Game() {}
    void Rating_Game() {}
    void Quit_fun() {}
    void ita_mid_call() {}

private:
    void final_ita_Ad() {}
};

}  // namespace tapland::native_popup
