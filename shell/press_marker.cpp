/*
 * Polls the input once a frame and moves a single effect object to the newest press, so two
 * presses never show two effects.
 */
#include "shell/press_marker.hpp"

#include "platform/core/input.hpp"
#include "platform/core/runtime.hpp"
#include "platform/core/type_builder.hpp"
#include "shell/content_errors.hpp"

namespace tapland {

const ComponentType& PressMarker::describe() {
    static const ComponentType t =
        TypeBuilder<PressMarker>("cursor_eff")
            .field("ClickEffect", &PressMarker::effect)
            .readonly("mousePos", &PressMarker::press_position)
            .build();
    return t;
}

void PressMarker::on_started() {
    // Reported once here; the frames after go on quietly without an effect.
    set_active_ref(*this, effect, "ClickEffect", false);
}

void PressMarker::on_frame() {
    Runtime& rt = runtime();
    if (rt.input().went_down()) {
        // The press comes in screen coordinates and is kept in world ones. It is recorded even
        // without an effect, and the depth the camera returns is dropped, which keeps the effect
        // at z 0.
        const Vec3 p = rt.camera().screen_to_world(rt.input().down_position());
        press_position = {p.x, p.y};
        if (effect) {
            effect->set_active(true);
            effect->set_world_position({p.x, p.y, 0});
        }
    }
    if (rt.input().went_up() && effect) effect->set_active(false);
}

}  // namespace tapland
