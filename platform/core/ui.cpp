#include "platform/core/ui.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/core/runtime_services.hpp"
#include "platform/core/tween.hpp"
#include "platform/core/type_builder.hpp"
#include "platform/core/ui_rect.hpp"

namespace tapland {

namespace {
constexpr float kPicturePixelsPerUnit = 100.0f;
// Below this speed (local units per second) a coasting scroll view stops.
constexpr float kScrollStopSpeed = 1.0f;
// How quickly the drag velocity follows the pointer (per second); smooths uneven frames.
constexpr float kVelocitySmoothing = 10.0f;

// Rotations are blended as plain degrees too, with no wrap at 360: halfway from 350 to 10 is 180,
// not 0.
Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
const Vec3 kNotSet{kNaN, kNaN, kNaN};  // equal to no pose
}  // namespace

// --- sprites and rectangles -----------------------------------------------------------------

Vec2 SpriteRenderer::drawn_size() const {
    // Only (0, 0) asks for the picture's own size; with one side set, as in (5, 0), the size is
    // returned as it stands.
    if (size.x != 0 || size.y != 0) return size;
    const PictureData* d = sprite.data();
    if (!d) return {0, 0};
    // Each side falls back to the full picture on its own when its crop is 0. A 200 x 50 pixel
    // crop gives 2 x 0.5 units.
    const int w = d->crop_w > 0 ? d->crop_w : d->width_px;
    const int h = d->crop_h > 0 ? d->crop_h : d->height_px;
    return {w / kPicturePixelsPerUnit, h / kPicturePixelsPerUnit};
}

bool UiElement::contains(const Vec3& world_point) const {
    return rect_contains(object(), size, {world_point.x, world_point.y});
}

// --- buttons --------------------------------------------------------------------------------

void Button::click() { runtime().run_actions(on_click); }

// --- scroll views ---------------------------------------------------------------------------

const UiElement& ScrollView::viewport_rect() const {
    // A viewport that is this same object is skipped, so the lookup cannot pick another UI element
    // sitting beside the scroll view. A viewport without a UI element also falls back to this
    // view's rectangle.
    if (viewport && viewport != &object())
        if (const UiElement* e = viewport->get<UiElement>()) return *e;
    return *this;
}

namespace {
// A point in the content's parent space (where the content's local position lives).
Vec3 in_parent_space(const GameObject& content, const Vec3& world) {
    // For a content without a parent, local position and world position are the same space.
    return content.parent() ? content.parent()->world_to_local(world) : world;
}

// The union of the UI rects of every active object under `o` (its own included).
void add_ui_bounds(const GameObject& o, Bounds2& b) {
    // An inactive object hides its whole subtree, so active children below it do not count either.
    if (!o.active_self()) return;
    for (const auto& c : o.components())
        if (const auto* e = dynamic_cast<const UiElement*>(c.get())) b.add(world_bounds(o, e->size));
    for (const auto& child : o.children()) add_ui_bounds(*child, b);
}

// How far (world units) the content's span [cmin, cmax] must move to stay within the view's
// [vmin, vmax]: a longer content must cover the view, a shorter one stays inside it.
float clamp_shift(float cmin, float cmax, float vmin, float vmax) {
    // Content at [20, 320] in a view of [0, 100] is longer, and its start has left a gap, so it
    // moves by -20. Content at [-10, 40] is shorter and sticks out at the start, so it moves by
    // 10. The lengths allow at most one test in each branch to hold, so their order does not
    // matter.
    if (cmax - cmin > vmax - vmin) {
        if (cmin > vmin) return vmin - cmin;
        if (cmax < vmax) return vmax - cmax;
    } else {
        if (cmin < vmin) return vmin - cmin;
        if (cmax > vmax) return vmax - cmax;
    }
    return 0;
}
}  // namespace

void ScrollView::begin_drag(const Vec3& world_point) {
    if (!content) return;
    dragging = true;
    // Grabbing a content that is still coasting stops it, and the new drag measures its speed from
    // zero.
    velocity = {0, 0};
    // Measured in the parent's space because the content's own space moves along with the content
    // during the drag.
    drag_start_pointer_ = in_parent_space(*content, world_point);
    drag_start_content_ = last_content_ = content->local_position();
}

void ScrollView::drag_to(const Vec3& world_point, float dt_s) {
    if (!content || !dragging) return;
    const Vec3 p = in_parent_space(*content, world_point);
    // The position is worked out from the drag's start, not from the previous step. If the pointer
    // goes 50 past an end, the content waits there until the pointer has come back those 50, so it
    // stays under the same point of the content.
    Vec3 pos = drag_start_content_;
    if (horizontal) pos.x += p.x - drag_start_pointer_.x;
    if (vertical) pos.y += p.y - drag_start_pointer_.y;
    content->set_local_position(pos);
    clamp_content();
    // Read back after clamping, so the velocity follows how far the content really moved and not
    // how far the pointer did.
    const Vec3 now = content->local_position();
    // A step without elapsed time has no speed, and dividing by it would put infinity or NaN into
    // the velocity.
    if (dt_s > 0) {
        const Vec2 step{(now.x - last_content_.x) / dt_s, (now.y - last_content_.y) / dt_s};
        // The velocity moves a share k towards this step's speed. With dt 0.02 k is 0.2, so a step
        // at 100 lifts a velocity of 0 to 20; from 0.1 s on, k is capped at 1 and the step's speed
        // is taken whole, without overshooting.
        const float k = std::min(1.0f, dt_s * kVelocitySmoothing);
        velocity = {velocity.x + (step.x - velocity.x) * k, velocity.y + (step.y - velocity.y) * k};
    }
    last_content_ = now;
}

void ScrollView::end_drag() { dragging = false; }

void ScrollView::clamp_content() {
    if (!content) return;
    Bounds2 cb;
    add_ui_bounds(*content, cb);
    // A content with no active UI element has no extent to keep inside the view, so it stays where
    // it is.
    if (cb.empty) return;
    const UiElement& view = viewport_rect();
    const Bounds2 vb = world_bounds(view.object(), view.size);
    // An axis that does not scroll is never corrected, even if the content lies outside the view
    // along it.
    const float dx = horizontal ? clamp_shift(cb.min.x, cb.max.x, vb.min.x, vb.max.x) : 0.0f;
    const float dy = vertical ? clamp_shift(cb.min.y, cb.max.y, vb.min.y, vb.max.y) : 0.0f;
    if (dx == 0 && dy == 0) return;
    // The shift was measured between world bounds, so it is added to the world position; adding it
    // to the local one would be wrong under a scaled parent.
    content->set_world_position(content->world_position() + Vec3{dx, dy, 0});
    // Only the axis that hit its end loses its speed; the other goes on coasting.
    if (dx != 0) velocity.x = 0;
    if (dy != 0) velocity.y = 0;
}

void ScrollView::on_frame() {
    // During a drag the content is moved by drag_to, and coasting at the same time would move it
    // twice.
    if (dragging || !content || (velocity.x == 0 && velocity.y == 0)) return;
    const float dt = runtime().frame_time_s();
    // The power makes the decay independent of the frame rate: at 0.135, one frame of 0.5 s keeps
    // about 0.37, and two of 0.25 s multiply to the same share. A deceleration of 0 stops the
    // content on the next frame that has a length, and 1 keeps the speed.
    const float keep = std::pow(std::clamp(deceleration, 0.0f, 1.0f), dt);
    velocity = {velocity.x * keep, velocity.y * keep};
    // Decay alone only approaches zero, so this cut-off ends the motion and lets the early return
    // above take over.
    if (std::hypot(velocity.x, velocity.y) < kScrollStopSpeed) {
        velocity = {0, 0};
        return;
    }
    Vec3 pos = content->local_position();
    if (horizontal) pos.x += velocity.x * dt;
    if (vertical) pos.y += velocity.y * dt;
    content->set_local_position(pos);
    clamp_content();
}

// --- animation player -----------------------------------------------------------------------

void AnimationPlayer::play() {
    if (clip.empty()) return;
    // The pose as it is now, offset included, is where the clip starts from.
    applied_ = Keyframe{};
    set_position_ = set_euler_ = set_scale_ = kNotSet;
    rest_scale_ = object().local_scale();
    time_s_ = 0;
    cycles_played_ = 0;
    playing_ = true;
    apply(0);
}

// The offset reached so far stays in the pose. As on_deactivated acts only while playing, it will
// not take that offset off afterwards.
void AnimationPlayer::stop() { playing_ = false; }

void AnimationPlayer::on_started() {
    started_ = true;
    if (play_automatically) play();
}

void AnimationPlayer::on_activated() {
    // The first showing plays from on_started; every later one plays the cycles again from the
    // pose without the held offset.
    if (cycles <= 0 || !play_automatically || !started_) return;
    replace_offset(Keyframe{});
    play();
}

void AnimationPlayer::on_frame() {
    if (!playing_) return;
    time_s_ += runtime().frame_time_s();
    const float end_s = clip.back().time_s;
    if (time_s_ >= end_s) {
        if (loop && end_s > 0 && (cycles <= 0 || ++cycles_played_ < cycles)) {
            time_s_ = std::fmod(time_s_, end_s);
        } else {
            apply(end_s);
            playing_ = false;
            return;
        }
    }
    apply(time_s_);
}

void AnimationPlayer::on_deactivated() {
    if (playing_ || cycles > 0) replace_offset(Keyframe{});
}

// Sets the pose for a time in the clip, linear between the keyframes around it.
void AnimationPlayer::apply(float t) {
    // Finds the first keyframe at or after t, which is why the times must increase.
    size_t next = 0;
    while (next < clip.size() && clip[next].time_s < t) ++next;
    Keyframe k;
    // Up to the first keyframe's time its values are held, so a clip may start later than 0.
    if (next == 0) {
        k = clip.front();
    } else if (next == clip.size()) {
        k = clip.back();
    } else {
        const Keyframe& a = clip[next - 1];
        const Keyframe& b = clip[next];
        const float span = b.time_s - a.time_s;
        // With keyframes at 1 s and 3 s, t = 1.5 gives 0.25, and t = 3 gives 1, exactly the later
        // one.
        const float f = span > 0 ? (t - a.time_s) / span : 1.0f;
        k = {t, lerp(a.position, b.position, f), lerp(a.rotation, b.rotation, f), lerp(a.scale, b.scale, f)};
    }
    replace_offset(k);
}

void AnimationPlayer::replace_offset(const Keyframe& k) {
    GameObject& o = object();
    // Per channel, the base is what the game set since the last frame (a board placing the
    // effect, restoring its item), else the pose without the offset applied last.
    Vec3 p = o.local_position(), e = o.local_euler(), s = o.local_scale();
    // If the base is 5 and the last offset 10, the pose was set to 15. Finding 15 again gives back
    // 5 for the new offset to go on; finding 40 means the game moved the object, and 40 becomes
    // the base. Without the subtraction the offsets would pile up frame after frame.
    if (p == set_position_) p = p - applied_.position;
    if (e == set_euler_) e = e - applied_.rotation;
    if (s == set_scale_) {
        // A factor of 0 cannot be divided out; that axis starts again from the scale at play.
        auto undo = [](float now, float factor, float rest) { return factor != 0 ? now / factor : rest; };
        // A scale of 3 under a factor of 1.5 gives back a base of 2.
        s = {undo(s.x, applied_.scale.x, rest_scale_.x), undo(s.y, applied_.scale.y, rest_scale_.y),
             undo(s.z, applied_.scale.z, rest_scale_.z)};
    }
    o.set_local_position(p + k.position);
    o.set_local_euler(e + k.rotation);
    o.set_local_scale({s.x * k.scale.x, s.y * k.scale.y, s.z * k.scale.z});
    applied_ = k;
    // Read back from the object, not kept from the sums above, so the next call compares like with
    // like and a rounding in the setters cannot pass for a change by the game.
    set_position_ = o.local_position();
    set_euler_ = o.local_euler();
    set_scale_ = o.local_scale();
}

// --- tweens ---------------------------------------------------------------------------------

TweenSpec fill_to(Image& image, float amount, float duration_s) {
    Image* target = &image;  // components live as long as the runtime
    return float_to([target] { return target->fill_amount; }, [target](float v) { target->fill_amount = v; },
                    amount, duration_s);
}

}  // namespace tapland
