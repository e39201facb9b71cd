/*
 * Runs the ads as request, event and show steps over the runtime's AdNetwork. on_started hands
 * over audience and request settings before it initializes the network, whose answer starts the
 * first interstitial and app-open loads from the frame loop. Request methods load an ad and hook
 * up handlers; handlers log, reload or unlock; show methods present what is loaded or ask for
 * more. What must outlast a scene, such as the unlocked walkthrough and the cool-down, sits in
 * AdRunState, while ad handles and retry pacing belong to the controller. Links out leave through
 * open_link, which applies the audience's rules.
 */
#include "ads/ad_network_controller.hpp"

#include <algorithm>
#include <cctype>
#include <regex>

#include "platform/core/app_services.hpp"
#include "platform/core/dialogs.hpp"
#include "platform/core/file_io.hpp"
#include "platform/core/log.hpp"
#include "platform/core/run_state.hpp"
#include "platform/core/runtime_services.hpp"
#include "platform/core/type_builder.hpp"
#include "shell/game_controller.hpp"
#include "shell/content_errors.hpp"
#include "shell/grownups_gate.hpp"

namespace tapland {

namespace {
constexpr double kAdLoaderStep_s = 3.0;     // "Ad_Loader" is up for two of these
// Counted from the start of the sequence, not from the ad: with 6 seconds of "Ad_Loader" in front,
// about 234 seconds are left when the ad is due.
constexpr double kDelayedInterstitialCooldown_s = 240.0;
constexpr double kFirstRetry_s = 1.0;
// Caps the doubling: after pauses of 1, 2, 4, 8, 16 and 32 seconds the next would be 64 and
// becomes 60.
constexpr double kLongestRetry_s = 60.0;
constexpr const char* kSimulatorDevice = "SIMULATOR";

template <class H>
std::string handle_text(const std::shared_ptr<H>& h) {
    // A null handle is normal here, before the first request of a format, so it gets a text of its
    // own instead of a call through null.
    return h ? h->ToString() : "none";
}

// A host name: dot-separated labels of letters, digits and inner hyphens, each 1 to 63
// characters, 253 in all. Checked by hand, one pass: a pattern matcher recurses per character.
bool is_host_name(const std::string& host) {
    if (host.empty() || host.size() > 253) return false;
    // Counts the characters of the current label; 0 means that none has come since the start or
    // the last dot. For "play.google.com" it runs to 4, back to 0, to 6, back to 0, then to 3.
    size_t label = 0;
    for (size_t i = 0; i < host.size(); ++i) {
        const char c = host[i];
        if (c == '.') {
            // A dot must close a label that is not empty and does not end in a hyphen. The order
            // of the tests matters: a dot at index 0 has label 0, so host[i - 1] is not read
            // there.
            if (label == 0 || host[i - 1] == '-') return false;
            label = 0;
        } else if (std::isalnum(static_cast<unsigned char>(c)) || (c == '-' && label > 0)) {
            // A hyphen gets here only with label above 0, so a leading one falls through to the
            // refusal below. The cast to unsigned char is needed because std::isalnum is undefined
            // for negative char values.
            if (++label > 63) return false;
        } else {
            return false;
        }
    }
    // No dot closes the last label, so the dot's two checks are made here once more. A name with a
    // trailing dot, like "a.com.", ends with label 0 and is refused.
    return label > 0 && host.back() != '-';
}
}  // namespace

// The getter and setter of a class-wide field kept in the run's AdRunState.
template <class T>
auto shared_get(T AdRunState::*member) {
    // Keeps the pointer to the member, not a reference to the state, so the AdRunState is looked
    // up through the given controller at the time of each read.
    return [member](const AdNetworkController& z) { return z.shared().*member; };
}
template <class T>
auto shared_set(T AdRunState::*member) {
    return [member](AdNetworkController& z, T value) { z.shared().*member = std::move(value); };
}

// Builds the table that ties the content's names to fields, run state and operations. The static
// local is built at the first call and shared by all later ones. The strings are the names the
// content uses, so changing one breaks content that refers to it, whatever the C++ member is
// called.
const ComponentType& AdNetworkController::describe() {
    static const ComponentType t =
        TypeBuilder<AdNetworkController>("ZOV_Script")
            .readonly("APPOPEN_TIMEOUT", [](const AdNetworkController&) { return format_number(kAppOpenLifetime_s); })
            .readonly("appOpenExpireTime", [](const AdNetworkController& z) { return format_number(z.app_open_expires_at); })
            .readonly("appOpenAd", [](const AdNetworkController& z) { return handle_text(z.app_open_ad); })
            .readonly("isShowingAppOpenAd", [](const AdNetworkController& z) { return std::string(z.showing_app_open_ad ? "true" : "false"); })
            .readonly("bannerView", [](const AdNetworkController& z) { return handle_text(z.banner); })
            .readonly("interstitial", [](const AdNetworkController& z) { return handle_text(z.interstitial); })
            .readonly("rewardedAd", [](const AdNetworkController& z) { return handle_text(z.rewarded_ad); })
            .readonly("rewardedInterstitialAd", [](const AdNetworkController& z) { return handle_text(z.rewarded_interstitial); })
            .field("android_app_open_ad", &AdNetworkController::android_app_open_unit)
            .field("android_bta_ad", &AdNetworkController::android_banner_unit)
            .field("android_ita_ad", &AdNetworkController::android_interstitial_unit)
            .field("android_RV_ad", &AdNetworkController::android_rewarded_unit)
            .field("android_ita_RV_ad", &AdNetworkController::android_rewarded_interstitial_unit)
            .field("ios_app_open_ad", &AdNetworkController::ios_app_open_unit)
            .field("IOS_bta_ad", &AdNetworkController::ios_banner_unit)
            .field("IOS_ita_ad", &AdNetworkController::ios_interstitial_unit)
            .field("IOS_RV_ad", &AdNetworkController::ios_rewarded_unit)
            .field("IOS_ita_RV_ad", &AdNetworkController::ios_rewarded_interstitial_unit)
            .field("test_device_id", &AdNetworkController::test_device_id)
            .field("request_keyword", &AdNetworkController::request_keyword)
            .field("child_directed_treatment", &AdNetworkController::child_directed_treatment)
            .field("store_host", &AdNetworkController::store_host)
            .field("audience", &AdNetworkController::audience)
            .field("first_interstitial_after", &AdNetworkController::first_interstitial_after)
            .field("interstitial_gap", &AdNetworkController::interstitial_gap)
            .field("gate", &AdNetworkController::gate)
            .shared_field<std::string>("app_open_id", shared_get(&AdRunState::last_app_open_unit),
                                       shared_set(&AdRunState::last_app_open_unit))
            .shared_field<std::string>("banner_id", shared_get(&AdRunState::last_banner_unit),
                                       shared_set(&AdRunState::last_banner_unit))
            .shared_field<std::string>("interestial_id", shared_get(&AdRunState::last_interstitial_unit),
                                       shared_set(&AdRunState::last_interstitial_unit))
            .shared_field<std::string>("interestial_RV_id", shared_get(&AdRunState::last_rewarded_interstitial_unit),
                                       shared_set(&AdRunState::last_rewarded_interstitial_unit))
            .shared_field<std::string>("Rewarded_video_id", shared_get(&AdRunState::last_rewarded_unit),
                                       shared_set(&AdRunState::last_rewarded_unit))
            .shared_field<bool>("ad_loaded_msg", shared_get(&AdRunState::ad_loaded_message),
                                shared_set(&AdRunState::ad_loaded_message))
            .shared_field<bool>("ita_fst_ad", shared_get(&AdRunState::first_interstitial),
                                shared_set(&AdRunState::first_interstitial))
            .readonly("Global", [](const AdNetworkController& z) {
                // Null between new_scene() and the next lookup of the game controller, and also
                // when the root has no such component.
                const GameController* c = z.shared().controller;
                return std::string(c ? c->object().path() : "none");
            })
            .shared_field<bool>("walkthrough_enabled", shared_get(&AdRunState::walkthrough_unlocked),
                                shared_set(&AdRunState::walkthrough_unlocked))
            .shared_field<bool>("Walthrough_Ad_Ready", shared_get(&AdRunState::walkthrough_ad_ready),
                                shared_set(&AdRunState::walkthrough_ad_ready))
            .shared_field<bool>("ad_value", shared_get(&AdRunState::delayed_interstitial_allowed),
                                shared_set(&AdRunState::delayed_interstitial_allowed))
            .readonly("retry_pause", [](const AdNetworkController& z) { return format_number(z.retry_pause_s_); })
            .op("ShowInterestialAds", &AdNetworkController::show_interstitial)
            .op("OnBackToMenu", &AdNetworkController::on_back_to_menu)
            .op("RequestInterstitial", &AdNetworkController::request_interstitial)
            .op("Destroy_Interstitial_Ad", &AdNetworkController::destroy_interstitial)
            .op("ShowBannerAds", &AdNetworkController::show_banner)
            .op("RequestBanner", &AdNetworkController::request_banner)
            .op("Hide_Banner_Ad", &AdNetworkController::hide_banner)
            .op("ita_mid_call", &AdNetworkController::start_delayed_interstitial)
            .op("final_app_ita", &AdNetworkController::keep_ad_loader_up)
            .op("final_ita_Ad", &AdNetworkController::show_delayed_interstitial)
            .op("ad_value_fun", &AdNetworkController::reopen_delayed_interstitial)
            .op("RetryInterstitial", &AdNetworkController::retry_interstitial)
            .op("ShowRewardedAds", &AdNetworkController::offer_walkthrough)
            .op("Show_Walkthrough_RewardedAds", &AdNetworkController::show_walkthrough_ad)
            .op("Request_RV_Ad", &AdNetworkController::request_rewarded_ad)
            .op("Request_RV_Ita_Ad", &AdNetworkController::request_rewarded_interstitial)
            .op("ShowRewardedInterstitialAd", &AdNetworkController::show_rewarded_interstitial)
            .op("Reward_climed", &AdNetworkController::unlock_walkthrough)
            .op("RV_Closed", &AdNetworkController::rewarded_ad_closed)
            .op("Walkthrough_Ad_Ready", &AdNetworkController::mark_walkthrough_ad_ready)
            .op("RequestAndLoadAppOpenAd", &AdNetworkController::request_app_open_ad)
            .op("ShowAppOpenAd", &AdNetworkController::show_app_open_ad)
            .op("OpenAdInspector", &AdNetworkController::open_ad_inspector)
            .op("Rating_Game", &AdNetworkController::ask_for_rating)
            .op("Quit_fun", &AdNetworkController::ask_to_quit)
            .op("Share_Game", &AdNetworkController::share_game)
            .validate([](const AdNetworkController& z) -> std::string {
                // Only the success of the parse counts here; the parsed tag is dropped, and
                // request_configuration parses the text again when it needs the value.
                ChildDirectedTag tag;
                if (!parse_child_directed_tag(z.child_directed_treatment, tag))
                    return "field child_directed_treatment: expected \"unspecified\", \"true\" or \"false\", got \"" +
                           z.child_directed_treatment + "\"";
                // Static, so the pattern is compiled once. regex_match has to cover the whole
                // text, so 31 or 33 digits fail as well as lower-case ones.
                static const std::regex hex("[0-9A-F]{32}");
                if (!std::regex_match(z.test_device_id, hex))
                    return "field test_device_id: expected 32 upper-case hexadecimal digits, got \"" + z.test_device_id + "\"";
                // The host goes into a web address as it is: a slash, an @ or a colon would change
                // where the rating link leads.
                if (!is_host_name(z.store_host))
                    return "field store_host: expected a host name like \"play.google.com\" (labels of letters, digits and "
                           "inner hyphens, at most 253 characters), got " + in_quotes(z.store_host);
                AdAudience a;
                if (!parse_ad_audience(z.audience, a))
                    return "field audience: expected \"general\" or \"children\", got \"" + z.audience + "\"";
                // Written as "not at least 0" instead of "below 0" so that NaN is refused too:
                // every comparison with NaN is false, and the negation turns that into an error.
                // Exactly 0 passes and switches the waiting off.
                if (!(z.first_interstitial_after >= 0) || !(z.interstitial_gap >= 0))
                    return "fields first_interstitial_after and interstitial_gap: expected seconds of at least 0, got " +
                           format_number(z.first_interstitial_after) + " and " + format_number(z.interstitial_gap);
                // An empty text means that no check failed; the checks run in order and the first
                // failure is the one reported.
                return "";
            })
            .build();
    return t;
}

// --- start-up -------------------------------------------------------------------------------

AdRunState& AdNetworkController::shared() const { return run_state<AdRunState>(*this); }

// Fills the shared pointer as soon as the object exists, since new_scene() cleared it. on_started
// looks it up again.
void AdNetworkController::on_created() { shared().controller = object().root().get<tapland::GameController>(); }

// Audience, cover check and request configuration are set before Initialize, because its callback
// leads to the first loads and those must already run under these settings. Keep that order when
// adding a setting.
void AdNetworkController::on_started() {
    AdRunState& run = shared();
    run.controller = object().root().get<tapland::GameController>();
    AdNetwork& ads = network();
    if (runtime().app().platform() == PlatformKind::Ios) ads.SetiOSAppPauseOnBackground(true);
    ads.set_audience(effective_audience());
    if (for_children()) say("Ads for children: no app-open ad, interstitials only at a pause on the menu.");
    // Captures the dialog service and not this controller, so the check does not depend on the
    // controller's life and needs no guard. It is true while a dialog or a picker is up.
    ads.set_cover_check([&d = runtime().dialogs()] { return d.dialog() || d.picker(); });
    ads.SetRequestConfiguration(request_configuration());
    ads.Initialize(guard([this] { on_network_ready(); }));
    ads.AppStateChanged += guard([this](AppState s) { on_app_state_changed(s); });
    // A cool-down that a scene before this one started: its reopening call went with that scene.
    if (!run.delayed_interstitial_allowed)
        runtime().invoke(*this, &AdNetworkController::reopen_delayed_interstitial,
                         std::max(0.0, run.delayed_interstitial_reopens_s - runtime().time_s()));
}

void AdNetworkController::on_network_ready() {
    say("Initialization complete.");
    // The loads are put off once more, into the network's update step, and the inner function has
    // its own guard because the controller may go between the two calls.
    network().ExecuteInUpdate(guard([this] {
        say("Ad_load Started.");
        request_interstitial();
        request_app_open_ad();
    }));
}

// --- the audience ---------------------------------------------------------------------------

AdAudience AdNetworkController::effective_audience() {
    AdAudience from_content = AdAudience::General;
    parse_ad_audience(audience, from_content);  // checked when the content loaded
    // Worked out at each call and not stored, so every for_children() test follows the override
    // or, without one, the content's field as it is at that moment.
    return network().audience_override().value_or(from_content);
}

// Starts from the content's settings and lets the children's rules overwrite them, so the order of
// the two parts decides who wins. With the content saying "false" and the audience children, the
// result is a True tag and the rating "G".
RequestConfiguration AdNetworkController::request_configuration() {
    RequestConfiguration config;
    parse_child_directed_tag(child_directed_treatment, config.tag_for_child_directed_treatment);
    // Sent for both audiences: the simulator's id and the one from the content.
    config.test_device_ids = {kSimulatorDevice, test_device_id};
    if (for_children()) {
        // Whatever the content's tag says: an app for children asks for child-directed ads only.
        config.tag_for_child_directed_treatment = ChildDirectedTag::True;
        config.max_ad_content_rating = "G";
    }
    return config;
}

// Combines three conditions: enough play time, no ad on show now, and enough distance from the
// last full-screen ad. It only answers; whether an ad is loaded is for the caller to check.
bool AdNetworkController::pause_interstitial_allowed() {
    const double now = runtime().time_s();
    if (now < first_interstitial_after) return false;
    // An ad still on show has no end time yet, so the gap test below could not judge it.
    if (network().showing()) return false;
    // With a gap of 180 and a last ad that ended at 400 seconds, a pause at 500 gives 100 and is
    // refused, while one at 580 gives 180 and is allowed.
    return now - network().last_full_screen_end_s() >= interstitial_gap;
}

// Does nothing for the general audience, which gets its interstitials from show_interstitial on
// entry.
void AdNetworkController::on_back_to_menu() {
    if (!for_children() || !pause_interstitial_allowed()) return;
    // If nothing is loaded, the pause passes without an ad and nothing is queued. Loading is left
    // to the entry into an activity, the close of the last ad and the retries.
    if (interstitial && interstitial->IsLoaded()) interstitial->Show();
}

void AdNetworkController::open_link(const std::string& url) {
    if (!for_children()) {
        runtime().app().open_url(url);
        return;
    }
    // A missing gate object and an object without the component both end up as null, and the link
    // then stays shut with an error reported instead of opening ungated.
    GrownupsGate* g = gate ? gate->get<GrownupsGate>() : nullptr;
    if (!g) {
        report_content_error(*this, "links out for children need the grown-ups gate: the field gate names no object with a grownups_gate");
        return;
    }
    // The address is captured by value, because the gate may answer after the caller's string is
    // gone.
    g->ask(guard([this, url] { runtime().app().open_url(url); }));
}

// The app-open request is the one that carries the keyword; the other formats send an empty
// AdRequest.
AdRequest AdNetworkController::app_open_request() const { return AdRequest{{request_keyword}}; }

// --- interstitial ---------------------------------------------------------------------------

void AdNetworkController::request_interstitial() {
    // A reference into the run state, so the assignment below also records the unit for the
    // content's "interestial_id". A value the content wrote there is overwritten before the
    // request uses it.
    std::string& unit = shared().last_interstitial_unit;
    unit = android_interstitial_unit;
    interstitial = std::make_shared<InterstitialAd>(network(), unit);
    // The handlers capture a plain pointer. A shared_ptr held by the ad's own handlers would be a
    // cycle that keeps the ad alive for good.
    InterstitialAd* ad = interstitial.get();
    ad->OnAdLoaded += guard([this, ad] { on_interstitial_loaded(*ad); });
    ad->OnAdFailedToLoad += guard([this, ad](const AdError& e) { on_interstitial_failed_to_load(*ad, e); });
    ad->OnAdOpening += guard([this, ad] { on_interstitial_opening(*ad); });
    ad->OnAdClosed += guard([this, ad] { on_interstitial_closed(*ad); });
    // Comes after the handlers are hooked up, so an event raised early in the load is not missed.
    ad->LoadAd(AdRequest{});
    say("load....itaaaa");
}

void AdNetworkController::on_interstitial_loaded(const InterstitialAd&) {
    // A success ends the row of failures: after pauses of 1, 2 and 4 seconds and then a load, the
    // next failure waits 1 second again.
    retry_pause_s_ = kFirstRetry_s;
    say("HandleAdLoaded event received");
}

// A failed load asks again, but from the frame loop and after a pause that doubles with every
// failure in a row: asking again at once would spin for as long as the network has nothing.
// One retry waits at a time: the load of an activity entry that fails while one waits leaves the
// asking to it. (Offline every load fails, and each entry would otherwise start a chain of its
// own that goes on for good.)
void AdNetworkController::on_interstitial_failed_to_load(const InterstitialAd& sender, const AdError&) {
    if (&sender != interstitial.get()) return;  // an older handle: the current one is on its way
    if (retry_waiting_) return;
    retry_waiting_ = true;
    // Uses the pause before it is doubled below. Swapping the two steps would make the first retry
    // wait 2 seconds instead of 1.
    runtime().invoke(*this, &AdNetworkController::retry_interstitial, retry_pause_s_);
    retry_pause_s_ = std::min(kLongestRetry_s, retry_pause_s_ * 2);
}

void AdNetworkController::retry_interstitial() {
    // Cleared before either way out, so that a later failure can schedule a retry. Left set, it
    // would make on_interstitial_failed_to_load return early from then on.
    retry_waiting_ = false;
    // Another request may have started meanwhile (an activity entry); that one stands.
    if (interstitial && interstitial->state() != AdHandle::State::Failed) return;
    request_interstitial();
}

void AdNetworkController::on_interstitial_opening(const InterstitialAd&) { say("HandleAdOpening event received"); }

// An interstitial is good for one showing, so closing it is the moment to load the next one.
void AdNetworkController::on_interstitial_closed(const InterstitialAd&) { request_interstitial(); }

// Shows an interstitial if one is loaded and otherwise asks for one. It does not wait: a call that
// finds nothing ready passes without an ad, and the new load serves a later call.
void AdNetworkController::show_interstitial() {
    if (for_children()) {
        // No ad when an activity opens: only keep one on its way for the next pause.
        if (!interstitial) request_interstitial();
        return;
    }
    if (!interstitial) {
        say("req...ita...1111");
        request_interstitial();
        return;
    }
    if (interstitial->IsLoaded()) {
        interstitial->Show();
        return;
    }
    // The held handle is not loaded, for whatever reason. It is replaced by a new request, and
    // late failures of the old handle are ignored by the sender check in
    // on_interstitial_failed_to_load.
    say("request...ita...0000" + interstitial->ToString());
    request_interstitial();
}

void AdNetworkController::destroy_interstitial() {
    if (!interstitial) return;
    // Destroying is followed by a new load straight away, so the controller does not stay without
    // an interstitial. With no handle held, the call neither destroys nor requests.
    interstitial->Destroy();
    request_interstitial();
}

// --- banner ---------------------------------------------------------------------------------

void AdNetworkController::show_banner() {
    // The old view has to go before request_banner overwrites the pointer; afterwards there would
    // be no handle left here to take it off the screen.
    if (banner) banner->Destroy();
    request_banner();
}

void AdNetworkController::request_banner() {
    std::string& unit = shared().last_banner_unit;
    unit = android_banner_unit;
    // Replaces the pointer without destroying a view held before, so callers that may already have
    // a banner should come through show_banner.
    banner = std::make_shared<BannerView>(network(), unit, AdSize{}, AdPosition::Top);
    banner->LoadAd(AdRequest{});
    say("showing...banner");
}

void AdNetworkController::hide_banner() {
    // The handle itself is kept, so "bannerView" goes on describing it until the next request puts
    // a new view in its place.
    if (banner) banner->Destroy();
}

// --- the delayed interstitial ---------------------------------------------------------------

void AdNetworkController::set_ad_loader(bool active) {
    // The loader hangs below the game controller's canvas. Without either of them an error is
    // reported and the call returns normally, so the timed steps of the delayed interstitial go on
    // without the loader.
    GameController* controller = shared().controller;
    if (!controller || !controller->canvas) {
        report_content_error(*this, "the delayed interstitial needs Global.Canvas for \"Ad_Loader\"");
        return;
    }
    set_active_at(*this, *controller->canvas, "Ad_Loader", active);
}

// Starts a timed chain: loader up, 3 seconds, keep_ad_loader_up, 3 seconds,
// show_delayed_interstitial. The cool-down starts alongside it, whether or not an ad turns out to
// be loaded at the end.
void AdNetworkController::start_delayed_interstitial() {
    if (for_children()) return;  // not a pause of the child's choosing
    AdRunState& run = shared();
    if (!run.delayed_interstitial_allowed || runtime().app().platform() != PlatformKind::Android) return;
    set_ad_loader(true);
    runtime().invoke(*this, &AdNetworkController::keep_ad_loader_up, kAdLoaderStep_s);
    // The gate closes here and not when the ad shows, so a second call during the 6 seconds of
    // waiting cannot start a second chain.
    run.delayed_interstitial_allowed = false;
    // The time is kept in the run state because the delayed call below goes with this scene.
    // Started at 100 seconds, it holds 340; a scene that starts at 200 then schedules the
    // reopening for 140 seconds later, and one that starts at 400 does so with no wait.
    run.delayed_interstitial_reopens_s = runtime().time_s() + kDelayedInterstitialCooldown_s;
    runtime().invoke(*this, &AdNetworkController::reopen_delayed_interstitial, kDelayedInterstitialCooldown_s);
}

void AdNetworkController::keep_ad_loader_up() {
    // Set again so that the loader is up for the second wait even if something switched it off
    // during the first.
    set_ad_loader(true);
    runtime().invoke(*this, &AdNetworkController::show_delayed_interstitial, kAdLoaderStep_s);
}

void AdNetworkController::show_delayed_interstitial() {
    // Taken down first and in any case, since show_interstitial may find no loaded ad and show
    // nothing, which would leave the loader standing.
    set_ad_loader(false);
    show_interstitial();
}

// Only sets the flag, so running it twice does no harm. The content can also call it by name and
// so end the cool-down early.
void AdNetworkController::reopen_delayed_interstitial() { shared().delayed_interstitial_allowed = true; }

// --- rewarded and walkthrough ---------------------------------------------------------------

void AdNetworkController::offer_walkthrough() {
    if (runtime().app().platform() != PlatformKind::Android) return;
    // The two formats are tested differently. A rewarded_ad handle exists from the moment of its
    // request, so it must be asked whether it is loaded; rewarded_interstitial is assigned only
    // once a load succeeded, so holding one is enough.
    const bool ad_ready = (rewarded_ad && rewarded_ad->IsLoaded()) || rewarded_interstitial;
    // Both dialogs below use these two handlers. The middle button has an empty caption but still
    // gets a handler of its own.
    auto neutral = guard([this] { say("Empty Button pressed"); });
    auto decline = guard([this] { say("No Button pressed"); });
    if (ad_ready && !shared().walkthrough_unlocked) {
        runtime().dialogs().show_three_button(
            "Watch Walkthrough", "Are you ready to watch an ad completely to see a video?", "Watch", "", "No, thanks",
            guard([this] {
                // Opens nothing directly: the walkthrough comes later, when the ad reports a
                // reward and unlock_walkthrough runs.
                show_walkthrough_ad();
                say("Watch Button pressed");
            }),
            neutral, decline);
        return;
    }
    // Reached when the walkthrough is already unlocked or when no ad is ready, so a missing ad
    // does not keep the player from the video.
    runtime().dialogs().show_three_button("Need Help", "Watch our Walkthrough for this Game", "Watch", "", "No, thanks",
                                          guard([this] {
                                              // Does not set walkthrough_unlocked. A player who
                                              // watched because no ad was ready is offered the ad
                                              // version again once one is.
                                              open_walkthrough();
                                              say("Watch Button pressed");
                                          }),
                                          neutral, decline);
}

// Prefers the rewarded ad and falls back to the rewarded interstitial. On the fallback it also
// requests a rewarded ad, so that the preferred format may be ready next time.
void AdNetworkController::show_walkthrough_ad() {
    if (rewarded_ad && rewarded_ad->IsLoaded()) {
        rewarded_ad->Show();
        return;
    }
    show_rewarded_interstitial();
    request_rewarded_ad();
}

void AdNetworkController::show_rewarded_interstitial() {
    // With none held, this call shows nothing and only starts a load; the ad is there for a later
    // call.
    if (!rewarded_interstitial) {
        request_rewarded_interstitial();
        return;
    }
    // The reward handler goes in with Show itself, unlike the rewarded ad, whose handlers are
    // hooked up at the request.
    rewarded_interstitial->Show(guard([this](const Reward& r) { on_rewarded_interstitial_reward(r); }));
}

void AdNetworkController::request_rewarded_ad() {
    // Follows the same pattern as request_interstitial: record the unit in the run state, make a
    // new handle, hook up the handlers, then load.
    std::string& unit = shared().last_rewarded_unit;
    unit = android_rewarded_unit;
    rewarded_ad = std::make_shared<RewardedAd>(network(), unit);
    RewardedAd* ad = rewarded_ad.get();
    // A failed load is not answered: the next offer or close asks again.
    ad->OnAdLoaded += guard([this, ad] { on_rewarded_loaded(*ad); });
    ad->OnAdOpening += guard([this, ad] { on_rewarded_opening(*ad); });
    ad->OnAdFailedToShow += guard([this, ad](const AdError& e) { on_rewarded_failed_to_show(*ad, e); });
    ad->OnUserEarnedReward += guard([this, ad](const Reward& r) { on_reward_earned(*ad, r); });
    ad->OnAdClosed += guard([this, ad] { on_rewarded_closed(*ad); });
    ad->LoadAd(AdRequest{});
    say("Request..RV");
}

void AdNetworkController::on_rewarded_loaded(const RewardedAd&) { say("HandleRewardedAdLoaded event received"); }
void AdNetworkController::on_rewarded_opening(const RewardedAd&) { say("HandleRewardedAdOpening event received"); }
void AdNetworkController::on_rewarded_failed_to_show(const RewardedAd&, const AdError& error) {
    // Only logged; no new load is started from here.
    say("HandleRewardedAdFailedToShow event received with message: " + error.message);
}
void AdNetworkController::on_rewarded_closed(const RewardedAd&) {
    say("HandleRewardedAdClosed event received");
    // Loads the next ad whether or not a reward was earned. The unlocking has its own event, and
    // the "Sorry" notice belongs to rewarded_ad_closed, which this handler does not call.
    request_rewarded_ad();
}
// The amount and type of the reward are not looked at: any reward unlocks the walkthrough.
void AdNetworkController::on_reward_earned(const RewardedAd&, const Reward&) { unlock_walkthrough(); }

void AdNetworkController::request_rewarded_interstitial() {
    std::string& unit = shared().last_rewarded_interstitial_unit;
    unit = android_rewarded_interstitial_unit;
    // There is no handle to keep while this loads; the ad arrives in the callback. An ad already
    // held stays available until then.
    network().LoadRewardedInterstitial(unit, AdRequest{},
                                       guard([this](std::shared_ptr<RewardedInterstitialAd> ad, std::optional<AdError> e) {
                                           on_rewarded_interstitial_loaded(std::move(ad), e);
                                       }));
}

// The held ad is replaced only by one that loaded; its own presentation and paid events are not
// listened to (the reward comes with Show).
void AdNetworkController::on_rewarded_interstitial_loaded(std::shared_ptr<RewardedInterstitialAd> ad, std::optional<AdError> error) {
    if (error || !ad) return;
    rewarded_interstitial = std::move(ad);
}

void AdNetworkController::on_rewarded_interstitial_reward(const Reward&) {
    say("RV_ita_Ad..come1111");
    // Asked for before the walkthrough opens, so the next ad is already on its way when the player
    // leaves for the link.
    request_rewarded_interstitial();
    unlock_walkthrough();
}

void AdNetworkController::unlock_walkthrough() {
    // Set before the link is opened, so the reward counts for the rest of the run even if
    // open_walkthrough reports an error or the grown-ups gate is not passed.
    shared().walkthrough_unlocked = true;
    open_walkthrough();
}

void AdNetworkController::rewarded_ad_closed() {
    AdRunState& run = shared();
    // After an unlock there is nothing to be sorry about, so the notice, the new load and the
    // reset of the ready flag are all skipped.
    if (run.walkthrough_unlocked) return;
    request_rewarded_ad();
    run.walkthrough_ad_ready = false;
    runtime().dialogs().show_info("Sorry", "Watch a ad complete to see walkthrough", "Ok",
                                  guard([this] { say("OK Button pressed"); }));
}

void AdNetworkController::mark_walkthrough_ad_ready() {
    AdRunState& run = shared();
    // The flag is for the content to read. offer_walkthrough does not go by it but looks at the ad
    // handles themselves.
    if (!run.walkthrough_unlocked) run.walkthrough_ad_ready = true;
}

void AdNetworkController::open_walkthrough() {
    const GameController* controller = shared().controller;
    if (!controller) {
        report_content_error(*this, "the walkthrough needs the Global component on the root object");
        return;
    }
    // The scheme is added here, so the controller's walkthrough_address must come without one.
    // Going through open_link puts the grown-ups gate in front for children.
    open_link("https://" + controller->walkthrough_address);
}

// --- app-open ads ---------------------------------------------------------------------------

bool AdNetworkController::app_open_ad_available() const {
    if (showing_app_open_ad || !app_open_ad) return false;
    // Must be the same clock that on_app_open_loaded uses for the expiry. An ad loaded at 1000 is
    // good until 15400, that is 1000 plus 4 times 3600; at exactly 15400 it is already stale.
    return runtime().app().local_clock_s() < app_open_expires_at;
}

void AdNetworkController::request_app_open_ad() {
    if (for_children()) return;  // no app-open ad for children: not even loaded
    std::string& unit = shared().last_app_open_unit;
    unit = android_app_open_unit;
    // The held ad and its expiry are left alone while this loads; the callback replaces them only
    // on success.
    network().LoadAppOpen(unit, ScreenOrientation::Landscape, app_open_request(),
                          guard([this](std::shared_ptr<AppOpenAd> ad, std::optional<AdError> e) { on_app_open_loaded(std::move(ad), e); }));
}

void AdNetworkController::on_app_open_loaded(std::shared_ptr<AppOpenAd> ad, std::optional<AdError> error) {
    // A failure is logged and not retried here, and an ad held from before stays with its old
    // expiry.
    if (error || !ad) {
        say("App Open ad failed to load with error: " + (error ? error->to_string() : std::string("no ad")));
        return;
    }
    say("App Open ad loaded. Please background the app and return.");
    app_open_ad = std::move(ad);
    // The lifetime runs from the arrival of the ad, not from the request. It has to be set before
    // the call below, which checks it.
    app_open_expires_at = runtime().app().local_clock_s() + kAppOpenLifetime_s;
    // Tries to show the ad as soon as it arrives, without waiting for the app to go to the
    // background and return.
    show_app_open_ad();
}

void AdNetworkController::show_app_open_ad() {
    // The audience is tested here as well as at the request, because a return to the foreground
    // and the content's "ShowAppOpenAd" come here directly.
    if (for_children() || !app_open_ad_available()) return;
    AppOpenAd* ad = app_open_ad.get();
    // The held ad goes once it has been on show or failed to get there.
    auto release = [this, ad] {
        showing_app_open_ad = false;
        ad->Destroy();
        // A newer ad may have arrived while this one was on show and taken its place in
        // app_open_ad; the comparison keeps that one from being dropped.
        if (app_open_ad.get() == ad) app_open_ad.reset();
    };
    // Handlers are added at show time, not at load time. app_open_ad_available refuses while an ad
    // is on show, which keeps a second call from adding them twice to it.
    ad->OnAdDidDismissFullScreenContent += guard([this, release] {
        say("App Open ad dismissed.");
        release();
    });
    ad->OnAdFailedToPresentFullScreenContent += guard([this, release](const AdError& e) {
        say("App Open ad failed to present with error: " + e.message);
        release();
    });
    ad->OnAdDidPresentFullScreenContent += guard([this] { say("App Open ad opened."); });
    ad->OnAdDidRecordImpression += guard([this] { say("App Open ad recorded an impression."); });
    ad->OnPaidEvent += guard([this](const AdValue& v) {
        say("App Open ad received a paid event. (currency: " + v.currency_code + ", value: " + std::to_string(v.value) + ")");
    });
    // Set before Show: if the network reported a failure from inside that call, release would
    // clear the flag, and setting it afterwards would leave it true and block later app-open ads.
    showing_app_open_ad = true;
    ad->Show();
}

void AdNetworkController::on_app_state_changed(AppState state) {
    say("App State is " + std::string(app_state_name(state)));
    // The event is logged at once, but the ad is shown from the network's update step. The state
    // is captured by value for that later call, and states other than Foreground end there without
    // effect.
    network().ExecuteInUpdate(guard([this, state] {
        if (state == AppState::Foreground) show_app_open_ad();
    }));
}

void AdNetworkController::open_ad_inspector() {
    say("Open ad Inspector.");
    network().OpenAdInspector(guard([this](std::optional<AdError> e) {
        if (e) say("ad Inspector failed to open with error: " + e->to_string());
        else say("Ad Inspector opened successfully.");
    }));
}

// --- prompts --------------------------------------------------------------------------------

void AdNetworkController::ask_for_rating() {
    runtime().dialogs().show_three_button(
        "Like this game?", "Please rate to support future updates!", "Rate app", "later", "No, thanks",
        guard([this] {
            // The address is put together when the button is pressed. store_host goes in
            // unescaped, which is why validate accepts nothing but a plain host name. For children
            // the gate still has to be passed, so the log line below tells of the button, not of
            // an opened page.
            open_link("https://" + store_host + "/store/apps/details?id=" + runtime().app().app_id());
            say("Rate Button pressed");
        }),
        guard([this] { say("Later Button pressed"); }), guard([this] { say("No Button pressed"); }));
}

void AdNetworkController::ask_to_quit() {
    runtime().dialogs().show_three_button("Exit Game", "Do you really want to exit?", "Yes", "", "No",
                                          guard([this] {
                                              runtime().app().quit();
                                              say("Yes Button pressed");
                                          }),
                                          guard([this] { say("Later Button pressed"); }),
                                          guard([this] { say("No Button pressed"); }));
}

// The content's share control: the game offers no sharing, so it does nothing.
void AdNetworkController::share_game() {}

// --- helpers --------------------------------------------------------------------------------

void AdNetworkController::say(const std::string& line) { runtime().log().info(line); }

// Fetched from the runtime at each use; the controller keeps no pointer to the network of its own.
AdNetwork& AdNetworkController::network() { return runtime().ads(); }

}  // namespace tapland
