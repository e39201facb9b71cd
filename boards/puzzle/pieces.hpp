#pragma once
// What the puzzle boards share about their items beyond the shared lookups of shell/effects:
// the descriptor, drawing order, scale and collider of an item, and the step of a drag.

#include <cstdint>

#include "platform/core/math.hpp"
#include "platform/core/scene.hpp"

namespace tapland {

class GameController;
class Property;

// Kept in its own namespace: other board families have helpers of the same names.
namespace puzzle {

// The first descriptor of `o`, or null after one content error line.
Property* property_or_report(const Component& owner, GameObject& o);

// Sets the sorting order of the object's sprite; an object without one is reported.
void set_sorting_order(const Component& owner, GameObject& o, int32_t order);

// Sets a uniform scale at once (a scale tween of duration 0).
void scale_now(GameObject& o, float s);

// Sets the box collider's size; an object without a collider is reported.
void set_collider_size(const Component& owner, GameObject& o, Vec2 size);

// The pointer's world point, with the depth (z) of `depth_point`: the drag pieces' screenPoint,
// never assigned, so every conversion of a drag happens at the same depth.
Vec3 pointer_world(const Component& dragged, const Vec3& depth_point);

// One frame of a drag: records the pointer's screen point (x, y, depth) in `screen_point`, moves
// the dragged object to the pointer's world point + `offset` and shows the go effect there.
// Returns the new world position.
Vec3 follow_pointer(Component& dragged, const Vec3& offset, const Vec3& depth_point, Vec3& screen_point, GameController* global);

}  // namespace puzzle
}  // namespace tapland
