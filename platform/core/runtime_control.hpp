#pragma once
// Making a runtime and stepping it, for what drives one without binding to its frame phases
// (tests, tools): the options a runtime is made with, the frame loop and the scene reset as an
// interface, and make_runtime. The Runtime (runtime.hpp) is its one implementation; only what
// binds to the frame (the driver, the content loader, the UI and render bindings) or reaches
// the runtime's own state needs that header. See runtime.hpp for the frame and its clock.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/audio_backend.hpp"
#include "platform/core/runtime_services.hpp"

namespace tapland {

// Makes the physics world a runtime steps (frame phases 2 and 3); the Box2D one by default.
using PhysicsFactory = std::unique_ptr<Physics> (*)();
std::unique_ptr<Physics> make_box2d_physics();  // the Box2D binding (platform/physics)

struct RuntimeOptions {
    bool virtual_clock = true;               // false: frame time from the system clock
    std::optional<uint64_t> seed;            // seeds every generator; unpredictable when empty
    std::unique_ptr<AudioBackend> audio;     // null: silent
    PhysicsFactory physics = make_box2d_physics;  // must give a world
    std::string content_dir = "content";
};

class RuntimeControl : public RuntimeServices {
public:
    // The time step of every frame with the virtual clock.
    static constexpr double kVirtualFrameTime = 1.0 / 60.0;

    virtual ~RuntimeControl() = default;

    // Replaces the scene with an empty root named `name` and returns it (between frames only).
    virtual GameObject& reset_scene(std::string name = "Canvas") = 0;

    // --- the frame loop ---
    virtual void step() = 0;  // one frame
    virtual void step_frames(int frames) = 0;
    // Runs frames until the game time has advanced by at least `seconds`.
    virtual void step_seconds(double seconds) = 0;
    // The game time up to which a still screen can rest, empty when the next frame must run
    // (Runtime::rest_until_s).
    virtual std::optional<double> rest_until_s() const = 0;

    // The first place that breaks the activation rule, as one line naming the object path, or ""
    // (Runtime::activation_fault).
    virtual std::string activation_fault() = 0;

protected:
    RuntimeControl() = default;
};

// A new runtime on `registry` (which must outlive it).
std::unique_ptr<RuntimeControl> make_runtime(const ComponentRegistry& registry, RuntimeOptions options = {});

}  // namespace tapland
