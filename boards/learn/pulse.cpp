/*
 * Builds the endless grow-and-return scale tween, and ends it by putting the item back to the size
 * its descriptor records.
 */
#include "boards/learn/pulse.hpp"

#include "platform/core/scene.hpp"
#include "shell/item_property.hpp"

namespace tapland {

TweenHandle start_pulse(Tweens& tweens, GameObject& item, std::optional<Vec3> end) {
    const Vec3 s = item.local_scale();
    // Multiplied, then divided, in single precision: the grown size the content was tuned to.
    const Vec3 grown{s.x * 115.0f / 100.0f, s.y * 115.0f / 100.0f, s.z};
    TweenHandle pulse = tweens.sequence();
    // With no end given, an item at x scale 2 goes to 2.3 and back to 2; yoyo then plays those
    // steps backward.
    pulse.append(scale_to(item, grown, kPulseStep_s))
        .append(scale_to(item, end.value_or(s), kPulseStep_s))
        .set_loops(-1, LoopType::Yoyo)
        .set_auto_kill(false);
    return pulse;
}

void stop_and_restore_scale(TweenHandle& animation, GameObject* item) {
    animation.kill();
    if (!item) return;
    if (const ItemProperty* p = first_property(*item)) item->set_local_scale({p->scale.x, p->scale.y, 0});
}

}  // namespace tapland
