#pragma once
// What a board asks of the child, said aloud: a small component on a board's container (or on
// the board's own object, written before the board) that names the sentence and what to show.
//
//   {"type": "instruction", "sound": "say tap picture", "pulse": ["level4/board/b1"]}
//
// - It says the sentence kFirstSay_s after the container opens, once the entry chirp is over.
// - Never under a full-screen ad: while one is on show the sentence is stopped (or held back)
//   and the idle clock stands still; kAfterAd_s after the ad closes the sentence is said again.
// - After kIdle_s without a tap (time while the board holds the input lock closed is not idle:
//   something is moving), it says the sentence again, once, and gently pulses the first object
//   of `pulse` that still waits for the child (active, and not a placed piece whose collider was
//   shrunk to nothing); when `pulse` names objects and none of them waits, there is nothing to
//   remind of and nothing is said. Only a tap starts a new idle spell, so nothing nags more often.
// - A tap stops the pulse at once; leaving the container stops the sentence and the pulse and
//   puts the pulsed object back at its scale, so nothing is left behind mid-sentence.
//
// The sentence is a sound of the registry (`sound`), or the clip of the AudioSource on `voice`
// for a board whose sentence changes as it plays (find the object names its current target).
// Trace lines: "instruction PATH say" and "instruction PATH pulse TARGET".

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component_table.hpp"
#include "platform/core/math.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/tween.hpp"

namespace tapland {

class Instruction : public Component {
public:
    static constexpr double kFirstSay_s = 0.6;  // after opening: the entry chirp lasts 0.42 s
    static constexpr double kAfterAd_s = 0.5;   // after a full-screen ad has closed
    static constexpr double kIdle_s = 10.0;     // without a tap before the one reminder
    static constexpr float kPulseGrow = 1.12f;  // of the object's own scale: gentle
    static constexpr float kPulseHalf_s = 0.35f;
    static constexpr int kPulses = 3;

    // --- set in the content ---
    std::string sound;                 // the registry's name of the sentence
    GameObject* voice = nullptr;       // or: the object whose AudioSource says it
    std::vector<GameObject*> pulse;    // what to show after an idle spell, first waiting one wins

    static const ComponentType& describe();
    static std::string validate(const Instruction& i);  // exactly one of sound and voice

    void on_started() override;      // reports a sound the registry does not have
    void on_activated() override;    // a fresh visit: the sentence is due, no spell nudged yet
    void on_deactivated() override;  // stops the sentence and the pulse
    void on_frame() override;

    // Trace lines and the driver read these.
    int said() const { return said_; }
    const GameObject* pulsing() const;

private:
    void wake_when_due();  // starts keep_awake unless the live one wakes early enough
    Routine keep_awake();  // a frame at every due time, though nothing else moves then
    double next_due_s() const;
    bool covered();        // a full-screen ad is on show
    void say();
    void stop_saying();
    bool saying();
    void start_pulse();
    void stop_pulse();
    GameObject* waiting_target() const;

    std::optional<double> say_due_s_;  // when the sentence is to be said next
    double quiet_since_s_ = 0;         // the start of the idle spell
    bool nudged_ = false;              // the spell's one reminder was given
    bool covered_ = false;             // an ad was on show at the last frame
    int said_ = 0;
    uint64_t wakers_ = 0;              // keep_awake routines started; only the newest acts
    double waker_wakes_s_ = std::numeric_limits<double>::infinity();  // when the newest one wakes
    GameObject* pulse_target_ = nullptr;
    Vec3 pulse_rest_{1, 1, 1};
    TweenHandle pulse_;
};

}  // namespace tapland
