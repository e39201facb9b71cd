/*
 * Loads and shows the game's ads and runs the prompts for walkthrough, rating and exit. on_started
 * sets the audience and request configuration before it initializes the network; the completion
 * callback then requests the first interstitial and app-open ad. Ad handles report back through
 * handlers attached before the ad is loaded or shown, and these request the next ad, retry, or
 * unlock the walkthrough. Static fields carry the unlocked walkthrough and the cool-down from
 * scene to scene. For children, app-open ads and the delayed interstitial are off and links pass
 * the grown-ups gate.
 */
#include "ads/ZOV_Script.hpp"

#include <algorithm>
#include <cctype>
#include <regex>

#include "platform/core/app_services.hpp"
#include "platform/core/dialogs.hpp"
#include "platform/core/file_io.hpp"
#include "platform/core/log.hpp"
#include "platform/core/runtime_services.hpp"
#include "platform/core/type_builder.hpp"
#include "shell/game_controller.hpp"
#include "shell/content_errors.hpp"
#include "shell/grownups_gate.hpp"

namespace tapland {

namespace {
constexpr double kAdLoaderStep_s = 3.0;     // "Ad_Loader" is up for two of these
// Counted from the call of ita_mid_call, not from the ad: the loader's 6 seconds are part of these
// 240.
constexpr double kAdValueCooldown_s = 240.0;
// With the doubling in HandleOnAdFailedToLoad, the pauses after a successful load run 1, 2, 4, 8,
// 16, 32 and then 60 seconds, since 64 is cut to kLongestRetry_s.
constexpr double kFirstRetry_s = 1.0;
constexpr double kLongestRetry_s = 60.0;
constexpr const char* kSimulatorDevice = "SIMULATOR";

template <class H>
std::string handle_text(const std::shared_ptr<H>& h) {
    return h ? h->ToString() : "none";
}

// A host name: dot-separated labels of letters, digits and inner hyphens, each 1 to 63
// characters, 253 in all. Checked by hand, one pass: a pattern matcher recurses per character.
bool is_host_name(const std::string& host) {
    // The empty text has to go here, before host.back() below, which needs at least one character.
    if (host.empty() || host.size() > 253) return false;
    size_t label = 0;
    for (size_t i = 0; i < host.size(); ++i) {
        const char c = host[i];
        if (c == '.') {
            // An empty label ("a..b", or a dot in front) and a label that ends in a hyphen
            // ("a-.b") both fail. At i = 0 the label length is 0, so the test stops there and
            // host[i - 1] is not read.
            if (label == 0 || host[i - 1] == '-') return false;
            label = 0;
        } else if (std::isalnum(static_cast<unsigned char>(c)) || (c == '-' && label > 0)) {
            if (++label > 63) return false;
        } else {
            return false;
        }
    }
    // The last label has no dot after it, so its checks are made here: "a." fails with length 0
    // and "a-" for its hyphen.
    return label > 0 && host.back() != '-';
}
}  // namespace

std::string ZOV_Script::app_open_id;
std::string ZOV_Script::banner_id;
std::string ZOV_Script::interestial_id;
std::string ZOV_Script::interestial_RV_id;
std::string ZOV_Script::Rewarded_video_id;
bool ZOV_Script::ad_loaded_msg = false;
bool ZOV_Script::ita_fst_ad = false;
// Not owned. It points into the current scene's root object, so describe() clears it when the
// scene goes and on_started looks it up again.
tapland::GameController* ZOV_Script::controller = nullptr;
bool ZOV_Script::walkthrough_enabled = false;
bool ZOV_Script::Walthrough_Ad_Ready = false;
// True while the delayed interstitial may start; ita_mid_call turns it off and ad_value_fun turns
// it on again.
bool ZOV_Script::ad_value = true;
// The moment on the runtime().time_s() clock at which the cool-down ends. It is kept beside the
// flag because the pending call that reopens ad_value is lost with its scene, and the next scene
// works out the remaining wait from it.
double ZOV_Script::ad_value_reopens_s = 0;

const ComponentType& ZOV_Script::describe() {
    // Built once, on the first call. The op names matter beyond the table: runtime().invoke is
    // given "RetryInterstitial", "final_app_ita", "final_ita_Ad" and "ad_value_fun" as text, so
    // renaming one here means changing its callers too.
    static const ComponentType t =
        TypeBuilder<ZOV_Script>("ZOV_Script")
            .readonly("APPOPEN_TIMEOUT", [](const ZOV_Script&) { return format_number(APPOPEN_TIMEOUT_s); })
            .readonly("appOpenExpireTime", [](const ZOV_Script& z) { return format_number(z.appOpenExpireTime); })
            .readonly("appOpenAd", [](const ZOV_Script& z) { return handle_text(z.appOpenAd); })
            .readonly("isShowingAppOpenAd", [](const ZOV_Script& z) { return std::string(z.isShowingAppOpenAd ? "true" : "false"); })
            .readonly("bannerView", [](const ZOV_Script& z) { return handle_text(z.bannerView); })
            .readonly("interstitial", [](const ZOV_Script& z) { return handle_text(z.interstitial); })
            .readonly("rewardedAd", [](const ZOV_Script& z) { return handle_text(z.rewardedAd); })
            .readonly("rewardedInterstitialAd", [](const ZOV_Script& z) { return handle_text(z.rewardedInterstitialAd); })
            .field("android_app_open_ad", &ZOV_Script::android_app_open_ad)
            .field("android_bta_ad", &ZOV_Script::android_bta_ad)
            .field("android_ita_ad", &ZOV_Script::android_ita_ad)
            .field("android_RV_ad", &ZOV_Script::android_RV_ad)
            .field("android_ita_RV_ad", &ZOV_Script::android_ita_RV_ad)
            .field("ios_app_open_ad", &ZOV_Script::ios_app_open_ad)
            .field("IOS_bta_ad", &ZOV_Script::IOS_bta_ad)
            .field("IOS_ita_ad", &ZOV_Script::IOS_ita_ad)
            .field("IOS_RV_ad", &ZOV_Script::IOS_RV_ad)
            .field("IOS_ita_RV_ad", &ZOV_Script::IOS_ita_RV_ad)
            .field("test_device_id", &ZOV_Script::test_device_id)
            .field("request_keyword", &ZOV_Script::request_keyword)
            .field("child_directed_treatment", &ZOV_Script::child_directed_treatment)
            .field("store_host", &ZOV_Script::store_host)
            .field("audience", &ZOV_Script::audience)
            .field("first_interstitial_after", &ZOV_Script::first_interstitial_after)
            .field("interstitial_gap", &ZOV_Script::interstitial_gap)
            .field("gate", &ZOV_Script::gate)
            .field("app_open_id", &ZOV_Script::app_open_id)
            .field("banner_id", &ZOV_Script::banner_id)
            .field("interestial_id", &ZOV_Script::interestial_id)
            .field("interestial_RV_id", &ZOV_Script::interestial_RV_id)
            .field("Rewarded_video_id", &ZOV_Script::Rewarded_video_id)
            .field("ad_loaded_msg", &ZOV_Script::ad_loaded_msg)
            .field("ita_fst_ad", &ZOV_Script::ita_fst_ad)
            .readonly("Global", [](const ZOV_Script&) { return std::string(controller ? controller->object().path() : "none"); })
            .field("walkthrough_enabled", &ZOV_Script::walkthrough_enabled)
            .field("Walthrough_Ad_Ready", &ZOV_Script::Walthrough_Ad_Ready)
            .field("ad_value", &ZOV_Script::ad_value)
            .readonly("retry_pause", [](const ZOV_Script& z) { return format_number(z.retry_pause_s_); })
            .op("ShowInterestialAds", &ZOV_Script::ShowInterestialAds)
            .op("OnBackToMenu", &ZOV_Script::OnBackToMenu)
            .op("RequestInterstitial", &ZOV_Script::RequestInterstitial)
            .op("Destroy_Interstitial_Ad", &ZOV_Script::Destroy_Interstitial_Ad)
            .op("ShowBannerAds", &ZOV_Script::ShowBannerAds)
            .op("RequestBanner", &ZOV_Script::RequestBanner)
            .op("Hide_Banner_Ad", &ZOV_Script::Hide_Banner_Ad)
            .op("ita_mid_call", &ZOV_Script::ita_mid_call)
            .op("final_app_ita", &ZOV_Script::final_app_ita)
            .op("final_ita_Ad", &ZOV_Script::final_ita_Ad)
            .op("ad_value_fun", &ZOV_Script::ad_value_fun)
            .op("RetryInterstitial", &ZOV_Script::RetryInterstitial)
            .op("ShowRewardedAds", &ZOV_Script::ShowRewardedAds)
            .op("Show_Walkthrough_RewardedAds", &ZOV_Script::Show_Walkthrough_RewardedAds)
            .op("Request_RV_Ad", &ZOV_Script::Request_RV_Ad)
            .op("Request_RV_Ita_Ad", &ZOV_Script::Request_RV_Ita_Ad)
            .op("ShowRewardedInterstitialAd", &ZOV_Script::ShowRewardedInterstitialAd)
            .op("Reward_climed", &ZOV_Script::Reward_climed)
            .op("RV_Closed", &ZOV_Script::RV_Closed)
            .op("Walkthrough_Ad_Ready", &ZOV_Script::Walkthrough_Ad_Ready)
            .op("RequestAndLoadAppOpenAd", &ZOV_Script::RequestAndLoadAppOpenAd)
            .op("ShowAppOpenAd", &ZOV_Script::ShowAppOpenAd)
            .op("OpenAdInspector", &ZOV_Script::OpenAdInspector)
            .op("Rating_Game", &ZOV_Script::Rating_Game)
            .op("Quit_fun", &ZOV_Script::Quit_fun)
            .op("Share_Game", &ZOV_Script::Share_Game)
            .validate([](const ZOV_Script& z) -> std::string {
                // The checks run in order and the first failure's message is returned; an empty
                // text means the content is accepted. The parsed tag itself is dropped here, and
                // request_configuration parses the field again.
                ChildDirectedTag tag;
                if (!parse_child_directed_tag(z.child_directed_treatment, tag))
                    return "field child_directed_treatment: expected \"unspecified\", \"true\" or \"false\", got \"" +
                           z.child_directed_treatment + "\"";
                // Compiled once, as building a std::regex is costly. regex_match has to cover the
                // whole text, so 31 or 33 digits fail as well as lower-case ones.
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
                // Written as a negated >= so that NaN is refused too: NaN < 0 would be false and
                // let it through.
                if (!(z.first_interstitial_after >= 0) || !(z.interstitial_gap >= 0))
                    return "fields first_interstitial_after and interstitial_gap: expected seconds of at least 0, got " +
                           format_number(z.first_interstitial_after) + " and " + format_number(z.interstitial_gap);
                return "";
            })
            .reset([] {
                // The full reset puts the static state back to its starting values, as it outlives
                // the component objects; the scene reset below clears the controller pointer
                // alone.
                app_open_id = banner_id = interestial_id = interestial_RV_id = Rewarded_video_id = "";
                ad_loaded_msg = ita_fst_ad = false;
                controller = nullptr;
                walkthrough_enabled = Walthrough_Ad_Ready = false;
                ad_value = true;
                ad_value_reopens_s = 0;
            })
            // The rest lasts the whole run: a walkthrough a grown-up unlocked stays unlocked and
            // the delayed interstitial's cool-down goes on when the game comes back from scene 1.
            .reset_for_scene([] { controller = nullptr; })
            .build();
    return t;
}

// --- start-up -------------------------------------------------------------------------------

void ZOV_Script::on_created() { controller = object().root().get<tapland::GameController>(); }

void ZOV_Script::on_started() {
    // Looked up again although on_created has already done so: both store whatever the root object
    // holds at that moment.
    controller = object().root().get<tapland::GameController>();
    AdNetwork& ads = network();
    if (runtime().app().platform() == PlatformKind::Ios) ads.SetiOSAppPauseOnBackground(true);
    ads.set_audience(effective_audience());
    if (for_children()) say("Ads for children: no app-open ad, interstitials only at a pause on the menu.");
    // Reports whether a dialog or picker is open. The lambda holds a reference to the dialog
    // service and not `this`, so it does not depend on this component, but the service must
    // outlive its use.
    ads.set_cover_check([&d = runtime().dialogs()] { return d.dialog() || d.picker(); });
    ads.SetRequestConfiguration(request_configuration());
    // The audience, the cover check and the request configuration are in place by now, so the
    // requests that HandleInitCompleteAction starts are made under them.
    ads.Initialize(guard([this] { HandleInitCompleteAction(); }));
    ads.AppStateChanged += guard([this](AppState s) { OnAppStateChanged(s); });
    // A cool-down that a scene before this one started: its reopening call went with that scene.
    if (!ad_value) runtime().invoke(*this, "ad_value_fun", std::max(0.0, ad_value_reopens_s - runtime().time_s()));
}

void ZOV_Script::HandleInitCompleteAction() {
    say("Initialization complete.");
    // The first loads are handed to ExecuteInUpdate instead of being started inside the completion
    // callback. For children the app-open request returns at once, so just the interstitial is
    // loaded.
    network().ExecuteInUpdate(guard([this] {
        say("Ad_load Started.");
        RequestInterstitial();
        RequestAndLoadAppOpenAd();
    }));
}

// --- the audience ---------------------------------------------------------------------------

AdAudience ZOV_Script::effective_audience() {
    // The starting value matters if the text cannot be parsed: the audience is then whatever this
    // variable holds. An override set on the network wins over the content: "general" in the
    // content with an override of Children gives Children.
    AdAudience from_content = AdAudience::General;
    parse_ad_audience(audience, from_content);  // checked when the content loaded
    return network().audience_override().value_or(from_content);
}

RequestConfiguration ZOV_Script::request_configuration() {
    RequestConfiguration config;
    // The content's tag is written first and the children's branch below overwrites it; in the
    // other order "false" in the content would undo the child-directed tag.
    parse_child_directed_tag(child_directed_treatment, config.tag_for_child_directed_treatment);
    config.test_device_ids = {kSimulatorDevice, test_device_id};
    if (for_children()) {
        // Whatever the content's tag says: an app for children asks for child-directed ads only.
        config.tag_for_child_directed_treatment = ChildDirectedTag::True;
        // Limits the ads to the rating for general audiences, the strictest of the network's
        // content ratings.
        config.max_ad_content_rating = "G";
    }
    return config;
}

bool ZOV_Script::pause_interstitial_allowed() {
    // Three conditions must hold: the game has run long enough, no full-screen ad is up, and the
    // last one ended long enough ago. If first_interstitial_after were 60 and interstitial_gap
    // 120, an ad that ended at 100 s would block the next until 220 s, and at exactly 220 s the
    // answer is true.
    const double now = runtime().time_s();
    if (now < first_interstitial_after) return false;
    if (network().showing()) return false;
    return now - network().last_full_screen_end_s() >= interstitial_gap;
}

void ZOV_Script::OnBackToMenu() {
    // This is the children's route to an interstitial. For the general audience the same handle is
    // shown by ShowInterestialAds, so nothing happens here.
    if (!for_children() || !pause_interstitial_allowed()) return;
    // An ad that is not ready is passed over without a new request: ShowInterestialAds and the
    // retry keep one on its way. When the shown ad closes, HandleOnAdClosed requests its
    // successor.
    if (interstitial && interstitial->IsLoaded()) interstitial->Show();
}

void ZOV_Script::open_link(const std::string& url) {
    // Both the store page and the walkthrough go out through this method, so the gate below covers
    // both. A new link should be opened here too and not by calling open_url directly.
    if (!for_children()) {
        runtime().app().open_url(url);
        return;
    }
    grownups_gate* g = gate ? gate->get<grownups_gate>() : nullptr;
    if (!g) {
        // Without a gate the link stays closed for children, and the content error names the field
        // to fill.
        report_content_error(*this, "links out for children need the grown-ups gate: the field gate names no object with a grownups_gate");
        return;
    }
    // The address is captured by value because the answer may come after this call has returned,
    // when the caller's string is gone.
    g->ask(guard([this, url] { runtime().app().open_url(url); }));
}

// The app-open request uses this keyword; the other formats are requested with a plain
// AdRequest{}.
AdRequest ZOV_Script::CreateAdRequest() const { return AdRequest{{request_keyword}}; }

// --- interstitial ---------------------------------------------------------------------------

void ZOV_Script::RequestInterstitial() {
    interestial_id = android_ita_ad;
    // Assigning a new handle gives up this component's hold on the previous one, so there is one
    // current interstitial at a time. Events from an earlier handle can still be told apart by
    // address, as HandleOnAdFailedToLoad does.
    interstitial = std::make_shared<InterstitialAd>(network(), interestial_id);
    // The handlers capture a plain pointer. A shared_ptr captured in the ad's own events would
    // make the ad keep itself alive.
    InterstitialAd* ad = interstitial.get();
    ad->OnAdLoaded += guard([this, ad] { HandleOnAdLoaded(*ad); });
    ad->OnAdFailedToLoad += guard([this, ad](const AdError& e) { HandleOnAdFailedToLoad(*ad, e); });
    ad->OnAdOpening += guard([this, ad] { HandleOnAdOpening(*ad); });
    ad->OnAdClosed += guard([this, ad] { HandleOnAdClosed(*ad); });
    // The load starts after the handlers are attached, so its result cannot arrive before someone
    // listens.
    ad->LoadAd(AdRequest{});
    say("load....itaaaa");
}

void ZOV_Script::HandleOnAdLoaded(const InterstitialAd&) {
    // A success ends the row of failures, so the next failure waits 1 second again and not the
    // pause reached before.
    retry_pause_s_ = kFirstRetry_s;
    say("HandleAdLoaded event received");
}

// A failed load asks again, but from the frame loop and after a pause that doubles with every
// failure in a row: asking again at once would spin for as long as the network has nothing.
// One retry waits at a time: the load of an activity entry that fails while one waits leaves the
// asking to it. (Offline every load fails, and each entry would otherwise start a chain of its
// own that goes on for good.)
void ZOV_Script::HandleOnAdFailedToLoad(const InterstitialAd& sender, const AdError&) {
    if (&sender != interstitial.get()) return;  // an older handle: the current one is on its way
    // Leaves the pause alone as well, so failures that arrive while a retry waits do not lengthen
    // it.
    if (retry_waiting_) return;
    retry_waiting_ = true;
    // The pause is used first and doubled afterwards: with 4 stored, this retry comes in 4 seconds
    // and the one after it in 8.
    runtime().invoke(*this, "RetryInterstitial", retry_pause_s_);
    retry_pause_s_ = std::min(kLongestRetry_s, retry_pause_s_ * 2);
}

void ZOV_Script::RetryInterstitial() {
    // Cleared before the new request: if it stayed set, the next failure would return early in
    // HandleOnAdFailedToLoad and the retries would stop.
    retry_waiting_ = false;
    // Another request may have started meanwhile (an activity entry); that one stands.
    if (interstitial && interstitial->state() != AdHandle::State::Failed) return;
    RequestInterstitial();
}

void ZOV_Script::HandleOnAdOpening(const InterstitialAd&) { say("HandleAdOpening event received"); }

// A shown interstitial is used up, so the next one is requested as soon as this one closes and has
// time to load before it is wanted.
void ZOV_Script::HandleOnAdClosed(const InterstitialAd&) { RequestInterstitial(); }

// For the general audience the result depends on the held handle: none requests one, a loaded one
// is shown, and any other is replaced by a fresh request. So one call either shows an ad or
// prepares one for a later call; a requested ad is not shown by itself when it arrives.
void ZOV_Script::ShowInterestialAds() {
    if (for_children()) {
        // No ad when an activity opens: only keep one on its way for the next pause.
        if (!interstitial) RequestInterstitial();
        return;
    }
    if (!interstitial) {
        say("req...ita...1111");
        RequestInterstitial();
        return;
    }
    if (interstitial->IsLoaded()) {
        interstitial->Show();
        return;
    }
    // Reached for a handle that has not loaded, whether it is still loading or has failed. Its
    // text is logged before RequestInterstitial replaces it.
    say("request...ita...0000" + interstitial->ToString());
    RequestInterstitial();
}

void ZOV_Script::Destroy_Interstitial_Ad() {
    // With nothing held there is also no request; otherwise the destroyed ad is replaced at once.
    if (!interstitial) return;
    interstitial->Destroy();
    RequestInterstitial();
}

// --- banner ---------------------------------------------------------------------------------

void ZOV_Script::ShowBannerAds() {
    // The old banner has to be destroyed before RequestBanner overwrites the pointer, the one
    // handle through which it can be taken down.
    if (bannerView) bannerView->Destroy();
    RequestBanner();
}

void ZOV_Script::RequestBanner() {
    banner_id = android_bta_ad;
    bannerView = std::make_shared<BannerView>(network(), banner_id, AdSize{}, AdPosition::Top);
    bannerView->LoadAd(AdRequest{});
    say("showing...banner");
}

void ZOV_Script::Hide_Banner_Ad() {
    // The pointer stays set but its banner is destroyed, so bringing a banner back takes
    // ShowBannerAds, which builds a new one.
    if (bannerView) bannerView->Destroy();
}

// --- the delayed interstitial ---------------------------------------------------------------

void ZOV_Script::set_ad_loader(bool active) {
    // The canvas is reached through the controller, so both must exist; without them the error is
    // reported and the loader stays as it was, while the timed steps go on.
    if (!controller || !controller->canvas) {
        report_content_error(*this, "the delayed interstitial needs Global.Canvas for \"Ad_Loader\"");
        return;
    }
    set_active_at(*this, *controller->canvas, "Ad_Loader", active);
}

void ZOV_Script::ita_mid_call() {
    if (for_children()) return;  // not a pause of the child's choosing
    // Calls during the cool-down are ignored, so a second one cannot start an overlapping
    // countdown.
    if (!ad_value || runtime().app().platform() != PlatformKind::Android) return;
    set_ad_loader(true);
    // Starts a chain of timed calls: the loader is up at 0 s, final_app_ita runs at 3 s, and
    // final_ita_Ad hides the loader and asks for the ad at 6 s.
    runtime().invoke(*this, "final_app_ita", kAdLoaderStep_s);
    ad_value = false;
    // For a call at 100 s this stores 340. If a new scene starts at 200 s, on_started finds
    // ad_value still false and schedules ad_value_fun for the remaining 140 s; past 340 s the wait
    // would be 0.
    ad_value_reopens_s = runtime().time_s() + kAdValueCooldown_s;
    runtime().invoke(*this, "ad_value_fun", kAdValueCooldown_s);
}

void ZOV_Script::final_app_ita() {
    set_ad_loader(true);
    runtime().invoke(*this, "final_ita_Ad", kAdLoaderStep_s);
}

void ZOV_Script::final_ita_Ad() {
    // The loader goes before the ad comes. ShowInterestialAds may find nothing loaded and just
    // request an ad, and the loader must not stay up in that case.
    set_ad_loader(false);
    ShowInterestialAds();
}

void ZOV_Script::ad_value_fun() { ad_value = true; }

// --- rewarded and walkthrough ---------------------------------------------------------------

void ZOV_Script::ShowRewardedAds() {
    if (runtime().app().platform() != PlatformKind::Android) return;
    // The two formats are tested differently: rewardedAd is stored when its request starts, so it
    // must also be loaded, whereas adLoadCallback stores a rewarded interstitial only after its
    // load has succeeded.
    const bool ad_ready = (rewardedAd && rewardedAd->IsLoaded()) || rewardedInterstitialAd;
    auto neutral = guard([this] { say("Empty Button pressed"); });
    auto decline = guard([this] { say("No Button pressed"); });
    // An ad is offered while the walkthrough is still locked and an ad is at hand. Otherwise,
    // already unlocked or no ad ready, the second dialog opens the walkthrough directly.
    if (ad_ready && !walkthrough_enabled) {
        runtime().dialogs().show_three_button(
            "Watch Walkthrough", "Are you ready to watch an ad completely to see a video?", "Watch", "", "No, thanks",
            guard([this] {
                Show_Walkthrough_RewardedAds();
                say("Watch Button pressed");
            }),
            neutral, decline);
        return;
    }
    runtime().dialogs().show_three_button("Need Help", "Watch our Walkthrough for this Game", "Watch", "", "No, thanks",
                                          guard([this] {
                                              open_walkthrough();
                                              say("Watch Button pressed");
                                          }),
                                          neutral, decline);
}

void ZOV_Script::Show_Walkthrough_RewardedAds() {
    // The rewarded ad comes first. Its events carry on from here: the reward unlocks the
    // walkthrough and closing it requests the next one.
    if (rewardedAd && rewardedAd->IsLoaded()) {
        rewardedAd->Show();
        return;
    }
    // The rewarded interstitial is the fallback, and a new rewarded ad is requested alongside so
    // that the first choice may be ready next time.
    ShowRewardedInterstitialAd();
    Request_RV_Ad();
}

void ZOV_Script::ShowRewardedInterstitialAd() {
    if (!rewardedInterstitialAd) {
        // With none held this call just starts a load; adLoadCallback stores the ad without
        // showing it, so another call is needed to see it.
        Request_RV_Ita_Ad();
        return;
    }
    rewardedInterstitialAd->Show(guard([this](const Reward& r) { userEarnedRewardCallback(r); }));
}

void ZOV_Script::Request_RV_Ad() {
    Rewarded_video_id = android_RV_ad;
    // Follows the same pattern as RequestInterstitial: replace the handle, attach handlers that
    // hold a plain pointer, then load.
    rewardedAd = std::make_shared<RewardedAd>(network(), Rewarded_video_id);
    RewardedAd* ad = rewardedAd.get();
    ad->OnAdLoaded += guard([this, ad] { HandleRewardedAdLoaded(*ad); });
    ad->OnAdFailedToLoad += guard([this, ad](const AdError& e) { HandleRewardedAdFailedToLoad(*ad, e); });
    ad->OnAdOpening += guard([this, ad] { HandleRewardedAdOpening(*ad); });
    ad->OnAdFailedToShow += guard([this, ad](const AdError& e) { HandleRewardedAdFailedToShow(*ad, e); });
    ad->OnUserEarnedReward += guard([this, ad](const Reward& r) { HandleUserEarnedReward(*ad, r); });
    ad->OnAdClosed += guard([this, ad] { HandleRewardedAdClosed(*ad); });
    ad->LoadAd(AdRequest{});
    say("Request..RV");
}

void ZOV_Script::HandleRewardedAdLoaded(const RewardedAd&) { say("HandleRewardedAdLoaded event received"); }
// A failed rewarded load starts no timed retry, unlike the interstitial's.
// Show_Walkthrough_RewardedAds requests a new ad when it finds none loaded.
void ZOV_Script::HandleRewardedAdFailedToLoad(const RewardedAd&, const AdError&) {}
void ZOV_Script::HandleRewardedAdOpening(const RewardedAd&) { say("HandleRewardedAdOpening event received"); }
void ZOV_Script::HandleRewardedAdFailedToShow(const RewardedAd&, const AdError& error) {
    say("HandleRewardedAdFailedToShow event received with message: " + error.message);
}
void ZOV_Script::HandleRewardedAdClosed(const RewardedAd&) {
    say("HandleRewardedAdClosed event received");
    // Runs on every close, with or without a reward; the reward arrives by its own event in
    // HandleUserEarnedReward.
    Request_RV_Ad();
}
void ZOV_Script::HandleUserEarnedReward(const RewardedAd&, const Reward&) { Reward_climed(); }

void ZOV_Script::Request_RV_Ita_Ad() {
    interestial_RV_id = android_ita_RV_ad;
    network().LoadRewardedInterstitial(
        interestial_RV_id, AdRequest{},
        guard([this](std::shared_ptr<RewardedInterstitialAd> ad, std::optional<AdError> e) { adLoadCallback(std::move(ad), e); }));
}

void ZOV_Script::adLoadCallback(std::shared_ptr<RewardedInterstitialAd> ad, std::optional<AdError> error) {
    if (error || !ad) return;  // the held handle stays as it was
    // From here on ShowRewardedAds counts an ad as ready. An older handle is released by the
    // assignment, and the handlers below belong to the new ad.
    rewardedInterstitialAd = std::move(ad);
    RewardedInterstitialAd& a = *rewardedInterstitialAd;
    a.OnAdFailedToPresentFullScreenContent += guard([this](const AdError& e) { HandleAdFailedToPresent(e); });
    a.OnAdDidPresentFullScreenContent += guard([this] { HandleAdDidPresent(); });
    a.OnAdDidDismissFullScreenContent += guard([this] { HandleAdDidDismiss(); });
    a.OnPaidEvent += guard([this](const AdValue& v) { HandlePaidEvent(v); });
}

void ZOV_Script::userEarnedRewardCallback(const Reward&) {
    say("RV_ita_Ad..come1111");
    // The ad that paid the reward is used up, so its successor is requested before the walkthrough
    // opens. Until that load succeeds the old handle stays in place.
    Request_RV_Ita_Ad();
    Reward_climed();
}

void ZOV_Script::Reward_climed() {
    // Static, so the unlock outlasts the scene. It also makes ShowRewardedAds skip the ad from now
    // on and RV_Closed return without its message.
    walkthrough_enabled = true;
    open_walkthrough();
}

void ZOV_Script::RV_Closed() {
    // An unlocked walkthrough means the reward was earned, so there is nothing to regret or
    // request. Otherwise the player is told why it stays locked and another ad is put on its way.
    if (walkthrough_enabled) return;
    Request_RV_Ad();
    Walthrough_Ad_Ready = false;
    runtime().dialogs().show_info("Sorry", "Watch a ad complete to see walkthrough", "Ok",
                                  guard([this] { say("OK Button pressed"); }));
}

void ZOV_Script::Walkthrough_Ad_Ready() {
    // Readiness matters while the walkthrough is locked; once it is unlocked the flag keeps its
    // value.
    if (!walkthrough_enabled) Walthrough_Ad_Ready = true;
}

void ZOV_Script::open_walkthrough() {
    if (!controller) {
        report_content_error(*this, "the walkthrough needs the Global component on the root object");
        return;
    }
    // walkthrough_address must come without a scheme, as it is added here. Going through open_link
    // means children meet the gate even after earning the reward.
    open_link("https://" + controller->walkthrough_address);
}

// --- app-open ads ---------------------------------------------------------------------------

bool ZOV_Script::IsAppOpenAdAvailable() const {
    // An ad that is on show is not available a second time, which keeps ShowAppOpenAd from
    // attaching its handlers twice to the same ad.
    if (isShowingAppOpenAd || !appOpenAd) return false;
    // The comparison is strict: an ad loaded at clock time 1000 is good until just before 1000 +
    // APPOPEN_TIMEOUT_s and counts as expired at that moment.
    return runtime().app().local_clock_s() < appOpenExpireTime;
}

void ZOV_Script::RequestAndLoadAppOpenAd() {
    if (for_children()) return;  // no app-open ad for children: not even loaded
    app_open_id = android_app_open_ad;
    network().LoadAppOpen(app_open_id, ScreenOrientation::Landscape, CreateAdRequest(),
                          guard([this](std::shared_ptr<AppOpenAd> ad, std::optional<AdError> e) { OnAppOpenAdLoad(std::move(ad), e); }));
}

void ZOV_Script::OnAppOpenAdLoad(std::shared_ptr<AppOpenAd> ad, std::optional<AdError> error) {
    if (error || !ad) {
        // The callback may bring neither an ad nor an error, so a text is supplied for that case
        // instead of reading an empty optional.
        say("App Open ad failed to load with error: " + (error ? error->to_string() : std::string("no ad")));
        return;
    }
    say("App Open ad loaded. Please background the app and return.");
    appOpenAd = std::move(ad);
    // Must be set before ShowAppOpenAd, which checks it through IsAppOpenAdAvailable; with the old
    // value a fresh ad could count as expired.
    appOpenExpireTime = runtime().app().local_clock_s() + APPOPEN_TIMEOUT_s;
    ShowAppOpenAd();
}

void ZOV_Script::ShowAppOpenAd() {
    // The audience is checked again although children's ads are not requested: an override could
    // have changed it after the load.
    if (for_children() || !IsAppOpenAdAvailable()) return;
    AppOpenAd* ad = appOpenAd.get();
    // The held ad goes once it has been on show or failed to get there.
    auto release = [this, ad] {
        // Shared by the dismissed and failed-to-present handlers, so either ending clears the
        // flag. Left set, it would make every later app-open ad unavailable.
        isShowingAppOpenAd = false;
        ad->Destroy();
        // Another load may have put a newer ad in appOpenAd meanwhile; the comparison keeps that
        // one from being dropped in place of this one.
        if (appOpenAd.get() == ad) appOpenAd.reset();
    };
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
    // Set before Show so that a failure reported during the call can clear it; set afterwards, it
    // would overwrite that and stay true with no ad up.
    isShowingAppOpenAd = true;
    ad->Show();
}

void ZOV_Script::OnAppStateChanged(AppState state) {
    say("App State is " + std::string(app_state_name(state)));
    // The state is captured by value, so the deferred step acts on the change that was reported.
    // Coming to the foreground tries the held app-open ad; other states are just logged.
    network().ExecuteInUpdate(guard([this, state] {
        if (state == AppState::Foreground) ShowAppOpenAd();
    }));
}

void ZOV_Script::OpenAdInspector() {
    say("Open ad Inspector.");
    // The callback's optional error decides the outcome: empty means the inspector opened.
    network().OpenAdInspector(guard([this](std::optional<AdError> e) {
        if (e) say("ad Inspector failed to open with error: " + e->to_string());
        else say("Ad Inspector opened successfully.");
    }));
}

// --- prompts --------------------------------------------------------------------------------

void ZOV_Script::Rating_Game() {
    runtime().dialogs().show_three_button(
        "Like this game?", "Please rate to support future updates!", "Rate app", "later", "No, thanks",
        guard([this] {
            // store_host is put into the address unescaped, which is why describe() accepts
            // nothing but a plain host name. The link is built when the button is pressed and goes
            // through open_link, so for children the grown-ups gate comes first.
            open_link("https://" + store_host + "/store/apps/details?id=" + runtime().app().app_id());
            say("Rate Button pressed");
        }),
        guard([this] { say("Later Button pressed"); }), guard([this] { say("No Button pressed"); }));
}

void ZOV_Script::Quit_fun() {
    runtime().dialogs().show_three_button("Exit Game", "Do you really want to exit?", "Yes", "", "No",
                                          guard([this] {
                                              runtime().app().quit();
                                              say("Yes Button pressed");
                                          }),
                                          guard([this] { say("Later Button pressed"); }),
                                          guard([this] { say("No Button pressed"); }));
}

void ZOV_Script::Share_Game() {}

// --- helpers --------------------------------------------------------------------------------

void ZOV_Script::say(const std::string& line) { runtime().log().info(line); }

AdNetwork& ZOV_Script::network() { return runtime().ads(); }

}  // namespace tapland
