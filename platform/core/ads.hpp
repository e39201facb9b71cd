#pragma once
// The mobile ad network, simulated on the desktop: no ad SDK exists on this machine, so the game
// talks to this instead. It behaves as a real network does where the game can tell: loads take
// time and can fail, a full-screen ad covers the game until it is closed (taps go to the ad),
// a rewarded ad pays only when watched to its end, and an ad is shown at most once.
//
// Every callback and event is delivered on the frame loop, at the start of a frame (update()),
// never inside the call that caused it: a load that fails at once still reports on a later
// frame, so a handler that loads again cannot recurse. The frame-update queue runs an action in
// the next update, as the real SDK's does.
//
// Trace lines: "ad FORMAT load|loaded|failed|show|show failed|closed|reward|destroy" with FORMAT
// banner, interstitial, rewarded, rewarded-interstitial or app-open; "ad inspector open|closed".

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/overlay.hpp"

namespace tapland {

class Log;

enum class AdFormat { Banner, Interstitial, Rewarded, RewardedInterstitial, AppOpen };
std::string_view ad_format_name(AdFormat f);  // "banner", "rewarded-interstitial", ...

// How every load of this run ends (the command line's --ads).
enum class AdFill {
    Fill,    // succeeds 0.5 s after it starts
    NoFill,  // fails 0.5 s after it starts with "No fill"
    Slow,    // succeeds 10 s after it starts
    Off,     // never ends: no ad ever shows (driver scripts about the rest of the game)
};

enum class ChildDirectedTag { Unspecified, True, False };
// "unspecified", "true", "false" -> the tag; false for anything else.
bool parse_child_directed_tag(std::string_view text, ChildDirectedTag& out);
std::string_view child_directed_tag_name(ChildDirectedTag t);

struct RequestConfiguration {
    ChildDirectedTag tag_for_child_directed_treatment = ChildDirectedTag::Unspecified;
    std::vector<std::string> test_device_ids;
};

struct AdRequest {
    std::vector<std::string> keywords;
};

struct AdError {
    int code = 0;
    std::string message;
    // "Code: 3, Message: No fill"
    std::string to_string() const;
};

struct Reward {
    std::string type = "coins";
    double amount = 1;
};

struct AdValue {
    std::string currency_code = "USD";
    int64_t value = 0;  // micros; test ads earn nothing
};

enum class AppState { Foreground, Background };
std::string_view app_state_name(AppState s);  // "Foreground", "Background"

enum class ScreenOrientation { Landscape, Portrait };
enum class AdPosition { Top, Bottom };
struct AdSize {
    int width_dp = 320, height_dp = 50;  // the standard banner
};

// A list of handlers, fired in the order they were added (an SDK event).
template <class... Args>
class AdEvent {
public:
    void operator+=(std::function<void(Args...)> f) { handlers_.push_back(std::move(f)); }
    void fire(const Args&... args) const {
        const auto copy = handlers_;  // a handler may add handlers
        for (const auto& h : copy) h(args...);
    }
    void clear() { handlers_.clear(); }

private:
    std::vector<std::function<void(Args...)>> handlers_;
};

class AdNetwork;

// One ad: created for an ad unit, loaded once, shown at most once, destroyed by its owner.
// Handles are made with std::make_shared; a handle that is dropped without Destroy() simply
// stops reporting (its pending events go with it).
class AdHandle : public std::enable_shared_from_this<AdHandle> {
public:
    enum class State { Created, Loading, Loaded, Failed, Showing, Shown, Destroyed };
    virtual ~AdHandle();
    AdFormat format() const { return format_; }
    const std::string& unit_id() const { return unit_id_; }
    State state() const { return state_; }
    bool IsLoaded() const { return state_ == State::Loaded; }
    // The handle's text form: "InterstitialAd#3(loading)".
    std::string ToString() const;
    // Gone for good: pending events are dropped, a banner leaves the screen.
    void Destroy();

protected:
    AdHandle(AdNetwork& n, AdFormat f, std::string unit_id);
    friend class AdNetwork;
    AdNetwork* network_;  // null once the network is gone
    AdFormat format_;
    std::string unit_id_;
    uint64_t serial_;
    State state_ = State::Created;
    double countdown_end_s_ = 0;  // rewarded formats: when the reward is earned
    bool rewarded_ = false;
};

std::string_view ad_state_name(AdHandle::State s);

class BannerView : public AdHandle {
public:
    BannerView(AdNetwork& n, std::string unit_id, AdSize size, AdPosition position);
    void LoadAd(const AdRequest& request);
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    AdEvent<> OnAdLoaded;
    AdEvent<AdError> OnAdFailedToLoad;

private:
    AdSize size_;
    AdPosition position_;
};

class InterstitialAd : public AdHandle {
public:
    InterstitialAd(AdNetwork& n, std::string unit_id);
    void LoadAd(const AdRequest& request);
    void Show();
    AdEvent<> OnAdLoaded;
    AdEvent<AdError> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<AdError> OnAdFailedToShow;
    AdEvent<> OnAdClosed;
};

class RewardedAd : public AdHandle {
public:
    RewardedAd(AdNetwork& n, std::string unit_id);
    void LoadAd(const AdRequest& request);
    void Show();
    AdEvent<> OnAdLoaded;
    AdEvent<AdError> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<AdError> OnAdFailedToShow;
    AdEvent<Reward> OnUserEarnedReward;
    AdEvent<> OnAdClosed;
};

class RewardedInterstitialAd : public AdHandle {
public:
    RewardedInterstitialAd(AdNetwork& n, std::string unit_id);
    void Show(std::function<void(Reward)> user_earned_reward);
    AdEvent<AdError> OnAdFailedToPresentFullScreenContent;
    AdEvent<> OnAdDidPresentFullScreenContent;
    AdEvent<> OnAdDidDismissFullScreenContent;
    AdEvent<AdValue> OnPaidEvent;

private:
    friend class AdNetwork;
    std::function<void(Reward)> reward_callback_;
};

class AppOpenAd : public AdHandle {
public:
    AppOpenAd(AdNetwork& n, std::string unit_id);
    void Show();
    AdEvent<> OnAdDidDismissFullScreenContent;
    AdEvent<AdError> OnAdFailedToPresentFullScreenContent;
    AdEvent<> OnAdDidPresentFullScreenContent;
    AdEvent<> OnAdDidRecordImpression;
    AdEvent<AdValue> OnPaidEvent;
};

class AdNetwork : public OverlayProvider {
public:
    static constexpr double kLoadDelay_s = 0.5;
    static constexpr double kSlowLoadDelay_s = 10.0;
    static constexpr double kRewardCountdown_s = 5.0;  // a rewarded ad pays after this long

