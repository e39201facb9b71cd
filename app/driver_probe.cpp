/*
 * Moves an object with the pointer and logs presses, releases and overlaps; the press stores an
 * offset that later drag steps add to the pointer's world point.
 */
#include "app/driver_probe.hpp"

#include "platform/core/input.hpp"
#include "platform/core/log.hpp"
#include "platform/core/physics.hpp"
#include "platform/core/runtime.hpp"
#include "platform/core/type_builder.hpp"

namespace tapland {

const ComponentType& DriverProbe::describe() {
    static const ComponentType t = TypeBuilder<DriverProbe>("DriverProbe").field("draggable", &DriverProbe::draggable).build();
    return t;
}

Vec3 DriverProbe::pointer_world() const {
    Runtime& rt = runtime();
    return rt.camera().screen_to_world(rt.input().screen_position());
}

void DriverProbe::on_pressed() {
    runtime().log().info("probe " + object().path() + " pressed");
    const Vec3 p = pointer_world();
    const Vec3 o = object().world_position();
    // Without this offset the object would jump to the pointer: an object at x 5 pressed at x 4
    // stores 1, so a pointer at 6 puts it at 7.
    grab_offset_ = {o.x - p.x, o.y - p.y, 0};
}

void DriverProbe::on_dragged() {
    // Stops the movement only; presses, releases and overlaps are still logged.
    if (!draggable) return;
    const Vec3 p = pointer_world();
    const Vec3 o = object().world_position();
    // z is the object's own, so a drag keeps its depth.
    object().set_world_position({p.x + grab_offset_.x, p.y + grab_offset_.y, o.z});
}

void DriverProbe::on_released() { runtime().log().info("probe " + object().path() + " released"); }

void DriverProbe::on_overlap_enter(Collider& other) {
    runtime().log().info("probe " + object().path() + " enter " + other.object().path());
}

void DriverProbe::on_overlap_exit(Collider& other) {
    runtime().log().info("probe " + object().path() + " exit " + other.object().path());
}

}  // namespace tapland
