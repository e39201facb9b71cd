/*
 * Takes a press from screen position through the camera to a world point, whose x and y alone go
 * to the physics pick.
 */
#include "boards/learn/tap_pick.hpp"
#include "platform/core/input.hpp"
#include "platform/core/physics.hpp"
#include "platform/core/runtime.hpp"

namespace tapland {

GameObject* object_under_new_press(Runtime& rt) {
    if (!rt.input().went_down()) return nullptr;
    const Vec3 world = rt.camera().screen_to_world(rt.input().screen_position());
    Collider* hit = rt.physics().pick({world.x, world.y});
    return hit ? &hit->object() : nullptr;
}

}  // namespace tapland