    // `clock` gives the frame loop's time in seconds (the runtime's clock, virtual in tests).
    AdNetwork(Log& log, std::function<double()> clock);
    ~AdNetwork() override;
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    void set_fill(AdFill f) { fill_ = f; }
    AdFill fill() const { return fill_; }

    // --- the SDK's calls ---
    // Starts the SDK; `done` runs on the next frame (a second call completes again).
    void Initialize(std::function<void()> done);
    bool initialized() const { return initialized_; }
    void SetRequestConfiguration(RequestConfiguration c) { configuration_ = std::move(c); }
    const RequestConfiguration& request_configuration() const { return configuration_; }
    // iOS only: pause the app while a full-screen ad covers it.
    void SetiOSAppPauseOnBackground(bool on) { ios_pause_on_background_ = on; }
    bool ios_pause_on_background() const { return ios_pause_on_background_; }
    // The frame-update queue: `action` runs in the next frame's update.
    void ExecuteInUpdate(std::function<void()> action);
    // Application-state notifications (the window's focus and minimising, the driver's `app`).
    AdEvent<AppState> AppStateChanged;
    void notify_app_state(AppState s);

    void LoadRewardedInterstitial(const std::string& unit_id, const AdRequest& request,
                                  std::function<void(std::shared_ptr<RewardedInterstitialAd>, std::optional<AdError>)> done);
    void LoadAppOpen(const std::string& unit_id, ScreenOrientation orientation, const AdRequest& request,
                     std::function<void(std::shared_ptr<AppOpenAd>, std::optional<AdError>)> done);
    // Opens the ad inspector over the game; `done` gets an error when it cannot open.
    void OpenAdInspector(std::function<void(std::optional<AdError>)> done);

    // --- the frame loop ---
    // Delivers everything that is due: events queued before this update, finished loads, the
    // reward of a rewarded ad watched to its end, the frame-update queue.
    void update();

    // --- what is on screen (the driver, tests, drawing) ---
    // The full-screen ad on show, or null.
    AdHandle* showing() const;
    bool inspector_open() const { return inspector_open_; }
    // The banner on screen (loaded, not destroyed), or null.
    const BannerView* banner_on_screen() const;
    // Closes the full-screen ad on show (a rewarded one not yet watched pays nothing), or else
    // the ad inspector; false when neither is on show.
    bool close();
    // Watches the rewarded ad on show to its end at once: reward, then closed. False when no
    // rewarded ad is on show.
    bool watch();
    // The next show of any format fails to present.
    void fail_next_show() { fail_next_show_ = true; }
    // Every live handle, oldest first (the inspector's list).
    std::vector<const AdHandle*> handles() const;

    void overlay_layers(std::vector<OverlayLayer>& out) const override;
    void overlay_button(int id) override;

private:
    friend class AdHandle;
    friend class BannerView;
    friend class InterstitialAd;
    friend class RewardedAd;
    friend class RewardedInterstitialAd;
    friend class AppOpenAd;

    struct Pending {
        double due_s;
        uint64_t order;
        std::function<void()> deliver;
    };
    // Delivers `deliver` in the first update at or after `delay_s` from now, never in this one.
    void post(double delay_s, std::function<void()> deliver);
    double load_delay_s() const;
    // Starts a load; `finish` gets the error or nothing when the load ends, unless the handle
    // was destroyed meanwhile.
    void start_load(AdHandle& h, std::function<void(std::optional<AdError>)> finish);
    // A load that fires the handle's loaded or failed-to-load event when it ends.
    void load(AdHandle& h, AdEvent<>& loaded, AdEvent<AdError>& failed);
    // A full-screen show: `presented` on the next frame, or `failed` with why it could not.
    void present(AdHandle& h, std::function<void(const AdError&)> failed, std::function<void()> presented);
    // The checks every full-screen show makes; an error means the show fails.
    std::optional<AdError> begin_show(AdHandle& h);
    void end_show(AdHandle& h);
    void earn_reward(AdHandle& h);
    void trace(const AdHandle& h, std::string_view what) const;
    void register_handle(AdHandle& h);
    void forget_handle(AdHandle& h);
    double now() const { return clock_(); }

    Log& log_;
    std::function<double()> clock_;
    AdFill fill_ = AdFill::Fill;
    bool initialized_ = false;
    bool ios_pause_on_background_ = false;
    RequestConfiguration configuration_;
    std::vector<Pending> pending_;
    uint64_t order_ = 0;
    uint64_t next_serial_ = 1;
    std::vector<AdHandle*> live_;        // not owned; handles unregister as they go
    std::shared_ptr<AdHandle> on_show_;  // kept alive while on screen
    bool inspector_open_ = false;
    bool fail_next_show_ = false;
};

}  // namespace tapland
