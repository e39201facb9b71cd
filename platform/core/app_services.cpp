/*
 * Only records requests and forwards to bound callbacks: quitting and scene changes become state
 * that the caller must poll through quit_requested() and take_pending_scene().
 */
#include "platform/core/app_services.hpp"

#include "platform/core/log.hpp"

namespace tapland {

void AppServices::quit() {
    if (!quit_) log_.trace("quit");
    quit_ = true;
}

void AppServices::open_url(const std::string& url) {
    log_.trace("open url " + url);
    if (url_opener) url_opener(url);
}

void AppServices::vibrate() {
    log_.trace("vibrate");
    if (vibrator) vibrator();
}

// Valid numbers run from 0 to scene_count_ - 1. A second request before the first is taken
// replaces it.
bool AppServices::load_scene(int build_number) {
    if (build_number < 0 || build_number >= scene_count_) {
        log_.error("no scene with build number " + std::to_string(build_number));
        return false;
    }
    log_.trace("scene load " + std::to_string(build_number));
    pending_scene_ = build_number;
    return true;
}

double AppServices::local_clock_s() const {
    if (local_clock_) return local_clock_();
    return double(std::time(nullptr));
}

LocalTime AppServices::to_local(double epoch_s) {
    const std::time_t t = std::time_t(epoch_s);
    // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

LocalTime AppServices::local_time() const { return to_local(local_clock_s()); }

}  // namespace tapland
