#pragma once
// A label counting down from 5 seconds to zero as minutes:seconds:milliseconds, restarting at
// every activation (the memory board's "Time_Text").

#include <string>

#include "platform/core/component_table.hpp"

namespace tapland {

class Text;

class CountdownLabel : public Component {
public:
    static constexpr float kStart_s = 5.0f;
    float remaining_s = kStart_s;  // seconds; may end a frame's time below 0
    Text* label = nullptr;       // "text_time": where the time is shown

    static const ComponentType& describe();
    void on_activated() override;  // restarts at 5 s
    void on_started() override;    // reports a missing label once
    void on_frame() override;
    bool animating() const override { return remaining_s > 0; }
    // Shows t (negative as 0) as "MM:SS:mmm", rounded to the millisecond: 0.9997 shows "00:01:000".
    void show_time(float t);

    // The text show_time writes for t.
    static std::string format(float t);
};

}  // namespace tapland
