#pragma once
// What the puzzle boards share about their items beyond the shared lookups of shell/effects:
// the descriptor, drawing order, scale and collider of an item, and how a value prints for the
// driver's `get`.

#include <cstdint>
#include <string>

#include "platform/core/field_codec.hpp"
#include "platform/core/math.hpp"
#include "platform/core/scene.hpp"

namespace tapland {

class ItemProperty;

// Kept in its own namespace: other board families have helpers of the same names.
namespace puzzle {

// The first descriptor of `o`, or null after one content error line.
ItemProperty* property_or_report(const Component& owner, GameObject& o);

// Sets the sorting order of the object's sprite; an object without one is reported.
void set_sorting_order(const Component& owner, GameObject& o, int32_t order);

// Sets a uniform scale at once (a scale tween of duration 0).
void scale_now(GameObject& o, float s);

// Sets the box collider's size; an object without a collider is reported.
void set_collider_size(const Component& owner, GameObject& o, Vec2 size);

// A value as the driver's `get` prints a field of its type.
template <class T>
std::string printed(const T& value) {
    return field_codec::Codec<T>::print(value);
}

}  // namespace puzzle
}  // namespace tapland
