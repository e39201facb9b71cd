/*
 * Polls the input once a frame and moves the referenced effect object to each new press, showing
 * it until the release; start-up hides it first, so nothing shows before a press.
 */
#include "shell/cursor_eff.hpp"

#include "platform/core/input.hpp"
#include "platform/core/runtime.hpp"
#include "platform/core/type_builder.hpp"
#include "shell/content_errors.hpp"

namespace tapland {

const ComponentType& cursor_eff::describe() {
    static const ComponentType t =
        TypeBuilder<cursor_eff>("cursor_eff")
            .field("ClickEffect", &cursor_eff::ClickEffect)
            .readonly("mousePos", &cursor_eff::mousePos)
            .build();
    return t;
}

void cursor_eff::on_started() {
    // Reported once here; the frames after go on quietly without an effect.
    set_active_ref(*this, ClickEffect, "ClickEffect", false);
}

void cursor_eff::on_frame() {
    Runtime& rt = runtime();
    if (rt.input().went_down()) {
        const Vec3 p = rt.camera().screen_to_world(rt.input().down_position());
        mousePos = {p.x, p.y};
        // The press point is recorded in mousePos even when no effect is set; the effect itself is
        // placed at z 0, whatever depth the camera conversion gave.
        if (ClickEffect) {
            ClickEffect->set_active(true);
            ClickEffect->set_world_position({p.x, p.y, 0});
        }
    }
    if (rt.input().went_up() && ClickEffect) ClickEffect->set_active(false);
}

}  // namespace tapland
