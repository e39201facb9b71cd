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

bool AppServices::load_scene(int build_number) {
    if (build_number < 0 || build_number >= scene_count_) {
        log_.error("no scene with build number " + std::to_string(build_number));
        return false;
    }
    log_.trace("scene load " + std::to_string(build_number));
    pending_scene_ = build_number;
    return true;
}

LocalTime AppServices::local_time() const {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

}  // namespace tapland
