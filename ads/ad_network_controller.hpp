#pragma once
// The ad controller: the one place where the game talks to the ad network. It starts the
// network, keeps an interstitial loaded and shows it on every activity entry, offers the top
// banner and the delayed interstitial behind "Ad_Loader", the rewarded walkthrough offer, the
// app-open ad, the ad inspector, and the rating and exit prompts. Controls of the content reach
// its public operations by name; the game controller reaches it through AdController.
//
// Network events arrive on the frame loop (the network delivers them between frames). Every
// handler this controller gives the network or a dialog is tied to its life: after the
// controller is gone (a new scene) they do nothing.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/ads.hpp"
#include "platform/core/component_table.hpp"
#include "shell/ad_controller.hpp"

namespace tapland {

class GameController;

// What the ad controllers of one run share. A new scene keeps all of it but the game controller
// (a walkthrough a grown-up unlocked stays unlocked, and the delayed interstitial's cool-down
// goes on when the game comes back from scene 1); a new run starts it afresh.
struct AdRunState {
    // The ad unit of the last request of each format (each request copies its setting here).
    std::string last_app_open_unit, last_banner_unit, last_interstitial_unit, last_rewarded_interstitial_unit,
        last_rewarded_unit;
    // Two flags the content may set and nothing reads ("ad_loaded_msg", "ita_fst_ad").
    bool ad_loaded_message = false, first_interstitial = false;
    GameController* controller = nullptr;  // the root's game controller ("Global")
    bool walkthrough_unlocked = false;     // "walkthrough_enabled"
    bool walkthrough_ad_ready = false;     // "Walthrough_Ad_Ready"
    // The cool-down gate of the delayed interstitial ("ad_value"): true while one may start.
    bool delayed_interstitial_allowed = true;
    double delayed_interstitial_reopens_s = 0;  // game time at which the cool-down ends

    void new_scene() { controller = nullptr; }  // it points into the old tree
};

class AdNetworkController : public AdController {
public:
    // --- instance fields ---
    static constexpr double kAppOpenLifetime_s = 4 * 3600.0;  // life of a loaded app-open ad
    double app_open_expires_at = 0;    // local date-time (seconds since the epoch) it goes stale
    std::shared_ptr<AppOpenAd> app_open_ad;
    bool showing_app_open_ad = false;
    std::shared_ptr<BannerView> banner;
    std::shared_ptr<InterstitialAd> interstitial;
    std::shared_ptr<RewardedAd> rewarded_ad;
    std::shared_ptr<RewardedInterstitialAd> rewarded_interstitial;

    // Ad units (content settings). Every request uses the Android ones.
    std::string android_app_open_unit = "ca-app-pub-3940256099942544/3419835294";
    std::string android_banner_unit = "ca-app-pub-3940256099942544/6300978111";
    std::string android_interstitial_unit = "ca-app-pub-3940256099942544/1033173712";
    std::string android_rewarded_unit = "ca-app-pub-3940256099942544/5224354917";
    std::string android_rewarded_interstitial_unit = "ca-app-pub-3940256099942544/5354046379";
    std::string ios_app_open_unit, ios_banner_unit, ios_interstitial_unit, ios_rewarded_unit,
        ios_rewarded_interstitial_unit;

    // Configuration values (content settings).
    std::string test_device_id = "3A6B1C9D2E4F50617283940A5B6C7D8E";  // 32 upper-case hex digits
    std::string request_keyword = "education";  // the one keyword of the app-open request
    // The child-directed treatment tag: "unspecified" (the default), "true" or "false". A game
    // published for pre-school children must set "true".
    std::string child_directed_treatment = "unspecified";
    std::string store_host = "play.google.com";  // the app store's web host for the rating page
    // Who the ads are for: "general" (the ad rules as they always were) or "children" (a family
    // programme's rules: no app-open ad, no interstitial on entering an activity, at most one on
    // coming back to the menu and not before first_interstitial_after seconds of play nor within
    // interstitial_gap seconds of the last full-screen ad, child-directed requests rated G, and
    // every link out behind the grown-ups gate). The command line's --ads-audience wins.
    std::string audience = "general";
    float first_interstitial_after = 180;  // seconds of play; children only
    float interstitial_gap = 180;          // seconds since the last full-screen ad; children only
    GameObject* gate = nullptr;            // the grown-ups gate in front of links out; children only

