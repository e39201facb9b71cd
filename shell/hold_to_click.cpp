#include "shell/hold_to_click.hpp"

#include "platform/core/log.hpp"
#include "platform/core/runtime_services.hpp"
#include "platform/core/type_builder.hpp"
#include "platform/core/ui.hpp"
#include "shell/content_errors.hpp"

namespace tapland {

namespace {
constexpr double kHintPanel_s = 1.5;
}

const ComponentType& hold_to_click::describe() {
    static const ComponentType t = TypeBuilder<hold_to_click>("hold_to_click")
                                       .field("pointerDown", &hold_to_click::pointerDown)
                                       .field("pointerDownTimer", &hold_to_click::pointerDownTimer)
                                       .field("requiredHoldTime", &hold_to_click::requiredHoldTime)
                                       .field("onLongClick", &hold_to_click::onLongClick)
                                       .field("fillImage", &hold_to_click::fillImage)
                                       .field("Panel", &hold_to_click::Panel)
                                       .op("Reset", &hold_to_click::Reset)
                                       .op("hide_panel", &hold_to_click::hide_panel)
                                       .build();
    return t;
}

void hold_to_click::on_started() {
    // An idle button shows no progress, whatever fill the content's image was drawn with; a tap
    // that ends before any held frame then leaves the fill at 0 and shows no hint.
    Reset();
    if (!fillImage) report_content_error(*this, "the field fillImage is not set; the hold shows no progress");
    if (requiredHoldTime <= 0)
        report_content_error(*this, "requiredHoldTime must be above 0, got " + format_number(requiredHoldTime) +
                                        "; a press fires at once");
}

void hold_to_click::on_pointer_down() {
    pointerDown = true;
    runtime().log().info("hold_to_click pressed: " + object().path());
}

void hold_to_click::on_frame() {
    if (!pointerDown) return;
    pointerDownTimer += runtime().frame_time_s();
    if (pointerDownTimer >= requiredHoldTime) {
        runtime().run_actions(onLongClick);
        Reset();
    }
    // A hold time of 0 or less is reported at start; it must not divide by zero here.
    set_fill(requiredHoldTime > 0 ? pointerDownTimer / requiredHoldTime : 0.0f);
}

void hold_to_click::on_pointer_up() {
    // Still held means the hold was started and not completed (a completed one has reset):
    // show the hint. A quick tap, down and up within one frame, leaves no fill behind, and a
    // child who only tapped is the one who most needs to be told to hold.
    if (pointerDown) {
        set_active_ref(*this, Panel, "Panel", true);
        runtime().invoke(*this, "hide_panel", kHintPanel_s);
    }
    Reset();
    runtime().log().info("hold_to_click released: " + object().path());
}

void hold_to_click::on_deactivated() { Reset(); }

void hold_to_click::Reset() {
    pointerDown = false;
    pointerDownTimer = 0;
    set_fill(0);
}

void hold_to_click::hide_panel() { set_active_ref(*this, Panel, "Panel", false); }

void hold_to_click::set_fill(float amount) {
    if (fillImage) fillImage->fill_amount = amount;
}

}  // namespace tapland
