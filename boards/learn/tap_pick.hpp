#pragma once
// The tap of the tap-to-learn boards: a press that went down in this frame, turned into a world
// point by the main camera and picked with a zero-length cast.

#include "platform/core/runtime_services.hpp"

namespace tapland {

// The object whose collider lies under a press made in this frame, or null (no press this frame,
// or nothing under it). Among overlapping colliders the one drawn on top wins (Physics::pick).
GameObject* tapped_object(Runtime& rt);

}  // namespace tapland