    static const ComponentType& describe();

    void on_created() override;
    void on_started() override;

    // What the controllers of this run share.
    AdRunState& shared() const;

    // --- interstitial and banner ---
    void show_interstitial() override;
    // The child is back on the menu from an activity: for children, the one moment an
    // interstitial may show.
    void on_back_to_menu() override;
    // Opens a web address; for children only once the grown-ups gate has been passed.
    void open_link(const std::string& url) override;
    // The audience in force: the command line's, else the content's.
    AdAudience effective_audience();
    void request_interstitial();
    void destroy_interstitial();
    void show_banner();
    void request_banner();
    void hide_banner();
    // --- the delayed interstitial behind "Ad_Loader": up for two waits, then the ad ---
    void start_delayed_interstitial();
    void keep_ad_loader_up();  // the second wait
    void show_delayed_interstitial();
    void reopen_delayed_interstitial();  // the cool-down is over
    // Asks again for the interstitial whose load failed (a delayed call, paced).
    void retry_interstitial();

    // --- rewarded and walkthrough ---
    // The walkthrough offer: watch an ad first while one is ready and the walkthrough is
    // locked, else the video at once.
    void offer_walkthrough();
    void show_walkthrough_ad();
    void request_rewarded_ad();
    void request_rewarded_interstitial();
    void show_rewarded_interstitial();
    void unlock_walkthrough();  // a reward was earned: unlocked for the run, the video opens
    void rewarded_ad_closed();  // the "Sorry" notice, and a new rewarded load
    void mark_walkthrough_ad_ready();

    // --- app-open ads and the inspector ---
    bool app_open_ad_available() const;
    void request_app_open_ad();
    void show_app_open_ad();
    void on_app_state_changed(AppState state);
    void open_ad_inspector();

    // --- prompts ---
    void ask_for_rating();
    void ask_to_quit();
    void share_game();

    // --- network events (the network calls these; sender and event data as it gives them) ---
    void on_interstitial_loaded(const InterstitialAd& sender);
    void on_interstitial_failed_to_load(const InterstitialAd& sender, const AdError& error);
    void on_interstitial_opening(const InterstitialAd& sender);
    void on_interstitial_closed(const InterstitialAd& sender);
    void on_rewarded_loaded(const RewardedAd& sender);
    void on_rewarded_opening(const RewardedAd& sender);
    void on_rewarded_failed_to_show(const RewardedAd& sender, const AdError& error);
    void on_rewarded_closed(const RewardedAd& sender);
    void on_reward_earned(const RewardedAd& sender, const Reward& reward);

    // The pause before the next paced interstitial retry (grows 1 s, 2 s, 4 s ... 60 s).
    double retry_pause_s() const { return retry_pause_s_; }

private:
    void on_network_ready();
    AdRequest app_open_request() const;
    void on_rewarded_interstitial_loaded(std::shared_ptr<RewardedInterstitialAd> ad, std::optional<AdError> error);
    void on_rewarded_interstitial_reward(const Reward& reward);
    void on_app_open_loaded(std::shared_ptr<AppOpenAd> ad, std::optional<AdError> error);

    void set_ad_loader(bool active);
    void open_walkthrough();
    bool for_children() { return effective_audience() == AdAudience::Children; }
    // The request configuration the audience asks for (children: child-directed, rated G).
    RequestConfiguration request_configuration();
    // For children: whether an interstitial may show now, at a pause on the menu.
    bool pause_interstitial_allowed();
    void say(const std::string& line);
    AdNetwork& network();
    // `f` wrapped so that it does nothing once this controller is gone.
    template <class F>
    auto guard(F f) {
        return [alive = std::weak_ptr<char>(alive_), f = std::move(f)](auto&&... args) {
            if (!alive.expired()) f(std::forward<decltype(args)>(args)...);
        };
    }

    std::shared_ptr<char> alive_ = std::make_shared<char>();
    double retry_pause_s_ = 1.0;
    bool retry_waiting_ = false;  // a retry_interstitial is on its way
};

}  // namespace tapland
