/*
 * Moves a dragged item by an offset stored at the press and added back each frame, so grab must
 * come before follow; overlaps separately store a number for the drop.
 */
#include "boards/puzzle/drag_state.hpp"

#include "platform/core/input.hpp"
#include "platform/core/physics.hpp"
#include "platform/core/runtime_services.hpp"
#include "shell/effects.hpp"
#include "shell/game_controller.hpp"

namespace tapland::puzzle {

namespace {
// The pointer's world point. Every conversion of a drag happens at depth 0, the plane the
// items lie in.
Vec3 pointer_world(const Component& item) {
    Vec3 w = item.runtime().camera().screen_to_world(item.runtime().input().screen_position());
    w.z = 0;
    return w;
}
}  // namespace

void DragState::grab(const Component& item) {
    // Pointer depth is 0, so the grip also carries the item's own z; pointer x 3 and item x 5 give
    // 2, and a pointer at 10 later puts the item at 12.
    grip = item.object().world_position() - pointer_world(item);
    own_number = item_number(item.object().name()).value_or(0);
}

void DragState::follow(Component& item, GameController* controller) const {
    const Vec3 at = pointer_world(item) + grip;
    item.object().set_world_position(at);
    if (controller) {
        controller->show_go_arrow();
        if (controller->go_arrow) controller->go_arrow->set_world_position(at);
    }
}

int32_t DragState::enter(const Collider& other) {
    // The fallback differs from grab's 0, so an unnumbered item and an unnumbered collider do not
    // match.
    entered_number = item_number(other.object().name()).value_or(-1);
    return entered_number;
}

}  // namespace tapland::puzzle
