#include "boards/learn/tap_reactions.hpp"

#include "boards/learn/board_items.hpp"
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

namespace {
// The reactions' sizes are absolute local scales: the pictures rest near 100 under their parent.
constexpr float kGrown = 120.0f;
constexpr float kSquashed = 92.0f;
constexpr float kTilt_deg = 30.0f;
constexpr float kWobbleStep_s = 0.3f;
constexpr float kTurnStep_s = 0.5f;
constexpr float kBounceStep_s = 0.3f;
// The squash starts 0.01 s after the growth ends; the settle follows the squash at once, so the
// bounce lasts 0.91 s.
constexpr float kSquashAt_s = 0.31f;
constexpr float kSettleAt_s = 0.61f;
constexpr double kStarShown_s = 0.6;

Vec3 uniform(float s) { return {s, s, s}; }
}  // namespace

// start_size is read from the pictures at each entry, so the content does not set it.
const ComponentType& TapReactionsBoard::describe() {
    using field_codec::Codec;
    static const ComponentType t =
        TypeBuilder<TapReactionsBoard>("click_object")
            .field("total_obj", &TapReactionsBoard::picture_count)
            .readonly("start_size", &TapReactionsBoard::rest_scale)
            .readonly("Global", &TapReactionsBoard::controller_)
            .readonly("current_target",
                      [](const TapReactionsBoard& b) { return Codec<GameObject*>::print(b.shared().last_tapped); })
            .readonly("Aclip1", &TapReactionsBoard::reacting)
            .readonly("mySeq7", &TapReactionsBoard::wobble_or_turn)
            .readonly("mySeq8", &TapReactionsBoard::last_bounce)
            .op("mouse_enb", &TapReactionsBoard::end_reaction_lock)
            .build();
    return t;
}

TapReactionsBoard::Shared& TapReactionsBoard::shared() const { return run_state<Shared>(*this); }

void TapReactionsBoard::on_created() { random_.emplace(runtime().make_random()); }

void TapReactionsBoard::on_started() { controller_ = find_controller(*this); }

void TapReactionsBoard::on_activated() {
    input_lock(*this).open_all();
    for (int k = 1; k <= picture_count; ++k) {
        if (GameObject* picture = find_or_report(*this, object(), item_name(k))) rest_scale = resting_scale(*picture);
    }
}

// A tap during the back wait shows the star burst; it leaves with the board rather than staying
// over the menu until its own hide comes.
void TapReactionsBoard::on_deactivated() {
    if (controller_ && controller_->star_burst) controller_->star_burst->set_active(false);
}

// A picture left mid-reaction keeps running its reaction while the board is closed; read on the
// next entry, its scale now (120 in a wobble) would become the size every reaction ends at, and
// the pictures would stay grown. Its descriptor holds the scale it rests at once it started.
Vec3 TapReactionsBoard::resting_scale(const GameObject& picture) {
    const Vec3 now = picture.local_scale();
    const ItemProperty* p = picture.get<ItemProperty>();
    if (!p || !p->started()) return now;  // the first entry: nothing has reacted yet
    // z is not recorded; the reactions scale all three alike, so it shrinks back as x does.
    const float z = now.x != 0 ? now.z * (p->scale.x / now.x) : now.z;
    return {p->scale.x, p->scale.y, z};
}

bool TapReactionsBoard::is_picture(const GameObject& o) {
    return o.get<ItemProperty>() && o.get<SpriteRenderer>();
}

void TapReactionsBoard::on_frame() {
    GameObject* tapped = tapped_object(*this);
    if (!tapped || !controller_) return;
    if (!is_picture(*tapped)) {
        runtime().log().trace("click_object: tap on \"" + tapped->path() + "\" ignored, not one of its pictures");
        return;
    }
    shared().last_tapped = tapped;
    runtime().log().info(tapped->name());
    react();
}

void TapReactionsBoard::react() {
    // end_reaction_lock lowers only the last picture raised. A tap let through before it ran
    // (the lock opened outright meanwhile) would leave this one above the rest for good: it
    // settles now at the order every reacted picture ends at.
    GameObject* tapped = shared().last_tapped;
    if (reacting && reacting != tapped) lower_after_reaction(*reacting);
    reacting = tapped;
    GameObject& picture = *reacting;
    const ItemProperty& p = *first_property(picture);
    controller_->play_sound(p.sound_name);

    if (controller_->star_burst) {
        controller_->star_burst->set_active(true);
        controller_->star_burst->set_world_position(picture.world_position());
    } else {
        report_content_error(*this, "Global's star_effect is not set");
    }
    runtime().invoke(*controller_, &GameController::hide_star_burst, kStarShown_s);

    picture.get<SpriteRenderer>()->sorting_order = p.sort_order + kRaisedWhileReacting;

    const int r = random_->range(1, 4);
    if (r == 1) {
        wobble_or_turn = wobble(picture);
    } else if (r == 2) {
        wobble_or_turn = picture_count > 9 ? wobble(picture) : half_turn(picture);
    } else {
        last_bounce = bounce(picture);
    }

    input_lock(*this).close(input_hold_);
    runtime().invoke(*this, &TapReactionsBoard::end_reaction_lock, kLock_s);

    // The wobble that stands in for the half turn on a board of ten or more says nothing.
    if (r != 2 || picture_count <= 9) runtime().log().info(std::to_string(r));
}

TweenHandle TapReactionsBoard::wobble(GameObject& picture) {
    return grow_tilt_settle(picture, {.grown = uniform(kGrown), .rest = rest_scale, .step_s = kWobbleStep_s,
                                      .tilt_deg = kTilt_deg});
}

// The shortest way to half a turn is either way; the rotation tween keeps the sign of +180, so
// the picture turns anticlockwise and comes back clockwise.
TweenHandle TapReactionsBoard::half_turn(GameObject& picture) {
    TweenHandle seq = runtime().tweens().sequence();
    seq.insert(0, rotate_world_to(picture, {0, 0, 180}, kTurnStep_s))
        .insert(kTurnStep_s, rotate_world_to(picture, {0, 0, 0}, kTurnStep_s));
    return seq;
}

TweenHandle TapReactionsBoard::bounce(GameObject& picture) {
    TweenHandle seq = runtime().tweens().sequence();
    seq.insert(0, scale_to(picture, uniform(kGrown), kBounceStep_s))
        .insert(kSquashAt_s, scale_to(picture, uniform(kSquashed), kBounceStep_s))
        .insert(kSettleAt_s, scale_to(picture, rest_scale, kBounceStep_s));
    return seq;
}

// Only this board's own hold goes: a lock another board (or the controller) has closed since
// stays closed.
void TapReactionsBoard::end_reaction_lock() {
    input_lock(*this).release(input_hold_);
    if (reacting) lower_after_reaction(*reacting);
}

void TapReactionsBoard::lower_after_reaction(GameObject& picture) {
    auto* sprite = picture.get<SpriteRenderer>();
    const ItemProperty* p = first_property(picture);
    if (sprite && p) sprite->sorting_order = p->sort_order + kRaisedAfter;
}

}  // namespace tapland
