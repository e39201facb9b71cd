#include "shell/countdown_label.hpp"

#include <cmath>
#include <cstdio>

#include "platform/core/runtime_services.hpp"
#include "platform/core/type_builder.hpp"
#include "platform/core/ui.hpp"
#include "shell/content_errors.hpp"

namespace tapland {

const ComponentType& CountdownLabel::describe() {
    static const ComponentType t = TypeBuilder<CountdownLabel>("countdown_time")
                                       .field("timeRemaining", &CountdownLabel::remaining_s)
                                       .field("text_time", &CountdownLabel::label)
                                       .op("timedisplay", &CountdownLabel::show_time)
                                       .build();
    return t;
}

void CountdownLabel::on_activated() { remaining_s = kStart_s; }

void CountdownLabel::on_started() {
    if (!label) report_content_error(*this, "the field text_time is not set; the time is not shown");
}

void CountdownLabel::on_frame() {
    if (remaining_s > 0) remaining_s -= runtime().frame_time_s();
    else remaining_s = 0;
    show_time(remaining_s);
}

void CountdownLabel::show_time(float t) {
    if (label) label->text = format(t);
}

// The time is rounded to whole milliseconds (half away from zero, as the "{2:000}" pattern does)
// before it is split, so a fraction just under a second carries into the seconds and the
// milliseconds stay within 0..999.
std::string CountdownLabel::format(float t) {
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
