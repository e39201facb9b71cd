/*
 * Simulates an ad network: ads load after a delay, appear as overlay boxes and report through
 * events. Results and events go through post() into a queue that update() empties, so update()
 * must keep being called for them to arrive. A handle's state_ gates its steps: Created, Loading,
 * then Loaded or Failed, and for full-screen ads Showing and Shown, while Destroy can end it
 * early. on_show_ owns the one full-screen ad, and closing, rewards and drawing consult it.
 * Network and handles point at each other, and both destructors undo that link.
 */
#include "platform/core/ads.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/core/log.hpp"

namespace tapland {

namespace {
// Slack for rounding in sums of clock times: a delivery a hair short of its due time still counts
// as due, and the reward countdown does not round a hair over 3 s up to 4.
constexpr double kTimeEpsilon = 1e-6;
constexpr int kErrorNoFill = 3;
constexpr int kErrorNotReady = 1;
constexpr int kErrorAlreadyShowing = 2;
// begin_show compares against this code to recognise a forced presentation failure, so it must
// differ from the other two show errors.
constexpr int kErrorPresent = 4;
constexpr int kErrorNotInitialised = 0;

// A banner's density-independent pixels on the 1080-pixel-high reference frame: a landscape
// phone is about 450 dp high.
constexpr float kDpToRef = 2.4f;

// The family close control: 200 reference pixels across, at least 2 cm on a 10-inch tablet of
// any shape from 4:3 to 16:9, in the top right corner where the game has no control of its own.
constexpr float kFamilyClose_px = 200;
// With a width of 200 the control covers x 700 to 900 and y 310 to 510, which leaves 30 pixels to
// the frame's top edge at 540.
constexpr Vec2 kFamilyCloseCentre{800, 410};

// The id that both close controls carry and that overlay_button checks for.
enum Button { kClose = 0 };

const OverlayColor kInk{0.17f, 0.13f, 0.25f, 1};
const OverlayColor kBackdrop{0.10f, 0.14f, 0.22f, 0.96f};
const OverlayColor kCard{1, 1, 1, 1};
const OverlayColor kCloseFill{0.93f, 0.93f, 0.95f, 1};
const OverlayColor kBannerFill{1.0f, 0.95f, 0.62f, 1};
// The family look: greys and the ad badge's yellow, none of the game's colours.
const OverlayColor kFamilyBackdrop{0.22f, 0.22f, 0.23f, 1};
const OverlayColor kFamilyCard{0.97f, 0.97f, 0.97f, 1};
const OverlayColor kFamilyLine{0.55f, 0.55f, 0.56f, 1};
const OverlayColor kFamilyInk{0.08f, 0.08f, 0.09f, 1};
const OverlayColor kAdBadge{0.98f, 0.76f, 0.02f, 1};

std::string lower(std::string_view s) {
    std::string out(s);
    // std::tolower is undefined for negative values other than EOF, hence the cast for chars above
    // 127.
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view handle_class(AdFormat f) {
    switch (f) {
        case AdFormat::Banner: return "BannerView";
        case AdFormat::Interstitial: return "InterstitialAd";
        case AdFormat::Rewarded: return "RewardedAd";
        case AdFormat::RewardedInterstitial: return "RewardedInterstitialAd";
        case AdFormat::AppOpen: return "AppOpenAd";
    }
    return "Ad";
}

std::string_view format_title(AdFormat f) {
    switch (f) {
        case AdFormat::Banner: return "Banner";
        case AdFormat::Interstitial: return "Interstitial";
        case AdFormat::Rewarded: return "Rewarded";
        case AdFormat::RewardedInterstitial: return "Rewarded interstitial";
        case AdFormat::AppOpen: return "App open";
    }
    return "";
}

// The two formats that have a countdown, a reward line on screen and an effect in watch().
bool is_rewarded(AdFormat f) { return f == AdFormat::Rewarded || f == AdFormat::RewardedInterstitial; }

OverlayBox text_box(Vec2 centre, Vec2 size, std::string text, float font_px) {
    OverlayBox b;
    b.centre = centre;
    b.size = size;
    // Transparent by default, so plain text shows what lies behind it; the banner, the badge and
    // the close button set their own fill afterwards.
    b.fill = {0, 0, 0, 0};
    b.text = std::move(text);
    b.font_px = font_px;
    b.text_color = kInk;
    return b;
}

OverlayBox close_button(Vec2 centre, std::string label = "Close") {
    OverlayBox b = text_box(centre, {260, 110}, std::move(label), 52);
    b.fill = kCloseFill;
    b.outline_px = 5;
    b.corner_px = 28;
    b.button = kClose;
    return b;
}

void backdrop_and_card(OverlayLayer& layer, Vec2 card_size) {
    OverlayBox back;
    back.whole_window = true;
    back.fill = kBackdrop;
    // The backdrop goes in before the card and callers add their texts after both, so the list
    // runs from back to front.
    layer.boxes.push_back(back);
    OverlayBox card;
    card.size = card_size;
    card.fill = kCard;
    card.outline_px = 8;
    card.corner_px = 40;
    layer.boxes.push_back(card);
}
}  // namespace

// --- names ----------------------------------------------------------------------------------

std::string_view ad_format_name(AdFormat f) {
    // These names go into the trace lines, for example "ad app-open loaded".
    switch (f) {
        case AdFormat::Banner: return "banner";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::RewardedInterstitial: return "rewarded-interstitial";
        case AdFormat::AppOpen: return "app-open";
    }
    return "?";
}

std::string_view ad_state_name(AdHandle::State s) {
    switch (s) {
        case AdHandle::State::Created: return "created";
        case AdHandle::State::Loading: return "loading";
        case AdHandle::State::Loaded: return "loaded";
        case AdHandle::State::Failed: return "failed";
        case AdHandle::State::Showing: return "showing";
        case AdHandle::State::Shown: return "shown";
        case AdHandle::State::Destroyed: return "destroyed";
    }
    return "?";
}

// Matches the exact lower-case words: "True" is refused. On false `out` keeps its old value, so a
// caller's default survives bad text.
bool parse_child_directed_tag(std::string_view text, ChildDirectedTag& out) {
    if (text == "unspecified") out = ChildDirectedTag::Unspecified;
    else if (text == "true") out = ChildDirectedTag::True;
    else if (text == "false") out = ChildDirectedTag::False;
    else return false;
    return true;
}

// Gives back the same words that parse_child_directed_tag accepts, so a tag can be written out and
// read in again.
std::string_view child_directed_tag_name(ChildDirectedTag t) {
    switch (t) {
        case ChildDirectedTag::Unspecified: return "unspecified";
        case ChildDirectedTag::True: return "true";
        case ChildDirectedTag::False: return "false";
    }
    return "?";
}

// As with the tag parser, unknown text returns false and leaves `out` untouched.
bool parse_ad_audience(std::string_view text, AdAudience& out) {
    if (text == "general") out = AdAudience::General;
    else if (text == "children") out = AdAudience::Children;
    else return false;
    return true;
}

std::string_view ad_audience_name(AdAudience a) { return a == AdAudience::Children ? "children" : "general"; }

std::string_view app_state_name(AppState s) { return s == AppState::Foreground ? "Foreground" : "Background"; }

// A load without fill reads "Code: 3, Message: No fill".
std::string AdError::to_string() const { return "Code: " + std::to_string(code) + ", Message: " + message; }

// --- handles --------------------------------------------------------------------------------

AdHandle::AdHandle(AdNetwork& n, AdFormat f, std::string unit_id)
    : network_(&n), format_(f), unit_id_(std::move(unit_id)), serial_(n.next_serial_++) {
    // The network keeps a plain pointer to the handle until the destructor takes it back.
    n.register_handle(*this);
}

AdHandle::~AdHandle() {
    // network_ is null here if the network was destroyed first.
    if (network_) network_->forget_handle(*this);
}

std::string AdHandle::ToString() const {
    // The third handle made on a network whose serials start at 1 reads for example
    // "RewardedAd#3(loaded)".
    return std::string(handle_class(format_)) + "#" + std::to_string(serial_) + "(" + std::string(ad_state_name(state_)) + ")";
}

// Destroying the ad on show takes it off the screen and records the end time as end_show does, but
// queues no closed event. A load still under way is dropped when its delivery finds the state is
// no longer Loading. The handle stays registered until its destructor runs, which is why handles()
// filters by state.
void AdHandle::Destroy() {
    if (state_ == State::Destroyed) return;
    if (network_) {
        network_->trace(*this, "destroy");
        if (network_->on_show_.get() == this) {
            network_->on_show_.reset();
            network_->last_full_screen_end_s_ = network_->now();
        }
    }
    state_ = State::Destroyed;
}

BannerView::BannerView(AdNetwork& n, std::string unit_id, AdSize size, AdPosition position)
    : AdHandle(n, AdFormat::Banner, std::move(unit_id)), size_(size), position_(position) {}

void BannerView::LoadAd(const AdRequest&) {
    if (!network_) return;
    // The plain `this` is valid when this runs, because start_load calls it only while holding a
    // locked reference to the handle. A banner never enters Showing: Loaded is the state that puts
    // it on screen.
    network_->start_load(*this, [this](std::optional<AdError> e) {
        if (e) return OnAdFailedToLoad.fire(*e);
        network_->trace(*this, "show");  // a banner appears as soon as it has loaded
        OnAdLoaded.fire();
    });
}

InterstitialAd::InterstitialAd(AdNetwork& n, std::string unit_id) : AdHandle(n, AdFormat::Interstitial, std::move(unit_id)) {}

void InterstitialAd::LoadAd(const AdRequest&) {
    if (network_) network_->load(*this, OnAdLoaded, OnAdFailedToLoad);
}

void InterstitialAd::Show() {
    // Both callbacks run from a later update(), and present() first checks that the handle still
    // exists, which is what lets them capture `this`.
    if (network_) network_->present(*this, [this](const AdError& e) { OnAdFailedToShow.fire(e); }, [this] { OnAdOpening.fire(); });
}

RewardedAd::RewardedAd(AdNetwork& n, std::string unit_id) : AdHandle(n, AdFormat::Rewarded, std::move(unit_id)) {}

void RewardedAd::LoadAd(const AdRequest&) {
    if (network_) network_->load(*this, OnAdLoaded, OnAdFailedToLoad);
}

void RewardedAd::Show() {
    if (network_) network_->present(*this, [this](const AdError& e) { OnAdFailedToShow.fire(e); }, [this] { OnAdOpening.fire(); });
}

RewardedInterstitialAd::RewardedInterstitialAd(AdNetwork& n, std::string unit_id)
    : AdHandle(n, AdFormat::RewardedInterstitial, std::move(unit_id)) {}

void RewardedInterstitialAd::Show(std::function<void(Reward)> user_earned_reward) {
    if (!network_) return;
    // Stored only when the ad can be shown. A second Show during the presentation fails, and must
    // not replace the callback that the running ad will reward.
    if (state() == State::Loaded) reward_callback_ = std::move(user_earned_reward);
    network_->present(
        *this, [this](const AdError& e) { OnAdFailedToPresentFullScreenContent.fire(e); },
        [this] {
            OnAdDidPresentFullScreenContent.fire();
            OnPaidEvent.fire(AdValue{});
        });
}

AppOpenAd::AppOpenAd(AdNetwork& n, std::string unit_id) : AdHandle(n, AdFormat::AppOpen, std::move(unit_id)) {}

void AppOpenAd::Show() {
    if (!network_) return;
    network_->present(
        *this, [this](const AdError& e) { OnAdFailedToPresentFullScreenContent.fire(e); },
        [this] {
            // All three events fire within one delivery, so no other queued event can come between
            // them.
            OnAdDidPresentFullScreenContent.fire();
            OnAdDidRecordImpression.fire();
            OnPaidEvent.fire(AdValue{});
        });
}

// --- the network ----------------------------------------------------------------------------

AdNetwork::AdNetwork(Log& log, std::function<double()> clock) : log_(log), clock_(std::move(clock)) {}

AdNetwork::~AdNetwork() {
    // Handles may outlive the network. With the pointer cleared, their load and show calls return
    // without doing anything.
    for (AdHandle* h : live_) h->network_ = nullptr;
}

void AdNetwork::register_handle(AdHandle& h) { live_.push_back(&h); }

void AdNetwork::forget_handle(AdHandle& h) { live_.erase(std::remove(live_.begin(), live_.end(), &h), live_.end()); }

// Leaves out handles that were destroyed but are still held somewhere.
std::vector<const AdHandle*> AdNetwork::handles() const {
    std::vector<const AdHandle*> out;
    for (const AdHandle* h : live_)
        if (h->state() != AdHandle::State::Destroyed) out.push_back(h);
    return out;
}

void AdNetwork::trace(const AdHandle& h, std::string_view what) const {
    log_.trace("ad " + std::string(ad_format_name(h.format())) + " " + std::string(what));
}

std::string AdNetwork::request_note() const {
    const RequestConfiguration& c = configuration_;
    // The rating alone decides whether there is a note: without one the load line stays bare
    // whatever the tag says.
    if (c.max_ad_content_rating.empty()) return "";
    return " (child-directed: " + std::string(child_directed_tag_name(c.tag_for_child_directed_treatment)) +
           ", content rating: " + c.max_ad_content_rating + ")";
}

void AdNetwork::post(double delay_s, std::function<void()> deliver) {
    // A delay of 0 still means a later update(), never a call from inside post(). The rising order
    // number settles ties between equal due times and tells update() which entries were queued
    // before it began.
    pending_.push_back({now() + delay_s, order_++, std::move(deliver)});
}

double AdNetwork::load_delay_s() const { return fill_ == AdFill::Slow ? kSlowLoadDelay_s : kLoadDelay_s; }

void AdNetwork::Initialize(std::function<void()> done) {
    post(0, [this, done = std::move(done)] {
        // Set before `done` runs, so that `done` can already open the inspector. Loading and
        // showing do not check this flag here.
        initialized_ = true;
        if (done) done();
    });
}

void AdNetwork::ExecuteInUpdate(std::function<void()> action) { post(0, std::move(action)); }

void AdNetwork::notify_app_state(AppState s) {
    post(0, [this, s] { AppStateChanged.fire(s); });
}

void AdNetwork::start_load(AdHandle& h, std::function<void(std::optional<AdError>)> finish) {
    // A failed, shown or destroyed handle cannot be loaded again either; the game needs a new one.
    if (h.state_ != AdHandle::State::Created) return;  // an ad loads once
    h.state_ = AdHandle::State::Loading;
    trace(h, "load" + request_note());
    // With fill off nothing is queued: the handle stays in Loading and neither the loaded nor the
    // failed event comes.
    if (fill_ == AdFill::Off) return;
    // Decided when the load starts, so a change of fill during the delay does not alter this
    // load's result.
    const bool fails = fill_ == AdFill::NoFill;
    // Holds only a weak reference, so a pending load does not keep a dropped handle alive. The
    // handle must be owned by a shared_ptr, or the lock fails and no result is delivered.
    post(load_delay_s(), [this, w = h.weak_from_this(), fails, finish = std::move(finish)] {
        auto hp = w.lock();
        if (!hp || hp->state_ != AdHandle::State::Loading) return;  // dropped or destroyed meanwhile
        // The state changes before `finish` runs, so a handler can call Show straight from its
        // loaded event.
        hp->state_ = fails ? AdHandle::State::Failed : AdHandle::State::Loaded;
        trace(*hp, fails ? "failed" : "loaded");
        finish(fails ? std::optional<AdError>(AdError{kErrorNoFill, "No fill"}) : std::nullopt);
    });
}

// The events are captured by reference and must be members of `h`: start_load keeps `h` alive
// while they fire, but nothing else.
void AdNetwork::load(AdHandle& h, AdEvent<>& loaded, AdEvent<AdError>& failed) {
    start_load(h, [&loaded, &failed](std::optional<AdError> e) {
        if (e) failed.fire(*e);
        else loaded.fire();
    });
}

void AdNetwork::present(AdHandle& h, std::function<void(const AdError&)> failed, std::function<void()> presented) {
    // The handle may be dropped before its event is delivered; then nobody is told.
    auto w = h.weak_from_this();
    // The state changes here at once and only the events wait, so showing() already returns the ad
    // before its opening event has fired.
    if (auto e = begin_show(h)) {
        post(0, [w, failed = std::move(failed), e = *e] { if (!w.expired()) failed(e); });
        return;
    }
    post(0, [w, presented = std::move(presented)] { if (!w.expired()) presented(); });
}

void AdNetwork::LoadRewardedInterstitial(const std::string& unit_id, const AdRequest&,
                                         std::function<void(std::shared_ptr<RewardedInterstitialAd>, std::optional<AdError>)> done) {
    // The lambda below holds the only lasting reference until the load ends. With fill off
    // start_load discards that lambda, so the ad is freed and `done` is never called.
    auto ad = std::make_shared<RewardedInterstitialAd>(*this, unit_id);
    // The network keeps the ad until its load has ended; then only the game holds it.
    start_load(*ad, [ad, done = std::move(done)](std::optional<AdError> e) mutable {
        if (e) done(nullptr, e);
        else done(ad, std::nullopt);
        ad.reset();
    });
}

void AdNetwork::LoadAppOpen(const std::string& unit_id, ScreenOrientation, const AdRequest&,
                            std::function<void(std::shared_ptr<AppOpenAd>, std::optional<AdError>)> done) {
    auto ad = std::make_shared<AppOpenAd>(*this, unit_id);
    // Ownership works as in LoadRewardedInterstitial; the orientation and the request have no
    // influence on the load.
    start_load(*ad, [ad, done = std::move(done)](std::optional<AdError> e) mutable {
        if (e) done(nullptr, e);
        else done(ad, std::nullopt);
        ad.reset();
    });
}

void AdNetwork::OpenAdInspector(std::function<void(std::optional<AdError>)> done) {
    if (!initialized_) {
        // The refusal is queued as well, so `done` never runs before OpenAdInspector has returned.
        post(0, [done = std::move(done)] { done(AdError{kErrorNotInitialised, "The ad network is not initialised."}); });
        return;
    }
    // Opening it again while it is open adds no trace line but still reports success. `done`
    // reports the opening, not the closing.
    if (!inspector_open_) log_.trace("ad inspector open");
    inspector_open_ = true;
    post(0, [done = std::move(done)] { done(std::nullopt); });
}

std::optional<AdError> AdNetwork::begin_show(AdHandle& h) {
    std::optional<AdError> error;
    // The order of the checks matters: an ad that is not ready, or blocked by another one, does
    // not use up fail_next_show_, which waits for the next show that would otherwise succeed.
    if (h.state_ != AdHandle::State::Loaded) error = AdError{kErrorNotReady, "The ad is not ready to be shown."};
    else if (on_show_) error = AdError{kErrorAlreadyShowing, "Another ad is on show."};
    else if (fail_next_show_) error = AdError{kErrorPresent, "The ad failed to present."};
    if (error) {
        // Only the forced failure spends the ad. One refused because another ad is on show stays
        // Loaded and can be shown later.
        if (fail_next_show_ && error->code == kErrorPresent) {
            fail_next_show_ = false;
            h.state_ = AdHandle::State::Failed;  // a failed presentation uses the ad up
        }
        trace(h, "show failed");
        return error;
    }
    h.state_ = AdHandle::State::Showing;
    h.rewarded_ = false;
    h.countdown_end_s_ = now() + kRewardCountdown_s;
    // A strong reference: the ad stays on screen even if the game drops its own handle meanwhile.
    on_show_ = h.shared_from_this();
    trace(h, "show");
    if (is_rewarded(h.format_)) {
        // The ad may be closed or destroyed before the countdown ends, so the delivery checks that
        // this same ad is still on show before it grants the reward.
        post(kRewardCountdown_s, [this, w = h.weak_from_this()] {
            auto hp = w.lock();
            if (hp && hp->state_ == AdHandle::State::Showing && on_show_ == hp) earn_reward(*hp);
        });
    }
    return std::nullopt;
}

void AdNetwork::earn_reward(AdHandle& h) {
    // Both the countdown and watch() lead here; the flag keeps one presentation from paying twice.
    if (h.rewarded_) return;
    h.rewarded_ = true;
    trace(h, "reward");
    // The two rewarded classes report differently, one through an event and the other through the
    // callback given to Show. The plain pointer is used only after the weak reference shows that
    // the handle still exists.
    if (auto* r = dynamic_cast<RewardedAd*>(&h)) {
        post(0, [w = h.weak_from_this(), r] { if (!w.expired()) r->OnUserEarnedReward.fire(Reward{}); });
    } else if (auto* ri = dynamic_cast<RewardedInterstitialAd*>(&h)) {
        post(0, [w = h.weak_from_this(), ri] { if (!w.expired() && ri->reward_callback_) ri->reward_callback_(Reward{}); });
    }
}

void AdNetwork::end_show(AdHandle& h) {
    // Needed because on_show_ may be the last owner of `h`, which is still used after the reset
    // below.
    std::shared_ptr<AdHandle> keep = on_show_;  // the handle stays alive until its event ran
    on_show_.reset();
    last_full_screen_end_s_ = now();
    h.state_ = AdHandle::State::Shown;
    trace(h, "closed");
    // Capturing `keep` means the closed event arrives even if the game has dropped the handle,
    // unlike the events queued by present(), which are then skipped.
    post(0, [keep, &h] {
        // Each class has its own closing event and the base class has none in common, hence the
        // casts.
        if (auto* i = dynamic_cast<InterstitialAd*>(&h)) i->OnAdClosed.fire();
        else if (auto* r = dynamic_cast<RewardedAd*>(&h)) r->OnAdClosed.fire();
        else if (auto* ri = dynamic_cast<RewardedInterstitialAd*>(&h)) ri->OnAdDidDismissFullScreenContent.fire();
        else if (auto* a = dynamic_cast<AppOpenAd*>(&h)) a->OnAdDidDismissFullScreenContent.fire();
    });
}

AdHandle* AdNetwork::showing() const { return on_show_.get(); }

const BannerView* AdNetwork::banner_on_screen() const {
    const BannerView* last = nullptr;
    for (const AdHandle* h : live_)
        if (h->format() == AdFormat::Banner && h->state() == AdHandle::State::Loaded) last = static_cast<const BannerView*>(h);
    return last;
}

// For a general audience a loaded banner is always drawn. For children it gives way to a
// full-screen ad, to the inspector and to whatever covered_ reports; an unset covered_ counts as
// not covered.
bool AdNetwork::banner_drawn() const {
    if (!banner_on_screen()) return false;
    if (audience_ != AdAudience::Children) return true;
    return !on_show_ && !inspector_open_ && !(covered_ && covered_());
}

// Closes one thing per call, the full-screen ad before the inspector, and returns false if neither
// was open. A rewarded ad closed before its countdown ends earns nothing.
bool AdNetwork::close() {
    if (on_show_) {
        end_show(*on_show_);
        return true;
    }
    if (inspector_open_) {
        inspector_open_ = false;
        log_.trace("ad inspector closed");
        return true;
    }
    return false;
}

bool AdNetwork::watch() {
    if (!on_show_ || !is_rewarded(on_show_->format_)) return false;
    // The reward must be queued before the closing: with order numbers 7 and 8 the game hears of
    // the reward first and of the close second. If the countdown has already paid, this call does
    // nothing.
    earn_reward(*on_show_);
    end_show(*on_show_);
    return true;
}

void AdNetwork::update() {
    // Only what was queued before this update is due now: a delivery that queues another one
    // (a handler that loads again) waits for the next frame, so nothing here can loop.
    const uint64_t last = order_;
    const double t = now();
    for (;;) {
        // Picks the earliest due entry, and the lower order number on a tie. The search starts
        // afresh after each delivery because a handler may add to pending_ and so invalidate
        // iterators.
        auto best = pending_.end();
        for (auto it = pending_.begin(); it != pending_.end(); ++it) {
            if (it->order >= last || it->due_s > t + kTimeEpsilon) continue;
            if (best == pending_.end() || it->due_s < best->due_s || (it->due_s == best->due_s && it->order < best->order))
                best = it;
        }
        if (best == pending_.end()) return;
        // Moved out and erased before the call, so that the handler can change pending_ without
        // touching the entry being run.
        std::function<void()> deliver = std::move(best->deliver);
        pending_.erase(best);
        deliver();
    }
}

std::optional<double> AdNetwork::next_due_s() const {
    // A rewarded ad counts its seconds down on screen.
    if (on_show_ && is_rewarded(on_show_->format_) && !on_show_->rewarded_) return std::nullopt;
    double due = INFINITY;
    for (const Pending& p : pending_) due = std::min(due, p.due_s);
    return due;
}

// --- drawing --------------------------------------------------------------------------------

void AdNetwork::overlay_layers(std::vector<OverlayLayer>& out) const {
    if (const BannerView* b = banner_drawn() ? banner_on_screen() : nullptr) {
        OverlayLayer layer;
        // A 320 x 50 dp banner becomes 768 x 120 reference pixels; its centre then lies at y 480
        // at the top or -480 at the bottom, flush with the frame's edge.
        const Vec2 size{b->size().width_dp * kDpToRef, b->size().height_dp * kDpToRef};
        const float y = b->position() == AdPosition::Top ? 540 - size.y * 0.5f : -540 + size.y * 0.5f;
        OverlayBox box = text_box({0, y}, size, "Test Ad  \xC2\xB7  banner " + std::to_string(b->size().width_dp) + " x " +
                                                    std::to_string(b->size().height_dp), 42);
        box.fill = kBannerFill;
        box.outline_px = 4;
        layer.boxes.push_back(box);
        out.push_back(std::move(layer));
    }
    // The ad hides the inspector if both are open; closing the ad brings the inspector back.
    if (on_show_) {
        if (audience_ == AdAudience::Children) family_full_screen_layer(*on_show_, out);
        else full_screen_layer(*on_show_, out);
    } else if (inspector_open_) {
        OverlayLayer layer;
        layer.modal = true;
        backdrop_and_card(layer, {1600, 900});
        layer.boxes.push_back(text_box({-200, 350}, {1000, 120}, "Ad inspector", 90));
        std::string devices;
        // The separator goes in front of each id but the first, so two ids read "a, b".
        for (const auto& d : configuration_.test_device_ids) devices += (devices.empty() ? "" : ", ") + d;
        std::string lines = "Child-directed: " + std::string(child_directed_tag_name(configuration_.tag_for_child_directed_treatment)) +
                            (configuration_.max_ad_content_rating.empty() ? "" : "\nContent rating: " + configuration_.max_ad_content_rating) +
                            "\nTest devices: " + (devices.empty() ? "none" : devices) + "\n";
        for (const AdHandle* h : handles())
            lines += "\n" + std::string(format_title(h->format())) + ": " + std::string(ad_state_name(h->state())) + "  (" + h->unit_id() + ")";
        if (handles().empty()) lines += "\nNo ads yet.";
        layer.boxes.push_back(text_box({0, -60}, {1460, 620}, lines, 40));
        layer.boxes.push_back(close_button({610, 350}));
        out.push_back(std::move(layer));
    }
}

// The look for a general audience. The layer is modal, and the reward line appears only for the
// two rewarded formats.
void AdNetwork::full_screen_layer(const AdHandle& h, std::vector<OverlayLayer>& out) const {
    OverlayLayer layer;
    layer.modal = true;
    backdrop_and_card(layer, {1300, 780});
    layer.boxes.push_back(text_box({0, 230}, {1100, 150}, "Test Ad", 120));
    layer.boxes.push_back(text_box({0, 90}, {1100, 90}, std::string(format_title(h.format_)) + " from the simulated ad network", 50));
    layer.boxes.push_back(text_box({0, -10}, {1100, 70}, h.unit_id_, 36));
    if (is_rewarded(h.format_)) layer.boxes.push_back(text_box({0, -150}, {1100, 110}, reward_line(h), 72));
    // At 260 x 110 the button reaches x 600 and y 355, inside the card's edges at 650 and 390.
    layer.boxes.push_back(close_button({470, 300}));
    out.push_back(std::move(layer));
}

// A family programme's ad: a plain grey frame with the "Ad" badge, square where the game is
// round, and the large round close control with a cross (no word to read) in the top right
// corner, mirroring the game's back button, so a child's reach for back never lands on it.
void AdNetwork::family_full_screen_layer(const AdHandle& h, std::vector<OverlayLayer>& out) const {
    OverlayLayer layer;
    layer.modal = true;
    OverlayBox back;
    back.whole_window = true;
    back.fill = kFamilyBackdrop;
    layer.boxes.push_back(back);
    OverlayBox card;
    card.size = {1400, 760};
    card.fill = kFamilyCard;
    card.outline = kFamilyLine;
    card.outline_px = 3;
    layer.boxes.push_back(card);
    OverlayBox badge = text_box({-610, 325}, {150, 84}, "Ad", 60);
    badge.fill = kAdBadge;
    badge.corner_px = 8;
    badge.text_color = kFamilyInk;
    layer.boxes.push_back(badge);
    // text_box writes in the game's ink colour, so this helper replaces it with the family ink for
    // each line of text.
    auto line = [&](Vec2 centre, Vec2 size, std::string text, float font_px) {
        OverlayBox b = text_box(centre, size, std::move(text), font_px);
        b.text_color = kFamilyInk;
        layer.boxes.push_back(b);
    };
    line({0, 190}, {1200, 130}, "Advertisement", 100);
    line({0, 60}, {1200, 80}, "Test " + lower(format_title(h.format_)) + " ad from the simulated ad network", 44);
    line({0, -30}, {1200, 60}, h.unit_id_, 32);
    if (is_rewarded(h.format_)) line({0, -170}, {1200, 110}, reward_line(h), 72);
    OverlayBox close;
    close.centre = kFamilyCloseCentre;
    close.size = {kFamilyClose_px, kFamilyClose_px};
    // Half the side length, 100 for a control of 200, rounds the square into a circle.
    close.corner_px = kFamilyClose_px * 0.5f;
    close.fill = kFamilyCard;
    close.outline = kFamilyInk;
    close.outline_px = 6;
    close.cross_px = 24;
    close.text_color = kFamilyInk;
    close.button = kClose;
    layer.boxes.push_back(close);
    out.push_back(std::move(layer));
}

std::string AdNetwork::reward_line(const AdHandle& h) const {
    if (h.rewarded_) return "Reward earned";
    // Rounds up, so 4.2 s left reads "5 s". The minimum of 1 keeps the line from showing 0 between
    // the end of the countdown and the update() that delivers the reward.
    const int left = std::max(1, int(std::ceil(h.countdown_end_s_ - now() - kTimeEpsilon)));
    return "Reward in " + std::to_string(left) + " s";
}

void AdNetwork::overlay_button(int id) {
    // Other ids are ignored. close() finds out for itself whether the press was meant for an ad or
    // the inspector.
    if (id == kClose) close();
}

}  // namespace tapland
