#include "shell/countdown_time.hpp"

#include <cmath>
#include <cstdio>

#include "platform/core/runtime_services.hpp"
#include "platform/core/type_builder.hpp"
#include "platform/core/ui.hpp"
#include "shell/content_errors.hpp"

namespace tapland {

const ComponentType& countdown_time::describe() {
    static const ComponentType t = TypeBuilder<countdown_time>("countdown_time")
                                       .field("timeRemaining", &countdown_time::timeRemaining)
                                       .field("text_time", &countdown_time::text_time)
                                       .op("timedisplay", &countdown_time::timedisplay)
                                       .build();
    return t;
}

void countdown_time::on_activated() { timeRemaining = kStart_s; }

void countdown_time::on_started() {
    if (!text_time) report_content_error(*this, "the field text_time is not set; the time is not shown");
}

void countdown_time::on_frame() {
    if (timeRemaining > 0) timeRemaining -= runtime().frame_time_s();
    else timeRemaining = 0;
    timedisplay(timeRemaining);
}

void countdown_time::timedisplay(float t) {
    if (text_time) text_time->text = format(t);
}

// The time is rounded to whole milliseconds (half away from zero, as the "{2:000}" pattern does)
// before it is split, so a fraction just under a second carries into the seconds and the
// milliseconds stay within 0..999.
std::string countdown_time::format(float t) {
    if (!(t > 0)) t = 0;  // negative (and NaN) shows as zero
    const long long total_ms = std::llround(double(t) * 1000.0);
    const long long minutes = total_ms / 60000;
    const long long seconds = total_ms / 1000 % 60;
    const long long millis = total_ms % 1000;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%03lld", minutes, seconds, millis);
    return buf;
}

}  // namespace tapland
