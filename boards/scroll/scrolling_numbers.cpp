/*
 * Shows one of ten number pages at a time with its strip button enlarged, and answers a tap on a
 * picture with a sound and a tween. The strip's position recorded at the start is written back one
 * frame after each activation. choose_number drives pages and buttons, with shown_number telling
 * it which button to shrink next. Taps take another path: on_frame stores the hit object in the
 * run-wide shared state and say_tapped_word reads it from there, so the registered op can also
 * replay the last tap.
 */
#include "boards/scroll/scrolling_numbers.hpp"

#include "boards/scroll/strip.hpp"
#include "platform/core/log.hpp"
#include "platform/core/runtime_services.hpp"
#include "platform/core/type_builder.hpp"
#include "platform/core/ui.hpp"
#include "shell/game_controller.hpp"
#include "shell/item_property.hpp"
#include "shell/content_errors.hpp"
#include "shell/effects.hpp"
#include "shell/game_state.hpp"

namespace tapland {

using scroll::kButtonScale_s;
using scroll::kStripContent;

namespace {
// Number buttons are not uniformly scaled: the content's button art is drawn to these.
constexpr Vec3 kNumberNormal{0.0835873f, 0.2605894f, 0.9139494f};
// Each axis is about 1.257 times the normal one (0.105086 / 0.0835873, 0.327613 / 0.2605894), so
// the button grows without changing its proportions.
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

const ComponentType& ScrollingNumbers::describe() {
    using field_codec::Codec;
    // Built once, on the first call. The first three entries print run-wide values from shared(),
    // so all number boards of a run show the same ones.
    static const ComponentType t =
        TypeBuilder<ScrollingNumbers>("Scroll_number")
            .readonly("Global", [](const ScrollingNumbers& b) { return Codec<GameController*>::print(b.shared().controller); })
            .readonly("currunt_obj", [](const ScrollingNumbers& b) { return Codec<GameObject*>::print(b.shared().tapped); })
            .readonly("mclip1", [](const ScrollingNumbers& b) { return Codec<GameObject*>::print(b.shared().animated); })
            .readonly("current_level", &ScrollingNumbers::shown_number)
            .readonly("number_scroll_pos", &ScrollingNumbers::strip_home)
            .readonly("mySeq7", &ScrollingNumbers::tap_animation)
            .op("number_click", &ScrollingNumbers::choose_number)
            .op("number_click_level", &ScrollingNumbers::say_tapped_word)
            .build();
    return t;
}

ScrollingNumbersShared& ScrollingNumbers::shared() const { return run_state<ScrollingNumbersShared>(*this); }

// --- lifecycle ------------------------------------------------------------------------------

void ScrollingNumbers::on_started() {
    shared().controller = find_controller(*this);
    if (GameObject* content = find_or_report(*this, object(), kStripContent)) {
        // Without the content object strip_home stays at its zero default.
        strip_home = content->world_position();
        runtime().log().info(format_position(strip_home));
    }
}

void ScrollingNumbers::on_activated() {
    input_lock(*this).open_all();
    runtime().start_routine(*this, scroll_strip_back());
    // Only page 1 is switched on; the other pages must already be off, which on_deactivated sees
    // to at each leave.
    set_active_at(*this, object(), "num1", true);
    button_scales_.scale(*this, 1, kNumberSelected, 0);
    // Lets the next choose_number shrink button 1.
    shown_number = 1;
}

void ScrollingNumbers::on_deactivated() {
    for (int32_t n = 1; n <= kNumbers; ++n) set_active_at(*this, object(), numbered("num", n), false);
    for (int32_t n = 1; n <= kNumbers; ++n) button_scales_.scale(*this, n, kNumberNormal, 0);
}

Routine ScrollingNumbers::scroll_strip_back() {
    co_await next_frame();
    // strip_home is read after the wait, so a position recorded during that frame is the one used.
    if (GameObject* content = find_or_report(*this, object(), kStripContent))
        content->set_world_position(strip_home);
}

// --- numbers --------------------------------------------------------------------------------

void ScrollingNumbers::choose_number(int32_t n) {
    // Returns before anything changes, so a bad number leaves the page and button as they are.
    if (n < 1 || n > kNumbers) {
        report_content_error(*this, "number_click " + std::to_string(n) + ": the strip has the numbers 1 to 10");
        return;
    }
    // Going from 3 to 7 shrinks a3, hides all ten pages, shows num7 and grows a7, both tweens
    // taking 0.2 s. A shown_number of 0 means no button is enlarged yet.
    if (shown_number != 0) button_scales_.scale(*this, shown_number, kNumberNormal, kButtonScale_s);
    for (int32_t p = 1; p <= kNumbers; ++p) set_active_at(*this, object(), numbered("num", p), false);
    shown_number = n;
    set_active_at(*this, object(), numbered("num", n), true);
    // Made after the shrink: it replaces a shrink of the same button, so choosing the
    // shown number again keeps its button enlarged.
    button_scales_.scale(*this, n, kNumberSelected, kButtonScale_s);
}

// --- taps -----------------------------------------------------------------------------------

void ScrollingNumbers::on_frame() {
    GameObject* hit = tapped_object(*this);
    if (!hit) return;
    shared().tapped = hit;
    say_tapped_word();
}

void ScrollingNumbers::say_tapped_word() {
    ScrollingNumbersShared& taps = shared();
    taps.animated = taps.tapped;
    if (!taps.animated) {
        report_content_error(*this, "number_click_level: nothing was tapped");
        return;
    }
    GameObject& picture = *taps.animated;
    runtime().log().info(picture.name());

    if (const ItemProperty* p = first_property(picture)) {
        // A missing controller only costs the sound; the picture still comes to the front and
        // animates.
        if (GameController* game = taps.controller) game->play_sound(p->sound_name);
    } else {
        report_content_error(*this, "\"" + picture.path() + "\" has no Property with its word");
    }
    if (auto* sprite = picture.get<SpriteRenderer>()) sprite->sorting_order = kTappedSortingOrder;
    else report_content_error(*this, "\"" + picture.path() + "\" has no SpriteRenderer");

    // The rest scale is the fixed constant and not the picture's current scale, so a tap during a
    // running animation does not take a half-grown size as its rest.
    const float g = kTapGrown, r = kPictureRest;
    tap_animation = grow_tilt_settle(picture, {.grown = {g, g, g}, .rest = {r, r, r}, .step_s = kTapStep_s,
                                        .tilt_deg = kTapRock_deg});
}

}  // namespace tapland
