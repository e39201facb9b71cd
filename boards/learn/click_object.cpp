#include "boards/learn/click_object.hpp"

#include "boards/learn/board_items.hpp"
#include "boards/learn/tap_pick.hpp"
#include "platform/core/log.hpp"
#include "platform/core/runtime_services.hpp"
#include "platform/core/type_builder.hpp"
#include "platform/core/ui.hpp"
#include "shell/game_controller.hpp"
#include "shell/Property.hpp"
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

GameObject* click_object::current_target = nullptr;
GameController* click_object::global = nullptr;

const ComponentType& click_object::describe() {
    static const ComponentType t =
        TypeBuilder<click_object>("click_object")
            .field("total_obj", &click_object::total_obj)
            .field("start_size", &click_object::start_size)
            .readonly("Global", &click_object::global)
            .readonly("current_target", &click_object::current_target)
            .readonly("Aclip1", &click_object::Aclip1)
            .readonly("mySeq7", &click_object::mySeq7)
            .readonly("mySeq8", &click_object::mySeq8)
            .op("mouse_enb", &click_object::mouse_enb)
            .reset([] {
                click_object::current_target = nullptr;
                click_object::global = nullptr;
            })
            .build();
    return t;
}

void click_object::on_created() { random_.emplace(runtime().make_random()); }

void click_object::on_started() { global = find_controller(*this); }

void click_object::on_activated() {
    input_lock(*this).open_all();
    for (int k = 1; k <= total_obj; ++k) {
        if (GameObject* picture = find_or_report(*this, object(), item_name(k))) start_size = resting_scale(*picture);
    }
}

// A tap during the back wait shows the star burst; it leaves with the board rather than staying
// over the menu until its own hide comes.
void click_object::on_deactivated() {
    if (global && global->star_burst) global->star_burst->set_active(false);
}

// A picture left mid-reaction keeps running its reaction while the board is closed; read on the
// next entry, its scale now (120 in a wobble) would become the size every reaction ends at, and
// the pictures would stay grown. Its descriptor holds the scale it rests at once it started.
Vec3 click_object::resting_scale(const GameObject& picture) {
    const Vec3 now = picture.local_scale();
    const Property* p = picture.get<Property>();
    if (!p || !p->started()) return now;  // the first entry: nothing has reacted yet
    // z is not recorded; the reactions scale all three alike, so it shrinks back as x does.
    const float z = now.x != 0 ? now.z * (p->scale.x / now.x) : now.z;
    return {p->scale.x, p->scale.y, z};
}

bool click_object::is_picture(const GameObject& o) {
    return o.get<Property>() && o.get<SpriteRenderer>();
}

void click_object::on_frame() {
    if (!input_open(*this)) return;
    GameObject* tapped = tapped_object(runtime());
    if (!tapped || !global) return;
    if (!is_picture(*tapped)) {
        runtime().log().trace("click_object: tap on \"" + tapped->path() + "\" ignored, not one of its pictures");
        return;
    }
    current_target = tapped;
    runtime().log().info(tapped->name());
    check();
}

void click_object::check() {
    // mouse_enb lowers only the last picture raised. A tap let through before it ran (another
    // board's late unlock opens the lock early) would leave this one above the rest for good:
    // it settles now at the order every reacted picture ends at.
    if (Aclip1 && Aclip1 != current_target) lower_after_reaction(*Aclip1);
    Aclip1 = current_target;
    GameObject& picture = *Aclip1;
    const Property& p = *first_property(picture);
    global->play_sound(p.sound_name);

    if (global->star_burst) {
        global->star_burst->set_active(true);
        global->star_burst->set_world_position(picture.world_position());
    } else {
        report_content_error(*this, "Global's star_effect is not set");
    }
    runtime().invoke(*global, "star_effect_hide", kStarShown_s);

    picture.get<SpriteRenderer>()->sorting_order = p.sort_order + kRaisedWhileReacting;

    const int r = random_->range(1, 4);
    if (r == 1) {
        mySeq7 = wobble(picture);
    } else if (r == 2) {
        mySeq7 = total_obj > 9 ? wobble(picture) : half_turn(picture);
    } else {
        mySeq8 = bounce(picture);
    }

    input_lock(*this).close(input_hold_);
    runtime().invoke(*this, "mouse_enb", kLock_s);

    // The wobble that stands in for the half turn on a board of ten or more says nothing.
    if (r != 2 || total_obj <= 9) runtime().log().info(std::to_string(r));
}

TweenHandle click_object::wobble(GameObject& picture) {
    return grow_tilt_settle(picture, {.grown = uniform(kGrown), .rest = start_size, .step_s = kWobbleStep_s,
                                      .tilt_deg = kTilt_deg});
}

// The shortest way to half a turn is either way; the rotation tween keeps the sign of +180, so
// the picture turns anticlockwise and comes back clockwise.
TweenHandle click_object::half_turn(GameObject& picture) {
    TweenHandle seq = runtime().tweens().sequence();
    seq.insert(0, rotate_world_to(picture, {0, 0, 180}, kTurnStep_s))
        .insert(kTurnStep_s, rotate_world_to(picture, {0, 0, 0}, kTurnStep_s));
    return seq;
}

TweenHandle click_object::bounce(GameObject& picture) {
    TweenHandle seq = runtime().tweens().sequence();
    seq.insert(0, scale_to(picture, uniform(kGrown), kBounceStep_s))
        .insert(kSquashAt_s, scale_to(picture, uniform(kSquashed), kBounceStep_s))
        .insert(kSettleAt_s, scale_to(picture, start_size, kBounceStep_s));
    return seq;
}

void click_object::mouse_enb() {
    if (global) global->open_input();
    else input_lock(*this).open_all();
    if (Aclip1) lower_after_reaction(*Aclip1);
}

void click_object::lower_after_reaction(GameObject& picture) {
    auto* sprite = picture.get<SpriteRenderer>();
    const Property* p = first_property(picture);
    if (sprite && p) sprite->sorting_order = p->sort_order + kRaisedAfter;
}

}  // namespace tapland
