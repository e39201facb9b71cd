#include "platform/core/ui.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/core/runtime_services.hpp"
#include "platform/core/tween.hpp"
#include "platform/core/type_builder.hpp"
#include "platform/core/ui_codecs.hpp"
#include "platform/core/ui_rect.hpp"

namespace tapland {

namespace {
constexpr float kPicturePixelsPerUnit = 100.0f;
// Below this speed (local units per second) a coasting scroll view stops.
constexpr float kScrollStopSpeed = 1.0f;
// How quickly the drag velocity follows the pointer (per second); smooths uneven frames.
constexpr float kVelocitySmoothing = 10.0f;

Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
const Vec3 kNotSet{kNaN, kNaN, kNaN};  // equal to no pose
}  // namespace

// --- sprites and rectangles -----------------------------------------------------------------

Vec2 SpriteRenderer::drawn_size() const {
    if (size.x != 0 || size.y != 0) return size;
    const PictureData* d = sprite.data();
    if (!d) return {0, 0};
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
    if (viewport && viewport != &object())
        if (const UiElement* e = viewport->get<UiElement>()) return *e;
    return *this;
}

namespace {
// A point in the content's parent space (where the content's local position lives).
Vec3 in_parent_space(const GameObject& content, const Vec3& world) {
    return content.parent() ? content.parent()->world_to_local(world) : world;
}

// The union of the UI rects of every active object under `o` (its own included).
void add_ui_bounds(const GameObject& o, Bounds2& b) {
    if (!o.active_self()) return;
    for (const auto& c : o.components())
        if (const auto* e = dynamic_cast<const UiElement*>(c.get())) b.add(world_bounds(o, e->size));
    for (const auto& child : o.children()) add_ui_bounds(*child, b);
}

// How far (world units) the content's span [cmin, cmax] must move to stay within the view's
// [vmin, vmax]: a longer content must cover the view, a shorter one stays inside it.
float clamp_shift(float cmin, float cmax, float vmin, float vmax) {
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
    velocity = {0, 0};
    drag_start_pointer_ = in_parent_space(*content, world_point);
    drag_start_content_ = last_content_ = content->local_position();
}

void ScrollView::drag_to(const Vec3& world_point, float dt_s) {
    if (!content || !dragging) return;
    const Vec3 p = in_parent_space(*content, world_point);
    Vec3 pos = drag_start_content_;
    if (horizontal) pos.x += p.x - drag_start_pointer_.x;
    if (vertical) pos.y += p.y - drag_start_pointer_.y;
    content->set_local_position(pos);
    clamp_content();
    const Vec3 now = content->local_position();
    if (dt_s > 0) {
        const Vec2 step{(now.x - last_content_.x) / dt_s, (now.y - last_content_.y) / dt_s};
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
    if (cb.empty) return;
    const UiElement& view = viewport_rect();
    const Bounds2 vb = world_bounds(view.object(), view.size);
    const float dx = horizontal ? clamp_shift(cb.min.x, cb.max.x, vb.min.x, vb.max.x) : 0.0f;
    const float dy = vertical ? clamp_shift(cb.min.y, cb.max.y, vb.min.y, vb.max.y) : 0.0f;
    if (dx == 0 && dy == 0) return;
    content->set_world_position(content->world_position() + Vec3{dx, dy, 0});
    if (dx != 0) velocity.x = 0;
    if (dy != 0) velocity.y = 0;
}

void ScrollView::on_frame() {
    if (dragging || !content || (velocity.x == 0 && velocity.y == 0)) return;
    const float dt = runtime().frame_time_s();
    const float keep = std::pow(std::clamp(deceleration, 0.0f, 1.0f), dt);
    velocity = {velocity.x * keep, velocity.y * keep};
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
    playing_ = true;
    apply(0);
}

void AnimationPlayer::stop() { playing_ = false; }

void AnimationPlayer::on_started() {
    if (play_automatically) play();
}

void AnimationPlayer::on_frame() {
    if (!playing_) return;
    time_s_ += runtime().frame_time_s();
    const float end_s = clip.back().time_s;
    if (time_s_ >= end_s) {
        if (loop && end_s > 0) {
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
    if (playing_) replace_offset(Keyframe{});
}

// Sets the pose for a time in the clip, linear between the keyframes around it.
void AnimationPlayer::apply(float t) {
    size_t next = 0;
    while (next < clip.size() && clip[next].time_s < t) ++next;
    Keyframe k;
    if (next == 0) {
        k = clip.front();
    } else if (next == clip.size()) {
        k = clip.back();
    } else {
        const Keyframe& a = clip[next - 1];
        const Keyframe& b = clip[next];
        const float span = b.time_s - a.time_s;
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
    if (p == set_position_) p = p - applied_.position;
    if (e == set_euler_) e = e - applied_.rotation;
    if (s == set_scale_) {
        // A factor of 0 cannot be divided out; that axis starts again from the scale at play.
        auto undo = [](float now, float factor, float rest) { return factor != 0 ? now / factor : rest; };
        s = {undo(s.x, applied_.scale.x, rest_scale_.x), undo(s.y, applied_.scale.y, rest_scale_.y),
             undo(s.z, applied_.scale.z, rest_scale_.z)};
    }
    o.set_local_position(p + k.position);
    o.set_local_euler(e + k.rotation);
    o.set_local_scale({s.x * k.scale.x, s.y * k.scale.y, s.z * k.scale.z});
    applied_ = k;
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

// --- codecs ---------------------------------------------------------------------------------

namespace field_codec {

namespace {
bool hex_byte(const std::string& s, size_t at, float& out) {
    unsigned v = 0;
    for (size_t i = at; i < at + 2; ++i) {
        const char c = s[i];
        v <<= 4;
        if (c >= '0' && c <= '9') v |= unsigned(c - '0');
        else if (c >= 'a' && c <= 'f') v |= unsigned(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') v |= unsigned(c - 'A' + 10);
        else return false;
    }
    out = float(v) / 255.0f;
    return true;
}

std::string read_vec3(Vec3& out, const nlohmann::json& j) {
    if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
        return "expected [x, y, z]";
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
    return "";
}
}  // namespace

std::string read_color(Color& out, const nlohmann::json& j) {
    static const char* expected = "expected \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a] in 0..1";
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return expected;
        Color c;
        if (!hex_byte(s, 1, c.r) || !hex_byte(s, 3, c.g) || !hex_byte(s, 5, c.b)) return expected;
        if (s.size() == 9 && !hex_byte(s, 7, c.a)) return expected;
        out = c;
        return "";
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        float v[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return expected;
            v[i] = j[i].get<float>();
            if (v[i] < 0 || v[i] > 1) return expected;
        }
        out = {v[0], v[1], v[2], v[3]};
        return "";
    }
    return expected;
}

std::string print_color(const Color& c) {
    return format_number(c.r) + "," + format_number(c.g) + "," + format_number(c.b) + "," + format_number(c.a);
}

std::string read_keyframe(Keyframe& out, const nlohmann::json& j) {
    if (!j.is_object()) return "expected {\"t\", \"position\", \"rotation\", \"scale\"}";
    Keyframe k;
    for (const auto& [key, value] : j.items()) {
        std::string err;
        if (key == "t") {
            if (!value.is_number() || value.get<float>() < 0) return "\"t\" must be a time in seconds, 0 or more";
            k.time_s = value.get<float>();
        } else if (key == "position") {
            err = read_vec3(k.position, value);
        } else if (key == "rotation") {
            err = read_vec3(k.rotation, value);
        } else if (key == "scale") {
            err = read_vec3(k.scale, value);
        } else {
            return "unknown key \"" + key + "\"";
        }
        if (!err.empty()) return "\"" + key + "\": " + err;
    }
    out = k;
    return "";
}

std::string print_keyframe(const Keyframe& k) {
    return "{t=" + format_number(k.time_s) + " position=" + Codec<Vec3>::print(k.position) +
           " rotation=" + Codec<Vec3>::print(k.rotation) + " scale=" + Codec<Vec3>::print(k.scale) + "}";
}

// A reference to a text label prints its path and its text; any other component its path.
std::string print_component_ref(const Component* c) {
    if (!c) return "none";
    std::string s = c->object().path();
    if (const auto* t = dynamic_cast<const Text*>(c)) s += " \"" + t->text + "\"";
    return s;
}

}  // namespace field_codec

// --- the tables -----------------------------------------------------------------------------

namespace {
// Sizes are in their object's local units, so content that scales a picture down under a tiny
// scale writes it large (the find board's next button is 24000 wide at 0.009). Beyond this it
// is a slip; the renderer caps what it rasterises whatever the size.
constexpr float kMaxSize = 65536;
constexpr float kMaxFontSize = 1000;

std::string check_size(Vec2 size, bool zero_is_natural) {
    for (float v : {size.x, size.y}) {
        if (v < 0 || v > kMaxSize || (!zero_is_natural && v == 0 && (size.x != 0 || size.y != 0)))
            return "size " + format_number(size.x) + "," + format_number(size.y) + " is out of range (each side 0 to " +
                   format_number(kMaxSize) + ")";
    }
    return "";
}
}  // namespace

const ComponentType& SpriteRenderer::describe() {
    static const ComponentType t = TypeBuilder<SpriteRenderer>("SpriteRenderer")
                                       .field("sprite", &SpriteRenderer::sprite)
                                       .field("sorting_order", &SpriteRenderer::sorting_order)
                                       .field("tint", &SpriteRenderer::tint)
                                       .field("size", &SpriteRenderer::size)
                                       .validate([](const SpriteRenderer& s) { return check_size(s.size, true); })
                                       .build();
    return t;
}

const ComponentType& Image::describe() {
    static const ComponentType t = TypeBuilder<Image>("Image")
                                       .field("size", &Image::size)
                                       .field("raycast_target", &Image::raycast_target)
                                       .field("picture", &Image::picture)
                                       .field("color", &Image::color)
                                       .field("fill_amount", &Image::fill_amount)
                                       .field("fill_method", &Image::fill_method)
                                       .validate([](const Image& i) { return check_size(i.size, true); })
                                       .build();
    return t;
}

const ComponentType& Text::describe() {
    static const ComponentType t = TypeBuilder<Text>("Text")
                                       .field("size", &Text::size)
                                       .field("raycast_target", &Text::raycast_target)
                                       .field("text", &Text::text)
                                       .field("font_size", &Text::font_size)
                                       .field("color", &Text::color)
                                       .field("align", &Text::align)
                                       .field("font", &Text::font)
                                       .validate([](const Text& t) -> std::string {
                                           if (!(t.font_size >= 1 && t.font_size <= kMaxFontSize))
                                               return "font_size " + format_number(t.font_size) + " is out of range (1 to " +
                                                      format_number(kMaxFontSize) + ")";
                                           if (std::string e = t.runtime().assets().check_font(t.font); !e.empty()) return e;
                                           return check_size(t.size, true);
                                       })
                                       .build();
    return t;
}

const ComponentType& Button::describe() {
    static const ComponentType t = TypeBuilder<Button>("Button")
                                       .field("on_click", &Button::on_click)
                                       .field("interactable", &Button::interactable)
                                       .op("click", &Button::click)
                                       .build();
    return t;
}

const ComponentType& ScrollView::describe() {
    static const ComponentType t = TypeBuilder<ScrollView>("ScrollView")
                                       .field("size", &ScrollView::size)
                                       .field("raycast_target", &ScrollView::raycast_target)
                                       .field("content", &ScrollView::content)
                                       .field("viewport", &ScrollView::viewport)
                                       .field("horizontal", &ScrollView::horizontal)
                                       .field("vertical", &ScrollView::vertical)
                                       .field("deceleration", &ScrollView::deceleration)
                                       .readonly("velocity", &ScrollView::velocity)
                                       .readonly("dragging", &ScrollView::dragging)
                                       .build();
    return t;
}

const ComponentType& AnimationPlayer::describe() {
    static const ComponentType t = TypeBuilder<AnimationPlayer>("Animation")
                                       .field("clip", &AnimationPlayer::clip)
                                       .field("loop", &AnimationPlayer::loop)
                                       .field("play_automatically", &AnimationPlayer::play_automatically)
                                       .readonly("playing", [](const AnimationPlayer& a) { return std::string(a.playing() ? "true" : "false"); })
                                       .op("play", &AnimationPlayer::play)
                                       .op("stop", &AnimationPlayer::stop)
                                       .build();
    return t;
}

void register_ui_types(ComponentRegistry& registry) {
    registry.add(SpriteRenderer::describe());
    registry.add(Image::describe());
    registry.add(Text::describe());
    registry.add(Button::describe());
    registry.add(ScrollView::describe());
    registry.add(AnimationPlayer::describe());
}

}  // namespace tapland
