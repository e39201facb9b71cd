#pragma once
// The ad controller: the one place where the game talks to the ad network. It starts the
// network, keeps an interstitial loaded and shows it on every activity entry, offers the top
// banner and the delayed interstitial behind "Ad_Loader", the rewarded walkthrough offer, the
// app-open ad, the ad inspector, and the rating and exit prompts. Controls of the content reach
// its public operations by name; the game controller calls ShowInterestialAds.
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
#include "shell/AdController.hpp"

namespace tapland {

class GameController;

class ZOV_Script : public AdController {
public:
    // --- instance fields ---
    static constexpr double APPOPEN_TIMEOUT_s = 4 * 3600.0;  // life of a loaded app-open ad
    double appOpenExpireTime = 0;      // local date-time (seconds since the epoch) it goes stale
    std::shared_ptr<AppOpenAd> appOpenAd;
    bool isShowingAppOpenAd = false;
    std::shared_ptr<BannerView> bannerView;
    std::shared_ptr<InterstitialAd> interstitial;
    std::shared_ptr<RewardedAd> rewardedAd;
    std::shared_ptr<RewardedInterstitialAd> rewardedInterstitialAd;

    // Ad unit identifiers (content settings). Every request uses the android_ ones.
    std::string android_app_open_ad = "ca-app-pub-3940256099942544/3419835294";
    std::string android_bta_ad = "ca-app-pub-3940256099942544/6300978111";
    std::string android_ita_ad = "ca-app-pub-3940256099942544/1033173712";
    std::string android_RV_ad = "ca-app-pub-3940256099942544/5224354917";
    std::string android_ita_RV_ad = "ca-app-pub-3940256099942544/5354046379";
    std::string ios_app_open_ad, IOS_bta_ad, IOS_ita_ad, IOS_RV_ad, IOS_ita_RV_ad;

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

    // --- class-wide fields ---
    static std::string app_open_id, banner_id, interestial_id, interestial_RV_id, Rewarded_video_id;
    static bool ad_loaded_msg, ita_fst_ad;
    static tapland::GameController* controller;
    static bool walkthrough_enabled, Walthrough_Ad_Ready;
    static bool ad_value;  // the cool-down gate of ita_mid_call
    static double ad_value_reopens_s;  // game time at which ita_mid_call's cool-down ends

    static const ComponentType& describe();

    void on_created() override;
    void on_started() override;

    // --- interstitial and banner ---
    void ShowInterestialAds() override;
    // The child is back on the menu from an activity: for children, the one moment an
    // interstitial may show.
    void OnBackToMenu() override;
    // Opens a web address; for children only once the grown-ups gate has been passed.
    void OpenLink(const std::string& url) override { open_link(url); }
    // The audience in force: the command line's, else the content's.
    AdAudience effective_audience();
    void RequestInterstitial();
    void Destroy_Interstitial_Ad();
    void ShowBannerAds();
    void RequestBanner();
    void Hide_Banner_Ad();
    // --- the delayed interstitial behind "Ad_Loader" ---
    void ita_mid_call();
    void final_app_ita();
    void final_ita_Ad();
    void ad_value_fun();
    // Asks again for the interstitial whose load failed (a delayed call, paced).
    void RetryInterstitial();

    // --- rewarded and walkthrough ---
    void ShowRewardedAds();
    void Show_Walkthrough_RewardedAds();
    void Request_RV_Ad();
    void Request_RV_Ita_Ad();
    void ShowRewardedInterstitialAd();
    void Reward_climed();
    void RV_Closed();
    void Walkthrough_Ad_Ready();

    // --- app-open ads and the inspector ---
    bool IsAppOpenAdAvailable() const;
    void RequestAndLoadAppOpenAd();
    void ShowAppOpenAd();
    void OnAppStateChanged(AppState state);
    void OpenAdInspector();

    // --- prompts ---
    void Rating_Game();
    void Quit_fun();
    void Share_Game();

    // --- network events (the network calls these; sender and event data as it gives them) ---
    void HandleOnAdLoaded(const InterstitialAd& sender);
    void HandleOnAdFailedToLoad(const InterstitialAd& sender, const AdError& error);
    void HandleOnAdOpening(const InterstitialAd& sender);
    void HandleOnAdClosed(const InterstitialAd& sender);
    void HandleRewardedAdLoaded(const RewardedAd& sender);
    void HandleRewardedAdFailedToLoad(const RewardedAd& sender, const AdError& error);
    void HandleRewardedAdOpening(const RewardedAd& sender);
    void HandleRewardedAdFailedToShow(const RewardedAd& sender, const AdError& error);
    void HandleRewardedAdClosed(const RewardedAd& sender);
    void HandleUserEarnedReward(const RewardedAd& sender, const Reward& reward);

    // The pause before the next paced interstitial retry (grows 1 s, 2 s, 4 s ... 60 s).
    double retry_pause_s() const { return retry_pause_s_; }

private:
    void HandleInitCompleteAction();
    AdRequest CreateAdRequest() const;
    void adLoadCallback(std::shared_ptr<RewardedInterstitialAd> ad, std::optional<AdError> error);
    void userEarnedRewardCallback(const Reward& reward);
    void HandleAdFailedToPresent(const AdError&) {}
    void HandleAdDidPresent() {}
    void HandleAdDidDismiss() {}
    void HandlePaidEvent(const AdValue&) {}
    void OnAppOpenAdLoad(std::shared_ptr<AppOpenAd> ad, std::optional<AdError> error);

    void set_ad_loader(bool active);
    void open_walkthrough();
    void open_link(const std::string& url);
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
    bool retry_waiting_ = false;  // a RetryInterstitial is on its way
};

}  // namespace tapland
