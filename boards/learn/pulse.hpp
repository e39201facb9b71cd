#pragma once
// The pulse of the tap-to-learn boards: the tapped item grows to 115 % of its scale, goes on to an
// end scale and back, endlessly, until another item is tapped or the board is left.

#include <optional>

#include "platform/core/tween.hpp"

namespace tapland {

class GameObject;

// Seconds of each half of the pulse (grow, then go to the end scale).
inline constexpr float kPulseStep_s = 0.5f;

// Starts a pulse from the item's scale now: to (x * 115 / 100, y * 115 / 100, z), then to `end`
// (the scale now when empty), 0.5 s each, looping in yoyo mode with auto-kill off.
TweenHandle start_pulse(Tweens& tweens, GameObject& item, std::optional<Vec3> end = std::nullopt);

// Kills `animation` where it is (nothing if it has ended) and sets `item`'s local scale to its
// first descriptor's recorded scale (x, y, 0). A null item or one without a descriptor keeps its
// scale.
void stop_and_restore_scale(TweenHandle& animation, GameObject* item);

}  // namespace tapland
