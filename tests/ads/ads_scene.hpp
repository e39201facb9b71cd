#pragma once
// The shell scene with the ad controller on "Ads", its "Ad_Loader" card below the canvas and a
// local clock the test moves by hand.

#include "ads/ad_network_controller.hpp"
#include "ads/register.hpp"
#include "tests/shell/scenes/shell_scene.hpp"
#include "platform/core/app_services.hpp"

namespace tapland::ads_test {

struct AdsScene : shell_test::ShellScene {
    AdNetworkController* ads = nullptr;
    AdNetwork& network = rt.ads();
    double local_s = 1.7e9;  // the local date-time, seconds since the epoch

    explicit AdsScene(AdFill fill = AdFill::Fill) {
        register_ads_types(registry);
        network.set_fill(fill);
        rt.app().set_local_clock([this] { return local_s; });
        GameObject& root = rt.root();
        root.add_child("Ad_Loader", false);
        global->canvas = &root;
        global->walkthrough_address = "example.org/walkthrough";
        ads = &root.add_child("Ads").add<AdNetworkController>();
        global->ads = ads;
    }
    // Start-up until the first interstitial and the app-open ad have loaded and the app-open
    // ad has been closed again; the log is cleared.
    void started_and_closed_app_open() {
        rt.step_seconds(0.6);
        rt.step();
        network.close();
        rt.step();
        log.lines.clear();
    }
    int count(std::string_view line) const { return log.count(line); }
    bool logged_starting(std::string_view prefix) const {
        for (const auto& l : log.lines)
            if (l.text.rfind(prefix, 0) == 0) return true;
        return false;
    }
};

}  // namespace tapland::ads_test
