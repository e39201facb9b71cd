#pragma once
// The runtime: one scene tree, its clock and the frame loop, with every subsystem the game
// uses. Tests create one, step it with the virtual clock and throw it away; nothing here is a
// hidden global.
//
// One frame, in this order:
//   0. driver commands (before_frame), then the ad network's and the dialogs' callbacks,
//   1. input (a press on an ad or dialog drawn over the game goes to it), 2. physics (colliders follow, overlaps),
//   3. UI events, then collider pointer hooks, 4. on_frame of every active component in tree
//   order, 5. delayed calls whose time has come, then routines whose wait is over,
//   6. tweens advance, 7. drawing.
// Pending on_started hooks run before phase 4 and again after phases 4, 5 and 6, so a component
// activated during a frame is started before that frame ends.
//
// Time: frame k (from 0) runs at time k / 60 with the virtual clock; every frame's time step is
// exactly 1/60 s. A delayed call or wait asked for at time t with delay d runs in the first frame
// whose time is at or after t + d (within kTimeEpsilon). Delayed calls and routines are kept by
// the scheduler (scheduler.hpp).
//
// Components see the runtime as RuntimeServices (runtime_services.hpp), what only makes and
// steps one as RuntimeControl (runtime_control.hpp); this header is for what binds to one (the
// frame loop, the content loader, the driver). It only declares the subsystems it holds: their
// headers stay out of its includers.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/runtime_control.hpp"

namespace tapland {

class Scheduler;

class Runtime final : public RuntimeControl {
public:
    explicit Runtime(const ComponentRegistry& registry, RuntimeOptions options = {});
    ~Runtime() override;
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // --- the scene ---
    GameObject& root() override { return *root_; }
    // Replaces the scene with an empty root named `name` and returns it (between frames only).
    GameObject& reset_scene(std::string name = "Canvas") override;
    uint64_t scene_generation() const override { return scene_generation_; }
    // Runs on_created and on_activated for every component of the active objects of a freshly
    // built tree, in tree order (the loader builds quietly, then calls this once).
    void start_scene();

    // --- the frame loop ---
    void step() override;                 // one frame
    void step_frames(int frames) override;
    // Runs frames until the game time has advanced by at least `seconds`.
    void step_seconds(double seconds) override;
    double time_s() const override { return time_s_; }
    float frame_time_s() const override { return frame_time_s_; }
    long long frame_index() const override { return frame_; }
    std::function<void()> before_frame;   // phase 0, the driver's commands
    // --- resting on a still screen ---
    // After a frame, when nothing can change before the next input event except at a scheduled
    // time: the game time of the first such time (a delayed call, a routine's timed wait, an
    // ad network's delivery), +infinity for none. Empty when the next frame must run: a tween
    // plays, a routine waits a frame, the pointer is down or input is queued, a start is
    // pending, a dialog's answer waits, a rewarded ad counts down, or an active component
    // changes something by time alone (Component::animating).
    std::optional<double> rest_until_s() const override;
    // A wall-clock frame loop is about to sleep past the frame (after rest_until_s gave a time):
    // the next frame counts the whole sleep as game time (a stall otherwise counts at most
    // 0.1 s), with a normal frame time, so scheduled calls keep their times.
    void rest_begins() { resting_ = true; }
    std::function<void()> ui_events;      // phase 3a, bound by the UI layer
    std::function<void()> draw;           // phase 7, bound by the render binding
    // Loads scene n between frames (bound by the content loader); AppServices::load_scene asks.
    std::function<void(int)> scene_loader;

    // --- operations by name, delayed calls and routines (runtime_services.hpp) ---
    using RuntimeServices::invoke;
    bool call(Component& target, std::string_view op, const OpArg& arg = {}) override;
    void invoke(Component& target, std::string_view op, double delay_s, const OpArg& arg = {}) override;
    void call_later(Component& target, double delay_s, std::function<void()> step) override;
    void run_actions(const ActionList& actions) override;
    void start_routine(Component& owner, Routine routine) override;
    size_t routine_count() const override;

    // --- subsystems ---
    const ComponentRegistry& registry() const override { return registry_; }
    Log& log() override { return log_; }
    Input& input() override { return input_; }
    Camera& camera() override { return camera_; }
    Physics& physics() override { return *physics_; }
    AudioSystem& audio() override { return *audio_; }
    Tweens& tweens() override { return *tweens_; }
    AppServices& app() override { return app_; }
    // The simulated ad network and the dialogs: their callbacks run at the start of a frame,
    // after the driver's commands; what they draw over the game takes the pointer first.
    AdNetwork& ads() override { return ads_; }
    Dialogs& dialogs() override { return dialogs_; }
    Overlays& overlays() override { return overlays_; }
    Assets& assets() override { return assets_; }
    RunStates& run_states() override { return run_states_; }
    Random make_random() override;
    SeedSource& seeds() override { return seeds_; }

// --- taps on what a tap just revealed ---
    // A control that appears under the finger because of a tap (the back control of the screen
    // below, shown where the tapped one was) takes no press there for kRevealGuard_s, or the
    // second tap of a double tap lands on it and leaves two screens at once. An object counts as
    // revealed by a tap when it becomes active in the UI, pointer or on_frame phase of a frame in
    // which the pointer went down or up; the guard covers presses within kRevealRadius of that press (a finger's width), so a
    // quick tap elsewhere still works. Not a lock: everything else takes taps as before.
    static constexpr double kRevealGuard_s = 0.35;
    static constexpr float kRevealRadius = 1.0f;  // world units (108 reference pixels)
    // True while `o` or one of its ancestors is guarded for a press at `world_point`. The point
    // pick and the UI's press both ask.
    bool just_revealed(const GameObject& o, Vec2 world_point) const override;

    // The rule every hook and the point pick rely on: a component has been told "activated"
    // exactly while its object is active in the hierarchy, so an inactive object keeps no
    // collider in the physics world. Returns the first place that breaks it, as one line
    // naming the object path, or "" when none does. Walks the whole tree: for checks (debug
    // builds after every frame, the driver), not for the game's own frames.
    std::string activation_fault() override;

    // Object lookup from the root by absolute path ("/" is the root).
    GameObject* find(std::string_view path) override { return root_->find(path); }

    // --- used by the scene tree ---
    void component_attached(Component& c, bool run_hooks) override;
    void object_activated(GameObject& o) override;
    void object_deactivated(GameObject& o) override;
    const ComponentType* type_of(const Component& c) const override;
    RuntimeServices& services() override { return *this; }

private:
    void activate_component(Component& c);
    void flush_starts();
    void frame_pass(GameObject& o);

    const ComponentRegistry& registry_;
    // The subsystems kept by value (runtime.cpp), named below as they are used.
    struct Parts;
    std::unique_ptr<Parts> parts_;
    Log& log_;
    Input& input_;
    Camera& camera_;
    AppServices& app_;
    AdNetwork& ads_;
    Dialogs& dialogs_;
    Overlays& overlays_;
    Assets& assets_;
    SeedSource& seeds_;
    RunStates& run_states_;
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<Tweens> tweens_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<GameObject> root_;
    uint64_t scene_generation_ = 0;
    bool virtual_clock_;
    double time_s_ = 0;
    float frame_time_s_ = float(kVirtualFrameTime);
    long long frame_ = -1;
    double last_wall_s_ = -1;
    bool resting_ = false;
    bool tap_frame_ = false;    // in phases 3 and 4 of a frame whose pointer went down or up
    std::vector<Component*> pending_starts_;
};

}  // namespace tapland
