/*
 * Runs the game: it owns the object tree, takes components through creation, activation, start and
 * deactivation, and steps the phases of a frame in a fixed order. A change of activation calls the
 * component hooks at once, but on_started() waits in a queue that step() empties at several
 * points, so that a component is started before its first on_frame(). Delayed calls and routines
 * are left to the scheduler, and operations named by content are looked up in the component's
 * type. A requested scene change waits until the frame's phases are done.
 */
#include "platform/core/runtime.hpp"
#include "platform/core/ads.hpp"
#include "platform/core/app_services.hpp"
#include "platform/core/assets.hpp"
#include "platform/core/audio.hpp"
#include "platform/core/dialogs.hpp"
#include "platform/core/input.hpp"
#include "platform/core/log.hpp"
#include "platform/core/overlay.hpp"
#include "platform/core/random.hpp"
#include "platform/core/run_state.hpp"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <typeindex>
#include <typeinfo>

#include "platform/core/physics.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/scheduler.hpp"
#include "platform/core/tween.hpp"

namespace tapland {

namespace {
double wall_seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

struct Runtime::Parts {
    Log log;
    Input input;
    Camera camera;
    AppServices app;
    AdNetwork ads;
    Dialogs dialogs;
    Overlays overlays;
    Assets assets;
    SeedSource seeds;
    RunStates run_states;

