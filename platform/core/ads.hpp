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
// A load made under a configuration with a content rating says what the request carries:
// "ad interstitial load (child-directed: true, content rating: G)".
//
// For children (set_audience) the test ads look as a family programme's ads must: a large round
// close control with a cross in the top right corner, away from the game's back button, a plain
// "Ad" badge and a look that is nothing like the game's; and one placement at a time: the banner
// leaves the screen while a full-screen ad, the inspector or anything else modal is up.

#include <cmath>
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

// Who the game's ads are for: the ad controller's `audience` in the content, or the command
// line's --ads-audience over it.
enum class AdAudience { General, Children };
// "general", "children" -> the audience; false for anything else.
bool parse_ad_audience(std::string_view text, AdAudience& out);
std::string_view ad_audience_name(AdAudience a);

struct RequestConfiguration {
    ChildDirectedTag tag_for_child_directed_treatment = ChildDirectedTag::Unspecified;
    std::vector<std::string> test_device_ids;
    // The most mature ad content allowed: "G", "PG", "T", "MA"; empty leaves the network's own.
    std::string max_ad_content_rating;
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
    // The audience the command line asks for, over the content's; empty lets the content decide.
    void set_audience_override(std::optional<AdAudience> a) { audience_override_ = a; }
    std::optional<AdAudience> audience_override() const { return audience_override_; }
    // The audience the ad controller runs with: it decides how test ads look (see the top).
    void set_audience(AdAudience a) { audience_ = a; }
    AdAudience audience() const { return audience_; }
    // For children: something else modal covers the game now (a dialog), so the banner goes.
    void set_cover_check(std::function<bool()> covered) { covered_ = std::move(covered); }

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
    // The earliest frame-loop time something is due (+infinity for nothing); empty while a
    // rewarded ad on show counts down to its reward (its seconds change on screen).
    std::optional<double> next_due_s() const;

    // --- what is on screen (the driver, tests, drawing) ---
    // The full-screen ad on show, or null.
    AdHandle* showing() const;
    // The frame-loop time the last full-screen ad left the screen; -infinity before the first.
    double last_full_screen_end_s() const { return last_full_screen_end_s_; }
    bool inspector_open() const { return inspector_open_; }
    // The banner on screen (loaded, not destroyed), or null.
    const BannerView* banner_on_screen() const;
    // Whether that banner is drawn now: for children, not while anything modal covers the game.
    bool banner_drawn() const;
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
    // What a load's request carries, for its trace line ("" without a content rating).
    std::string request_note() const;
    void full_screen_layer(const AdHandle& h, std::vector<OverlayLayer>& out) const;
    void family_full_screen_layer(const AdHandle& h, std::vector<OverlayLayer>& out) const;
    std::string reward_line(const AdHandle& h) const;  // "Reward in 3 s", "Reward earned"
    void register_handle(AdHandle& h);
    void forget_handle(AdHandle& h);
    double now() const { return clock_(); }

    Log& log_;
    std::function<double()> clock_;
    AdFill fill_ = AdFill::Fill;
    std::optional<AdAudience> audience_override_;
    AdAudience audience_ = AdAudience::General;
    std::function<bool()> covered_;
    double last_full_screen_end_s_ = -INFINITY;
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
