#pragma once
// What a component asks of the runtime it lives in: the game time, the subsystems, operations
// by name, delayed calls and routines. Component::runtime() gives this; the Runtime
// (runtime.hpp) is its one implementation. What makes and steps a runtime sees it as
// RuntimeControl (runtime_control.hpp); only what binds to its frame (the frame loop, the content
// loader, the driver) needs runtime.hpp itself.
//
// Every subsystem is only declared here: a file includes the header of the one it uses
// (tween.hpp for tweens(), audio.hpp for audio(), ...).

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/core/component_table.hpp"

namespace tapland {

class AdNetwork;
class AppServices;
class Assets;
class AudioSystem;
class Camera;
class Dialogs;
class Input;
class Log;
class Overlays;
class Physics;
class Random;
class Routine;
class RunStates;
class Runtime;
class SeedSource;
class Tweens;

class RuntimeServices : public SceneHost {
public:
    // Two game times closer than this are the same time: frame times are sums of 1/60, so a
    // wait of 0.5 s must not miss the frame at 30/60 by a rounding step.
    static constexpr double kTimeEpsilon = 1e-6;

    // --- time (see runtime.hpp for the frame and its clock) ---
    virtual double time_s() const = 0;           // game time of the current frame
    virtual float frame_time_s() const = 0;      // this frame's time step
    virtual long long frame_index() const = 0;   // -1 before the first frame
    // Counts scene replacements, so that state kept across frames can tell a new scene apart.
    virtual uint64_t scene_generation() const = 0;

    // --- operations by name ---
    // Runs a public operation of the component's table now. An unknown name is a content error:
    // one error line, nothing runs, false is returned.
    virtual bool call(Component& target, std::string_view op, const OpArg& arg = {}) = 0;
    // Runs `op` on `target` after `delay_s` seconds of game time; never cancelled, and runs even
    // if the target's object was deactivated meanwhile. Unknown names are reported at once.
    virtual void invoke(Component& target, std::string_view op, double delay_s, const OpArg& arg = {}) = 0;
    // The same for a step only C++ asks for: `fn` of `target` with `args`, checked by the
    // compiler (runtime().invoke(*this, &Board::check, 0.5)). Calls of both kinds keep one order.
    template <class C, class... P, class... A>
        requires std::invocable<void (C::*)(P...), C&, A...>
    void invoke(C& target, void (C::*fn)(P...), double delay_s, A... args) {
        call_later(target, delay_s, [&target, fn, ... args = std::move(args)] { (target.*fn)(args...); });
    }
    virtual void call_later(Component& target, double delay_s, std::function<void()> step) = 0;
    // Runs a content action list in order.
    virtual void run_actions(const ActionList& actions) = 0;

    // --- timed routines ---
    // Starts a routine owned by `owner`: it runs at once up to its first wait, and ends when the
    // owner's object is deactivated. Ignored (not run) if the owner is not active.
    virtual void start_routine(Component& owner, Routine routine) = 0;
    virtual size_t routine_count() const = 0;

    // --- subsystems ---
    virtual const ComponentRegistry& registry() const = 0;
    virtual Log& log() = 0;
    virtual Input& input() = 0;
    virtual Camera& camera() = 0;
    virtual Physics& physics() = 0;
    virtual AudioSystem& audio() = 0;
    virtual Tweens& tweens() = 0;
    virtual AppServices& app() = 0;
    virtual AdNetwork& ads() = 0;
    virtual Dialogs& dialogs() = 0;
    virtual Overlays& overlays() = 0;
    virtual Assets& assets() = 0;
    // What belongs to the run rather than to one component (run_state.hpp).
    virtual RunStates& run_states() = 0;
    // A new generator, seeded from the run's seed source.
    virtual Random make_random() = 0;
    virtual SeedSource& seeds() = 0;

    // --- the scene ---
    virtual GameObject& root() = 0;
    // Object lookup from the root by absolute path ("/" is the root).
    virtual GameObject* find(std::string_view path) = 0;
    // True while `o` or one of its ancestors is guarded for a press at `world_point` (a tap
    // just revealed it: Runtime::just_revealed).
    virtual bool just_revealed(const GameObject& o, Vec2 world_point) const = 0;

    // The whole runtime (runtime.hpp), for the few that step it or bind to it; a
    // RuntimeServices is always a Runtime.
    operator Runtime&();

protected:
    RuntimeServices() = default;
    ~RuntimeServices() = default;
};

}  // namespace tapland
