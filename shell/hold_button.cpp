#include "shell/hold_button.hpp"

#include "platform/core/log.hpp"
#include "platform/core/runtime_services.hpp"
#include "platform/core/type_builder.hpp"
#include "platform/core/ui.hpp"
#include "shell/content_errors.hpp"

namespace tapland {

namespace {
constexpr double kHintPanel_s = 1.5;
}

const ComponentType& HoldButton::describe() {
    static const ComponentType t = TypeBuilder<HoldButton>("hold_to_click")
                                       .field("pointerDown", &HoldButton::held)
                                       .field("pointerDownTimer", &HoldButton::held_s)
                                       .field("requiredHoldTime", &HoldButton::hold_s)
                                       .field("onLongClick", &HoldButton::on_completed)
                                       .field("fillImage", &HoldButton::fill_image)
                                       .field("Panel", &HoldButton::hint_panel)
                                       .op("Reset", &HoldButton::reset)
                                       .op("hide_panel", &HoldButton::hide_hint)
                                       .build();
    return t;
}

void HoldButton::on_started() {
    // An idle button shows no progress, whatever fill the content's image was drawn with; a tap
    // that ends before any held frame then leaves the fill at 0 and shows no hint.
    reset();
    if (!fill_image) report_content_error(*this, "the field fillImage is not set; the hold shows no progress");
    if (hold_s <= 0)
        report_content_error(*this, "requiredHoldTime must be above 0, got " + format_number(hold_s) +
                                        "; a press fires at once");
}

void HoldButton::on_pointer_down() {
    held = true;
    runtime().log().info("hold_to_click pressed: " + object().path());
}

void HoldButton::on_frame() {
    if (!held) return;
    held_s += runtime().frame_time_s();
    if (held_s >= hold_s) {
        runtime().run_actions(on_completed);
        reset();
    }
    // A hold time of 0 or less is reported at start; it must not divide by zero here.
    set_fill(hold_s > 0 ? held_s / hold_s : 0.0f);
}

void HoldButton::on_pointer_up() {
    // Still held means the hold was started and not completed (a completed one has reset):
    // show the hint. A quick tap, down and up within one frame, leaves no fill behind, and a
    // child who only tapped is the one who most needs to be told to hold.
    if (held) {
        set_active_ref(*this, hint_panel, "Panel", true);
        runtime().invoke(*this, &HoldButton::hide_hint, kHintPanel_s);
    }
    reset();
    runtime().log().info("hold_to_click released: " + object().path());
}

void HoldButton::on_deactivated() { reset(); }

void HoldButton::reset() {
    held = false;
    held_s = 0;
    set_fill(0);
}

void HoldButton::hide_hint() { set_active_ref(*this, hint_panel, "Panel", false); }

void HoldButton::set_fill(float amount) {
    if (fill_image) fill_image->fill_amount = amount;
}

}  // namespace tapland
