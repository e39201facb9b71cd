#pragma once
// The drag both dragged things of the puzzle boards share: the drag-and-hit pictures and the
// jigsaw pieces. Pressed, the item keeps the grip the finger took; each frame of the drag moves
// it under the pointer with the go arrow; every collider it enters is remembered by its number,
// which a drop compares with the item's own.

#include <cstdint>

#include "platform/core/math.hpp"
#include "platform/core/scene.hpp"

namespace tapland {

class Collider;
class GameController;

namespace puzzle {

struct DragState {
    Vec3 grip{};              // from the pointer to the item's world position at the press
    Vec3 target_position{};   // local position of the target the item entered (each item says which)
    int32_t own_number = 0;   // the item's number: "b3" is 3
    int32_t entered_number = 0;  // the number of the collider entered last; -1 for one without

    // At the press: takes the grip and the item's number.
    void grab(const Component& item);
    // One frame of the drag: the item moves to the pointer, keeping its grip, and the go arrow
    // shows there.
    void follow(Component& item, GameController* controller) const;
    // At an overlap enter: remembers and returns the collider's number (-1 when its name carries
    // none, so it never matches an item).
    int32_t enter(const Collider& other);
};

}  // namespace puzzle
}  // namespace tapland
