/*
 * Runs a strip of ten number buttons and the page of pictures behind each. on_started records
 * where the strip stands, and on_activated starts a routine that puts it back there and shows page
 * 1. number_click swaps the page and the enlarged button, with current_level remembering which
 * button to shrink next. A tap takes another path: on_frame stores the object under the pointer in
 * the class-wide currunt_obj, and number_click_level reads it from there to play the sound and the
 * animation.
 */
#include "boards/scroll/Scroll_number.hpp"

#include "boards/scroll/strip.hpp"
#include "platform/core/input.hpp"
#include "platform/core/log.hpp"
#include "platform/core/physics.hpp"
#include "platform/core/runtime_services.hpp"
#include "platform/core/type_builder.hpp"
#include "platform/core/ui.hpp"
#include "shell/game_controller.hpp"
#include "shell/Property.hpp"
#include "shell/content_errors.hpp"
#include "shell/effects.hpp"
#include "shell/game_state.hpp"

namespace tapland {

using scroll::kButtonScale_s;
using scroll::kStripContent;

namespace {
// Number buttons are not uniformly scaled: the content's button art is drawn to these.
constexpr Vec3 kNumberNormal{0.0835873f, 0.2605894f, 0.9139494f};
// About 1.257 times kNumberNormal on each axis (0.105086 / 0.0835873), so an enlarged button keeps
// its proportions.
constexpr Vec3 kNumberSelected{0.105086f, 0.327613f, 1.149017f};

// A tapped picture is drawn over its page from then on (it is not put back afterwards).
constexpr int32_t kTappedSortingOrder = 500;
// Pictures rest at this uniform scale under their page; a tap grows them to kTapGrown.
constexpr float kPictureRest = 5184;
constexpr float kTapGrown = 6566;
constexpr float kTapRock_deg = 30;
constexpr float kTapStep_s = 0.3f;

std::string format_position(const Vec3& p) {
    return "(" + format_number(p.x) + ", " + format_number(p.y) + ", " + format_number(p.z) + ")";
}
}  // namespace

GameController* Scroll_number::global = nullptr;
GameObject* Scroll_number::currunt_obj = nullptr;
GameObject* Scroll_number::mclip1 = nullptr;

const ComponentType& Scroll_number::describe() {
    static const ComponentType t =
        TypeBuilder<Scroll_number>("Scroll_number")
            .readonly("Global", &Scroll_number::global)
            .readonly("currunt_obj", &Scroll_number::currunt_obj)
            .readonly("mclip1", &Scroll_number::mclip1)
            .readonly("current_level", &Scroll_number::current_level)
            .readonly("number_scroll_pos", &Scroll_number::number_scroll_pos)
            .readonly("mySeq7", &Scroll_number::mySeq7)
            .op("number_click", &Scroll_number::number_click)
            .op("number_click_level", &Scroll_number::number_click_level)
            .reset([] {
                // These pointers are class-wide, so they outlive any one board; without this reset
                // they would go on naming objects of an earlier run.
                Scroll_number::global = nullptr;
                Scroll_number::currunt_obj = nullptr;
                Scroll_number::mclip1 = nullptr;
            })
            .build();
    return t;
}

// --- lifecycle ------------------------------------------------------------------------------

void Scroll_number::on_started() {
    global = find_controller(*this);
    if (GameObject* content = find_or_report(*this, object(), kStripContent)) {
        number_scroll_pos = content->world_position();
        runtime().log().info(format_position(number_scroll_pos));
    }
}

void Scroll_number::on_activated() {
    input_lock(*this).open_all();
    runtime().start_routine(*this, resetScrollPos1());
    set_active_at(*this, object(), "num1", true);
    button_scales_.scale(*this, 1, kNumberSelected, 0);
    // Only page 1 is switched on here: on a return visit the other pages are already hidden
    // because on_deactivated hid them.
    current_level = 1;
}

void Scroll_number::on_deactivated() {
    for (int32_t n = 1; n <= kNumbers; ++n) set_active_at(*this, object(), numbered("num", n), false);
    for (int32_t n = 1; n <= kNumbers; ++n) button_scales_.scale(*this, n, kNumberNormal, 0);
}

Routine Scroll_number::resetScrollPos1() {
    // At the first activation number_scroll_pos is not recorded until on_started has run, so the
    // position is read only after the wait.
    co_await next_frame();
    if (GameObject* content = find_or_report(*this, object(), kStripContent))
        content->set_world_position(number_scroll_pos);
}

// --- numbers --------------------------------------------------------------------------------

void Scroll_number::number_click(int32_t n) {
    // Checked before anything changes, so a rejected number leaves the shown page and its button
    // as they were.
    if (n < 1 || n > kNumbers) {
        report_content_error(*this, "number_click " + std::to_string(n) + ": the strip has the numbers 1 to 10");
        return;
    }
    // Going from 3 to 7 shrinks button 3, hides all ten pages, then shows page 7 and enlarges
    // button 7; 0 means no number has been selected yet.
    if (current_level != 0) button_scales_.scale(*this, current_level, kNumberNormal, kButtonScale_s);
    for (int32_t p = 1; p <= kNumbers; ++p) set_active_at(*this, object(), numbered("num", p), false);
    current_level = n;
    set_active_at(*this, object(), numbered("num", n), true);
    // Made after the shrink: it replaces a shrink of the same button, so choosing the
    // shown number again keeps its button enlarged.
    button_scales_.scale(*this, n, kNumberSelected, kButtonScale_s);
}

// --- taps -----------------------------------------------------------------------------------

void Scroll_number::on_frame() {
    // Reacts to the press itself, so holding the pointer down does not repeat the tap.
    if (!runtime().input().went_down() || !input_open(*this)) return;
    const Vec3 world = runtime().camera().screen_to_world(runtime().input().screen_position());
    Collider* hit = runtime().physics().pick({world.x, world.y});
    if (!hit) return;
    currunt_obj = &hit->object();
    number_click_level();
}

void Scroll_number::number_click_level() {
    mclip1 = currunt_obj;
    if (!mclip1) {
        report_content_error(*this, "number_click_level: nothing was tapped");
        return;
    }
    GameObject& picture = *mclip1;
    runtime().log().info(picture.name());

    if (const Property* p = first_property(picture)) {
        // Without a controller the word is skipped, but the picture is still raised and animated.
        if (global) global->play_sound(p->sound_name);
    } else {
        report_content_error(*this, "\"" + picture.path() + "\" has no Property with its word");
    }
    // The Scroll_number line in boards/registry.hpp states the same 500 as the order a tapped
    // picture keeps, so the two must change together.
    if (auto* sprite = picture.get<SpriteRenderer>()) sprite->sorting_order = kTappedSortingOrder;
    else report_content_error(*this, "\"" + picture.path() + "\" has no SpriteRenderer");

    // The rest scale is the constant, not the picture's current scale, so a tap in the middle of
    // an animation still aims for 5184 and not for a half-grown size.
    const float g = kTapGrown, r = kPictureRest;
    mySeq7 = grow_tilt_settle(picture, {.grown = {g, g, g}, .rest = {r, r, r}, .step_s = kTapStep_s,
                                        .tilt_deg = kTapRock_deg});
}

}  // namespace tapland
