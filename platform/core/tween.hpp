#pragma once
// Tweens and sequences, with the timing rules the boards are written against:
// - A tween reads its start value when it starts playing: a standalone tween on the tween
//   runtime's first update after it was created; a sequence child when the sequence's playhead
//   first reaches or passes its start time. Start values are never read again (loops and yoyo
//   passes reuse them).
// - Default easing out-quad for tweens; a sequence's own easing is linear and remaps its playhead.
// - Duration 0: a standalone tween sets its end value at once, inside play(); a sequence child
//   applies its end value when the playhead crosses its position.
// - kill() stops without completing (no callback); it is a no-op on empty, finished or killed
//   handles; a kill during an update takes effect at the end of that update.
// - Auto-kill is on by default; with it off a finished tween stays alive, paused at its end.
// - Rotation tweens interpolate euler angles per axis the shortest way (exactly 180 keeps its sign).
// - Tweens are not tied to activation: they keep running on inactive objects.
// Targets are raw pointers: scene objects and components live until their scene is replaced
// (scene.hpp), and a scene replacement drops every tween with the tree (Runtime::reset_scene).

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/math.hpp"

namespace tapland {

class GameObject;
class Random;

enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InSine, OutSine, InOutSine,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
// f(t) for t in [0, 1]; f(0) = 0, f(1) = 1.
float ease_value(Ease e, float t);

enum class LoopType { Restart, Yoyo };

// A tween before it plays: what it drives, to which value, for how long. Build one with the
// factory functions below, adjust it with the chained setters, then play it or put it in a
// sequence.
class TweenSpec {
public:
    TweenSpec& ease(Ease e) { ease_ = e; return *this; }
    // Seconds before it starts playing (its start value is read then); in a sequence, an offset.
    TweenSpec& delay(float seconds) { delay_s_ = seconds; return *this; }
    // Number of passes; -1 is endless (inside a sequence it becomes a long finite count).
    TweenSpec& loops(int count, LoopType type = LoopType::Restart) { loops_ = count; loop_type_ = type; return *this; }
    // Runs at completion, never on kill; a sequence child's runs each time the playhead reaches
    // its end going forward, after the sequence has applied that update's values.
    TweenSpec& on_complete(std::function<void()> f) { on_complete_ = std::move(f); return *this; }
    float duration_s() const { return duration_s_; }

    // The property a tween drives, as a small interface over the target.
    struct Driver {
        virtual ~Driver() = default;
        virtual void start() = 0;            // read the start value and compute the change
        virtual void apply(float eased) = 0; // set start + change * eased (eased may leave [0, 1])
        // A fresh copy for each play() or sequence child, so that one spec used twice does not
        // share its start values; null (the default) shares this driver.
        virtual std::shared_ptr<Driver> clone() const { return nullptr; }
    };

private:
    friend class Tweens;
    friend class TweenSpecAccess;
    std::shared_ptr<Driver> driver_;
    float duration_s_ = 0;
    float delay_s_ = 0;
    Ease ease_ = Ease::OutQuad;
    int loops_ = 1;
    LoopType loop_type_ = LoopType::Restart;
    bool linear_motion_ = false;  // shakes move linearly between waypoints whatever the easing
    std::function<void()> on_complete_;
public:
    // For the factory functions.
    static TweenSpec make(std::shared_ptr<Driver> d, float duration_s, bool linear_motion = false);
};

// --- factories (all durations in seconds, positions in world units, angles in degrees) ---
TweenSpec scale_to(GameObject& target, const Vec3& scale, float duration_s);
TweenSpec move_local_to(GameObject& target, const Vec3& position, float duration_s);
TweenSpec move_world_to(GameObject& target, const Vec3& position, float duration_s);
TweenSpec rotate_world_to(GameObject& target, const Vec3& euler_deg, float duration_s);
TweenSpec rotate_local_to(GameObject& target, const Vec3& euler_deg, float duration_s);
// Any float through a getter (read at start-up) and a setter (an image's fill amount, a volume).
TweenSpec float_to(std::function<float()> get, std::function<void(float)> set, float target, float duration_s);
// How a shake of the local position moves, written with designated initialisers:
//   shake_position(board, {.duration_s = 0.5f, .strength = {0.1f, 0.1f, 0}}, random)
struct Shake {
    float duration_s = 0;
    Vec3 strength{};             // the largest offset along each axis, in local units
    int vibrato = 10;            // oscillations per second
    float randomness_deg = 90;   // how far each new direction may stray from the way back
    bool snapping = false;       // offsets rounded to whole units
    bool fade_out = true;        // the amplitude fades to nothing by the end
};
// Shakes the local position as `shake` says. Waypoints are drawn from `random` now; the shake
// ends exactly where it started.
TweenSpec shake_position(GameObject& target, const Shake& shake, Random& random);

class Tweens;

// A handle to a playing tween or sequence. Copyable; all copies refer to the same tween.
class TweenHandle {
public:
    TweenHandle() = default;
    // Stops the tween where it is, without completing it. No-op on empty/finished/killed handles.
    void kill();
    // True until the tween is killed (by kill() or by auto-kill at completion).
    bool alive() const;
    // True while alive and not yet at its end.
    bool playing() const;
    explicit operator bool() const { return alive(); }

    // --- sequence building (valid on handles from Tweens::sequence(), before its first update) ---
    TweenHandle& append(const TweenSpec& child);                 // at the current duration
    TweenHandle& insert(float at_s, const TweenSpec& child);     // at an absolute time
    TweenHandle& join(const TweenSpec& child);                   // at the last added child's start
    TweenHandle& append_interval(float seconds);                 // an empty gap at the end
    TweenHandle& set_loops(int count, LoopType type = LoopType::Restart);  // -1 endless
    TweenHandle& set_auto_kill(bool on);
    TweenHandle& set_ease(Ease e);                               // a sequence's own (linear default)
    TweenHandle& on_complete(std::function<void()> f);
    float duration_s() const;                                    // one pass

private:
    friend class Tweens;
    TweenHandle(Tweens* owner, uint64_t id);
    Tweens* owner_ = nullptr;
    uint64_t id_ = 0;
    // Expires with the owner's storage, so a handle kept past its runtime (a class-wide field
    // across tests or scene resets) stays a harmless empty handle instead of dangling.
    std::weak_ptr<void> store_;
};

// The tween runtime: owns every live tween and sequence; the frame loop calls update once per
// frame, after on_frame, delayed calls and routines.
class Tweens {
public:
    Tweens();
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // Starts a standalone tween (duration 0: the value is set here and now).
    TweenHandle play(const TweenSpec& spec);
    // Starts an empty sequence; fill it through the handle before the next update.
    TweenHandle sequence();
    // Advances every live tween by dt seconds.
    void update(float dt_s);
    // Number of live tweens and sequences (children of sequences not counted).
    size_t alive_count() const;
    // True while some tween or sequence will still change a value (alive and not paused at its end).
    bool running() const;

private:
    friend class TweenHandle;
    struct Impl;
    std::shared_ptr<Impl> impl_;  // shared only with handles' weak references
    // The storage a handle refers to, or null for empty handles and those whose runtime is gone.
    static Impl* impl_of(const TweenHandle& h);
};

}  // namespace tapland