    Parts(const Runtime& rt, const RuntimeOptions& options)
        : app(log),
          ads(log, [&rt] { return rt.time_s_; }),
          dialogs(log),
          assets(options.content_dir),
          seeds(options.seed ? SeedSource(*options.seed) : SeedSource()) {}
};

Runtime::Runtime(const ComponentRegistry& registry, RuntimeOptions options)
    : registry_(registry),
      parts_(std::make_unique<Parts>(*this, options)),
      log_(parts_->log),
      input_(parts_->input),
      camera_(parts_->camera),
      app_(parts_->app),
      ads_(parts_->ads),
      dialogs_(parts_->dialogs),
      overlays_(parts_->overlays),
      assets_(parts_->assets),
      seeds_(parts_->seeds),
      run_states_(parts_->run_states),
      physics_(options.physics ? options.physics() : nullptr),  // checked below
      audio_(std::make_unique<AudioSystem>(options.audio ? std::move(options.audio) : make_silent_audio(), &log_)),
      tweens_(std::make_unique<Tweens>()),
      scheduler_(std::make_unique<Scheduler>(*this)),
      virtual_clock_(options.virtual_clock) {
    if (!physics_) throw std::invalid_argument("RuntimeOptions::physics gave no physics world");
    log_.set_clock([this] { return time_s_; });
    registry_.reset_class_wide();
    root_ = std::make_unique<GameObject>(*this, "Canvas", nullptr);
    overlays_.add(ads_);
    overlays_.add(dialogs_);
    if (virtual_clock_) {
        // A virtual-clock run's date and time move with the game's clock from the start time.
        const double start = app_.local_clock_s();
        app_.set_local_clock([this, start] { return start + time_s_; });
    }
}

Runtime::~Runtime() {
    // Delayed calls and routines refer to components, so they go while those still exist.
    scheduler_->clear();
    // Colliders leave the physics world as the tree goes.
    root_.reset();
}

GameObject& Runtime::reset_scene(std::string name) {
    // A new scene starts the game's class-wide state afresh: references kept there point into
    // the tree that is about to go, and the delayed calls that would have reopened a lock go too.
    // State that lasts the whole run is kept by the types that say so.
    registry_.reset_for_scene();
    run_states_.new_scene();
    scheduler_->clear();
    pending_starts_.clear();
    dialogs_.clear();  // their buttons belong to the scene that opened them
    tweens_ = std::make_unique<Tweens>();
    root_.reset();
    root_ = std::make_unique<GameObject>(*this, std::move(name), nullptr);
    ++scene_generation_;
    return *root_;
}

void Runtime::start_scene() {
    root_->sync_activation();
}

// --- lifecycle ----------------------------------------------------------------------------

void Runtime::component_attached(Component& c, bool run_hooks) {
    if (run_hooks && c.object().active_in_hierarchy()) activate_component(c);
}

const ComponentType* Runtime::type_of(const Component& c) const { return registry_.find(std::type_index(typeid(c))); }

// on_created() runs once per component, on_activated() at each activation, and on_started() is
// queued for flush_starts() until it has run once. start_pending_ keeps a component that is
// switched off and on before that flush from being queued twice.
void Runtime::activate_component(Component& c) {
    // A component attached by a hook during this activation was activated by its attach; the
    // walk over the object's components must not activate it a second time.
    if (c.activated_) return;
    c.activated_ = true;
    if (!c.created_) {
        c.created_ = true;
        c.on_created();
    }
    c.on_activated();
    if (!c.started_ && !c.start_pending_) {
        c.start_pending_ = true;
        pending_starts_.push_back(&c);
    }
}

void Runtime::object_activated(GameObject& o) {
    // In a tap frame the object notes the press position and an end time, which just_revealed()
    // compares with later points. On a release it is still the place of the press that counts.
    if (tap_frame_) {
        const Vec3 at = camera_.screen_to_world(input_.down_position());
        o.revealed_until_s_ = time_s_ + kRevealGuard_s;
        o.revealed_at_ = {at.x, at.y};
    }
    // By index, with the size read afresh: a hook may attach a component and make the vector move
    // its elements, which would break an iterator.
    for (size_t i = 0; i < o.components_.size(); ++i) {
        if (!o.active_in_hierarchy()) return;  // a hook switched it off again
        activate_component(*o.components_[i]);
    }
}

void Runtime::object_deactivated(GameObject& o) {
    // Objects that were inactive already are walked too: nothing to do for them.
    const bool any = std::any_of(o.components_.begin(), o.components_.end(), [](const auto& c) { return c->activated_; });
    if (!any) return;
    scheduler_->end_routines_of(o);
    for (size_t i = 0; i < o.components_.size(); ++i) {
        if (o.active_in_hierarchy()) return;  // a hook switched it on again
        Component& c = *o.components_[i];
        if (!c.activated_) continue;
        c.activated_ = false;
        c.on_deactivated();
    }
}

void Runtime::flush_starts() {
    // A start hook may activate more components. They go into the emptied pending_starts_, not
    // into the batch being walked, and the loop repeats until no new ones come.
    while (!pending_starts_.empty()) {
        std::vector<Component*> batch;
        batch.swap(pending_starts_);
        for (Component* c : batch) {
            // Cleared even when the start is skipped, so that the next activation can queue the
            // component again.
            c->start_pending_ = false;
            // Deactivated before its start: it starts at its next activation instead.
            if (c->started_ || !c->active()) continue;
            c->started_ = true;
            c->on_started();
        }
    }
}

// The parents are checked too, since switching on a panel also reveals what lies inside it.
// Distances are compared squared: an offset of 0.3 by 0.4 gives 0.25 against the square of
// kRevealRadius. A guard whose end equals the current time is already over.
bool Runtime::just_revealed(const GameObject& o, Vec2 world_point) const {
    for (const GameObject* p = &o; p; p = p->parent()) {
        if (p->revealed_until_s_ <= time_s_) continue;
        const float dx = world_point.x - p->revealed_at_.x, dy = world_point.y - p->revealed_at_.y;
        if (dx * dx + dy * dy <= kRevealRadius * kRevealRadius) return true;
    }
    return false;
}

namespace {
// Walks depth first and returns the first mismatch, or an empty string. The expected state comes
// from the active flags alone: below an inactive parent a component must not be activated, even if
// its own object's flag is on.
std::string activation_fault_below(GameObject& o, bool parent_active) {
    const bool active = parent_active && o.active_self();
    for (const auto& c : o.components()) {
        // Checked after every scripted frame for every component: the exact type is compared
        // (a collider has no subclasses), which costs far less than a cast.
        const Component& component = *c;
        const Collider* collider = typeid(component) == typeid(Collider) ? static_cast<const Collider*>(&component) : nullptr;
        if (c->activated() != active)
            return std::string(collider ? "the collider" : "a component") + " on \"" + o.path() + "\" is " +
                   (active ? "not activated" : "still activated") + " while the object is " + (active ? "active" : "inactive");
        if (collider && (collider->body != nullptr) != active)
            return "the collider on \"" + o.path() + "\" is " + (active ? "out of" : "still in") +
                   " the physics world while the object is " + (active ? "active" : "inactive");
    }
    for (const auto& child : o.children())
        if (std::string f = activation_fault_below(*child, active); !f.empty()) return f;
    return "";
}
}  // namespace

std::string Runtime::activation_fault() { return activation_fault_below(*root_, true); }

// --- the frame ----------------------------------------------------------------------------

void Runtime::step() {
    ++frame_;
    if (virtual_clock_) {
        frame_time_s_ = float(kVirtualFrameTime);
        // Multiplied, not summed, so that rounding errors do not pile up over a long run; frame 0
        // is at time 0.
        time_s_ = double(frame_) * kVirtualFrameTime;
    } else {
        const double now = wall_seconds();
        double dt = last_wall_s_ < 0 ? kVirtualFrameTime : now - last_wall_s_;
        last_wall_s_ = now;
        if (resting_) {
            // Nothing could change during the rest but at the times it was asked to end by.
            frame_time_s_ = float(kVirtualFrameTime);
            // Game time takes in the whole rest while the frame step stays nominal: after 5 s of
            // rest time_s_ grows by 5, but physics and tweens advance by one frame.
            if (frame_ > 0) time_s_ += std::max(dt, 0.0);
        } else {
            dt = std::clamp(dt, 0.0, 0.1);  // a stall (window drag, breakpoint) is not a time jump
            frame_time_s_ = float(dt);
            if (frame_ > 0) time_s_ += dt;
        }
        resting_ = false;
    }
    // An exception ends the remaining phases of this frame, drawing included, and is logged; the
    // scene change below still goes ahead.
    try {
        if (before_frame) before_frame();
        ads_.update();
        dialogs_.update();
        // The pointer is latched first, then the overlays may hide it from the game, and only then
        // come the phases that read it. In another order ui_events and the collider hooks could
        // act on a press meant for a dialog.
        input_.begin_frame();
        overlays_.pointer(input_, camera_, time_s_);
        physics_->step(frame_time_s_);
        // What the pointer's press or release does (buttons, collider hooks, the boards' taps in
        // on_frame) counts as revealed by a tap; delayed calls and routines do not.
        tap_frame_ = input_.went_down() || input_.went_up();
        if (ui_events) ui_events();
        physics_->pointer_hooks(input_, camera_);
        // Components the tap has just activated start here, in time for on_frame() in this same
        // frame; frame_pass() passes over those not started.
        flush_starts();
        frame_pass(*root_);
        tap_frame_ = false;
        flush_starts();
        scheduler_->run_delayed();
        scheduler_->run_routines();
        flush_starts();
        tweens_->update(frame_time_s_);
        flush_starts();
        audio_->end_frame();
        if (draw) draw();
    } catch (const std::exception& e) {
        log_.error(std::string("frame ") + std::to_string(frame_) + ": " + e.what());
    }
#ifndef NDEBUG
    if (const std::string fault = activation_fault(); !fault.empty()) {
        log_.error("frame " + std::to_string(frame_) + ": " + fault);
        assert(!"a hook left the activation state and the components' hooks apart");
    }
#endif
    // Needed again for a frame that an exception cut short before the reset above.
    tap_frame_ = false;
    // Taken when no walk over the tree is under way, as the loader may replace the tree. A
    // negative number means no scene is waiting.
    const int scene = app_.take_pending_scene();
    if (scene >= 0 && scene_loader) scene_loader(scene);
}

namespace {
bool animating_below(const GameObject& o) {
    if (!o.active_self()) return false;
    for (const auto& c : o.components())
        if (c->started() && c->animating()) return true;
    for (const auto& child : o.children())
        if (animating_below(*child)) return true;
    return false;
}
}  // namespace

std::optional<double> Runtime::rest_until_s() const {
    // No value means the game cannot rest: something is moving or waiting to start, or the
    // scheduler or the ads gave no time to rest until.
    if (!input_.still() || !pending_starts_.empty() || tweens_->running() || !dialogs_.idle()) return std::nullopt;
    const std::optional<double> due = scheduler_->next_due_s(), ad_due = ads_.next_due_s();
    if (!due || !ad_due || animating_below(*root_)) return std::nullopt;
    return std::min(*due, *ad_due);
}

void Runtime::step_frames(int frames) {
    for (int i = 0; i < frames; ++i) step();
}

void Runtime::step_seconds(double seconds) {
    // Before the first frame the span counts from 0, and frame 0 is run even for a span of 0. From
    // 3.0 s, a span of 2 runs until 5.0, less kTimeEpsilon so that rounding adds no extra frame; a
    // quit request ends it early.
    const double target = (frame_ < 0 ? 0.0 : time_s_) + seconds;
    if (frame_ < 0) step();
    while (time_s_ < target - kTimeEpsilon && !app_.quit_requested()) step();
}

// Parents come before children. Activity is checked again after each hook, since on_frame() may
// switch off this object or a parent, and the index loops allow for hooks that add components or
// children.
void Runtime::frame_pass(GameObject& o) {
    if (!o.active_self()) return;
    for (size_t i = 0; i < o.components_.size(); ++i) {
        if (!o.active_in_hierarchy()) return;
        Component& c = *o.components_[i];
        if (c.started_) c.on_frame();
    }
    for (size_t i = 0; i < o.children_.size(); ++i) {
        if (!o.active_in_hierarchy()) return;
        frame_pass(*o.children_[i]);
    }
}

// --- operations by name -------------------------------------------------------------------

namespace {
std::string describe_target(const Component& c) {
    return "component \"" + (c.type() ? c.type()->name : std::string("?")) + "\" on \"" + c.object().path() + "\"";
}
}  // namespace

bool Runtime::call(Component& target, std::string_view op, const OpArg& arg) {
    const OpDesc* d = target.type() ? target.type()->op(op) : nullptr;
    if (!d) {
        log_.error("unknown operation \"" + std::string(op) + "\" on " + describe_target(target));
        return false;
    }
    d->call(target, arg);
    return true;
}

void Runtime::invoke(Component& target, std::string_view op, double delay_s, const OpArg& arg) {
    const OpDesc* d = target.type() ? target.type()->op(op) : nullptr;
    if (!d) {
        log_.error("unknown operation \"" + std::string(op) + "\" for a delayed call on " + describe_target(target));
        return;
    }
    // A negative delay counts as none: at 4.0 s, a delay of -1 is due at 4.0 and one of 0.5 at
    // 4.5.
    scheduler_->call_at(time_s_ + std::max(0.0, delay_s), target, *d, arg);
}

void Runtime::call_later(Component& target, double delay_s, std::function<void()> step) {
    scheduler_->call_at(time_s_ + std::max(0.0, delay_s), target, std::move(step));
}

RunStates& run_states(const Component& c) { return c.runtime().run_states(); }

// With a fixed master seed, the order of these calls decides which seed each caller gets.
Random Runtime::make_random() { return Random(seeds_.next()); }

RuntimeServices::operator Runtime&() { return static_cast<Runtime&>(*this); }

std::unique_ptr<RuntimeControl> make_runtime(const ComponentRegistry& registry, RuntimeOptions options) {
    return std::make_unique<Runtime>(registry, std::move(options));
}

void Runtime::run_actions(const ActionList& actions) {
    // An action that cannot be carried out is skipped and the rest still run; one without a target
    // is passed over silently, the others leave an error line.
    for (const Action& a : actions) {
        if (!a.target) continue;
        Component* c = a.target->get(a.component);
        if (!c) {
            log_.error("no component \"" + a.component + "\" on \"" + a.target->path() + "\" for operation \"" + a.op + "\"");
            continue;
        }
        // Content writes an object argument as its path; it is resolved when the action runs.
        const OpDesc* d = c->type() ? c->type()->op(a.op) : nullptr;
        if (d && d->arg == ArgKind::Object && std::holds_alternative<std::string>(a.arg)) {
            GameObject* o = root_->find(std::get<std::string>(a.arg));
            if (!o) {
                log_.error("no object at path \"" + std::get<std::string>(a.arg) + "\" for operation \"" + a.op + "\"");
                continue;
            }
            call(*c, a.op, OpArg{o});
            continue;
        }
        call(*c, a.op, a.arg);
    }
}

// --- routines -----------------------------------------------------------------------------

void Runtime::start_routine(Component& owner, Routine routine) {
    // For an inactive owner the routine is destroyed on return without having run a line, since it
    // starts suspended.
    if (!owner.active()) return;
    scheduler_->start(owner, std::move(routine));
}

size_t Runtime::routine_count() const { return scheduler_->routine_count(); }

}  // namespace tapland
