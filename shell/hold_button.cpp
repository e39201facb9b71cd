#include "shell/hold_button.hpp"

#include "platform/core/runtime.hpp"
#include "platform/core/type_builder.hpp"
#include "platform/core/ui.hpp"
#include "shell/content_errors.hpp"

namespace tapland {

namespace {
constexpr double kHintPanel_s = 1.5;
}

const ComponentType& hold_to_click::describe() {
    static const ComponentType t = TypeBuilder<hold_to_click>("hold_to_click")
                                       .field("pointerDown", &hold_to_click::held)
                                       .field("pointerDownTimer", &hold_to_click::held_s)
                                       .field("requiredHoldTime", &hold_to_click::hold_s)
                                       .field("onLongClick", &hold_to_click::on_completed)
                                       .field("fillImage", &hold_to_click::fill_image)
                                       .field("Panel", &hold_to_click::hint_panel)
                                       .op("Reset", &hold_to_click::reset)
                                       .op("hide_panel", &hold_to_click::hide_hint)
                                       .build();
    return t;
}

void hold_to_click::on_started() {
    // An idle button shows no progress, whatever fill the content's image was drawn with; a tap
    // that ends before any held frame then leaves the fill at 0 and shows no hint.
    reset();
    if (!fill_image) report_content_error(*this, "the field fillImage is not set; the hold shows no progress");
    if (hold_s <= 0)
        report_content_error(*this, "requiredHoldTime must be above 0, got " + format_number(hold_s) +
                                        "; a press fires at once");
}

void hold_to_click::on_pointer_down() {
    held = true;
    runtime().log().info("hold_to_click pressed: " + object().path());
}

void hold_to_click::on_frame() {
    if (!held) return;
    held_s += runtime().frame_time_s();
    if (held_s >= hold_s) {
        runtime().run_actions(on_completed);
        reset();
    }
    // A hold time of 0 or less is reported at start; it must not divide by zero here.
    set_fill(hold_s > 0 ? held_s / hold_s : 0.0f);
}

void hold_to_click::on_pointer_up() {
    // Still held means the hold was started and not completed (a completed one has reset):
    // show the hint. A quick tap, down and up within one frame, leaves no fill behind, and a
    // child who only tapped is the one who most needs to be told to hold.
    if (held) {
        set_active_ref(*this, hint_panel, "Panel", true);
        runtime().invoke(*this, &hold_to_click::hide_hint, kHintPanel_s);
    }
    reset();
    runtime().log().info("hold_to_click released: " + object().path());
}

void hold_to_click::on_deactivated() { reset(); }

void hold_to_click::reset() {
    held = false;
    held_s = 0;
    set_fill(0);
}

void hold_to_click::hide_hint() { set_active_ref(*this, hint_panel, "Panel", false); }

void hold_to_click::set_fill(float amount) {
    if (fill_image) fill_image->fill_amount = amount;
}

}  // namespace tapland
