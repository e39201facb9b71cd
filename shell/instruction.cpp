#include "shell/instruction.hpp"

#include <algorithm>
#include <limits>

#include "platform/core/ads.hpp"
#include "platform/core/audio.hpp"
#include "platform/core/input.hpp"
#include "platform/core/log.hpp"
#include "platform/core/physics.hpp"
#include "platform/core/runtime_services.hpp"
#include "platform/core/type_builder.hpp"
#include "shell/content_errors.hpp"
#include "shell/game_controller.hpp"
#include "shell/game_state.hpp"
#include "shell/sound_registry.hpp"

namespace tapland {

namespace {
constexpr double kNothingDue = std::numeric_limits<double>::infinity();
}  // namespace

const ComponentType& Instruction::describe() {
    static const ComponentType t = TypeBuilder<Instruction>("instruction")
                                       .field("sound", &Instruction::sound)
                                       .field("voice", &Instruction::voice)
                                       .field("pulse", &Instruction::pulse)
                                       .readonly("said", [](const Instruction& i) { return std::to_string(i.said()); })
                                       .readonly("pulsing", [](const Instruction& i) {
                                           return i.pulsing() ? i.pulsing()->path() : std::string("none");
                                       })
                                       .validate(&Instruction::validate)
                                       .build();
    return t;
}

std::string Instruction::validate(const Instruction& i) {
    if (i.sound.empty() == (i.voice == nullptr)) return "give exactly one of \"sound\" and \"voice\"";
    if (i.voice && !i.voice->get<AudioSource>()) return "\"voice\" (" + i.voice->path() + ") carries no AudioSource";
    for (const GameObject* p : i.pulse)
        if (!p) return "\"pulse\" holds a null entry";
    return "";
}

// --- lifecycle ------------------------------------------------------------------------------

void Instruction::on_activated() {
    const double now = runtime().time_s();
    say_due_s_ = now + kFirstSay_s;
    quiet_since_s_ = now;
    nudged_ = false;
    covered_ = false;
    waker_wakes_s_ = kNothingDue;  // the last visit's ended with it
    wake_when_due();
}

// A sentence missing from the registry is a slip of the content: said once here, not as a
// warning at every try.
void Instruction::on_started() {
    SoundRegistry* registry = SoundRegistry::in_scene(runtime().root());
    if (!sound.empty() && registry && !registry->entry(sound))
        report_content_error(*this, "the sound \"" + sound + "\" is not in the sound registry");
}

void Instruction::on_deactivated() {
    stop_saying();
    stop_pulse();
    say_due_s_.reset();
    waker_wakes_s_ = kNothingDue;
}

void Instruction::on_frame() {
    const double now = runtime().time_s();
    if (covered()) {
        // The ad takes the child's attention: the sentence is not said to the ad.
        if (!covered_) {
            stop_saying();
            stop_pulse();
        }
        covered_ = true;
        return;
    }
    if (covered_) {
        covered_ = false;
        say_due_s_ = now + kAfterAd_s;
        quiet_since_s_ = now;
        wake_when_due();
    }
    if (runtime().input().went_down()) {
        stop_pulse();
        nudged_ = false;
        quiet_since_s_ = now;
        wake_when_due();
    } else if (!input_open(*this)) {
        quiet_since_s_ = now;  // the board is busy with its own motion: the child waits for it
    }
    if (say_due_s_ && now >= *say_due_s_) {
        say_due_s_.reset();
        quiet_since_s_ = now;
        say();
    } else if (!say_due_s_ && !nudged_ && now - quiet_since_s_ >= kIdle_s) {
        nudged_ = true;
        // Content that names what to show, none of which waits any more, has nothing to remind
        // the child of: the song is playing, every piece is in its place.
        if (!pulse.empty() && !waiting_target()) return;
        say();
        start_pulse();
    }
}

// A still screen runs no frames; a routine asks for one at the next due time. One lives at a
// time unless the due time moves earlier than its wake (an ad closed): then a newer one takes
// over and the older one ends at its wake. A child's taps only move the due time later, so
// they start none while one lives.
void Instruction::wake_when_due() {
    if (next_due_s() < waker_wakes_s_) runtime().start_routine(*this, keep_awake());
}

Routine Instruction::keep_awake() {
    const uint64_t mine = ++wakers_;
    for (;;) {
        const double due = next_due_s();
        waker_wakes_s_ = due;
        if (due == kNothingDue) co_return;  // the next tap wakes the game and starts a new one
        const double wait = due - runtime().time_s();
        if (wait > 0) co_await wait_seconds(wait);
        else co_await next_frame();
        if (mine != wakers_) co_return;
    }
}

double Instruction::next_due_s() const {
    if (covered_) return kNothingDue;  // the ad's close is a tap, which wakes the game
    if (say_due_s_) return *say_due_s_;
    if (!nudged_) return quiet_since_s_ + kIdle_s;
    return kNothingDue;
}

bool Instruction::covered() { return runtime().ads().showing() != nullptr; }

// --- the sentence ---------------------------------------------------------------------------

void Instruction::say() {
    ++said_;
    runtime().log().trace("instruction " + object().path() + " say");
    if (voice) {
        if (auto* source = voice->get<AudioSource>()) source->play();
        return;
    }
    if (GameController* global = object().root().get<GameController>()) global->play_sound(sound);
    else report_content_error(*this, "no Global on the root object to say \"" + sound + "\"");
}

bool Instruction::saying() {
    if (voice) {
        const auto* source = voice->get<AudioSource>();
        return source && source->is_playing();
    }
    SoundRegistry* registry = SoundRegistry::in_scene(runtime().root());
    return registry && registry->playing(sound);
}

void Instruction::stop_saying() {
    if (!saying()) return;
    if (voice) {
        voice->get<AudioSource>()->stop();
        return;
    }
    if (GameController* global = object().root().get<GameController>()) global->stop_sound(sound);
}

// --- the pulse ------------------------------------------------------------------------------

// A piece put in its place keeps its object but loses its collider's size; an object hidden
// with its page is not there to show.
GameObject* Instruction::waiting_target() const {
    for (GameObject* o : pulse) {
        if (!o || !o->active_in_hierarchy()) continue;
        const Collider* c = o->get<Collider>();
        if (c && (c->size.x <= 0 || c->size.y <= 0)) continue;
        return o;
    }
    return nullptr;
}

void Instruction::start_pulse() {
    GameObject* target = waiting_target();
    if (!target) return;
    pulse_target_ = target;
    pulse_rest_ = target->local_scale();
    const Vec3 grown = pulse_rest_ * kPulseGrow;
    runtime().log().trace("instruction " + object().path() + " pulse " + target->path());
    pulse_ = runtime().tweens().sequence();
    pulse_.append(scale_to(*target, grown, kPulseHalf_s).ease(Ease::InOutSine))
        .append(scale_to(*target, pulse_rest_, kPulseHalf_s).ease(Ease::InOutSine))
        .set_loops(kPulses);
}

// Only a pulse still running is undone: a finished one left the object at its own scale, which
// the board may have changed since.
void Instruction::stop_pulse() {
    if (pulse_target_ && pulse_.alive()) {
        pulse_.kill();
        pulse_target_->set_local_scale(pulse_rest_);
    }
    pulse_target_ = nullptr;
}

const GameObject* Instruction::pulsing() const { return pulse_.alive() ? pulse_target_ : nullptr; }

}  // namespace tapland
