#pragma once
// The tap of the tap-to-learn boards: a press that went down in this frame, turned into a world
// point by the main camera and picked with a zero-length cast. The input lock is not asked here:
// each board decides whether the lock gates its taps (shell/effects.hpp's tapped_object is the
// same pick for boards that are always gated).

#include "platform/core/runtime_services.hpp"

namespace tapland {

// The object whose collider lies under a press made in this frame, or null (no press this frame,
// or nothing under it). Among overlapping colliders the one drawn on top wins (Physics::pick).
GameObject* object_under_new_press(Runtime& rt);

}  // namespace tapland
