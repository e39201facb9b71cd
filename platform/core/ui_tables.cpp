// The UI components' tables and the codecs of the UI's value types (ui_codecs.hpp).
#include "platform/core/ui.hpp"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/core/assets.hpp"
#include "platform/core/runtime_services.hpp"
#include "platform/core/type_builder.hpp"
#include "platform/core/ui_codecs.hpp"

namespace tapland {

// --- codecs ---------------------------------------------------------------------------------

namespace field_codec {

namespace {
// Turns the two hex digits at `at` and `at + 1` into a channel value. Each digit shifts the
// earlier one up four bits, so "80" becomes 8 * 16 + 0 = 128 and gives 128 / 255, about 0.502.
// There is no length check here: the caller must know that both characters exist. On a bad digit
// `out` keeps its old value.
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
    // Dividing by 255 rather than 256 makes "ff" exactly 1 and "00" exactly 0.
    out = float(v) / 255.0f;
    return true;
}

// Readers here return an empty string for success and a message otherwise. The size test comes
// before the indexing because `j` is const, and indexing a const json array past its end is
// undefined.
std::string read_vec3(Vec3& out, const nlohmann::json& j) {
    if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
        return "expected [x, y, z]";
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
    return "";
}
}  // namespace

// Both spellings are parsed into a local first, so `out` changes only when the whole value is
// good.
std::string read_color(Color& out, const nlohmann::json& j) {
    static const char* expected = "expected \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a] in 0..1";
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        // The length test guards what follows: 7 or 9 characters mean that s[0] and the pairs at
        // 1, 3, 5 and, for the long form, 7 all exist.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return expected;
        // Alpha starts at 1, so the short form is opaque: "#ff8000" reads as r 1, g about 0.502, b
        // 0, a 1.
        Color c;
        if (!hex_byte(s, 1, c.r) || !hex_byte(s, 3, c.g) || !hex_byte(s, 5, c.b)) return expected;
        if (s.size() == 9 && !hex_byte(s, 7, c.a)) return expected;
        out = c;
        return "";
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // The fourth entry stays 1 when the array has only three numbers, which makes [r, g, b]
        // opaque too.
        float v[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return expected;
            v[i] = j[i].get<float>();
            // Out-of-range numbers are refused, not clamped, so a colour written in 0..255 such as
            // [255, 128, 0] is reported.
            if (v[i] < 0 || v[i] > 1) return expected;
        }
        out = {v[0], v[1], v[2], v[3]};
        return "";
    }
    return expected;
}

// Alpha is printed even when it is 1. The text is for reading only: without a leading '#',
// read_color does not take it back.
std::string print_color(const Color& c) {
    return format_number(c.r) + "," + format_number(c.g) + "," + format_number(c.b) + "," + format_number(c.a);
}

// Keys may be left out and then keep Keyframe's neutral defaults: {"t": 0.2, "scale": [1.2, 1.2,
// 1]} adds no position or rotation offset. An unknown key is an error, so a misspelt one cannot
// silently leave its channel neutral.
std::string read_keyframe(Keyframe& out, const nlohmann::json& j) {
    if (!j.is_object()) return "expected {\"t\", \"position\", \"rotation\", \"scale\"}";
    Keyframe k;
    for (const auto& [key, value] : j.items()) {
        std::string err;
        if (key == "t") {
            // is_number() goes first because get<float>() throws on a value such as a string. The
            // check covers one keyframe alone; the increasing order that AnimationPlayer::apply
            // relies on is a property of the whole clip.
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
        // Prefixes the key so the message tells which vector was wrong, as in "scale": expected
        // [x, y, z].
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
// In reference pixels, like Text::font_size; the limit itself is still accepted.
constexpr float kMaxFontSize = 1000;

// Returns an empty string when both sides fit. With the flag true, (0, 0) and (0, 50) both pass;
// with it false, (0, 50) fails and (0, 0) still passes. Either way (-1, 50) and (70000, 50) fail,
// and the message shows both sides.
std::string check_size(Vec2 size, bool zero_is_natural) {
    for (float v : {size.x, size.y}) {
        if (v < 0 || v > kMaxSize || (!zero_is_natural && v == 0 && (size.x != 0 || size.y != 0)))
            return "size " + format_number(size.x) + "," + format_number(size.y) + " is out of range (each side 0 to " +
                   format_number(kMaxSize) + ")";
    }
    return "";
}
}  // namespace

// The table is a function-local static: built on the first call, then the same object is returned
// each time, so references to it stay valid. Zero sizes must pass the check, since (0, 0) makes
// drawn_size() use the picture's pixels.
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

// `size` and `raycast_target` are inherited from UiElement, which has no table of its own, so each
// element type lists them again.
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

// The validator reports the first problem it meets: font size, then font, then rectangle. Its
// parameter `t` hides the static `t` being built.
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
                                           // Written as a negated range so that a NaN, which fails
                                           // every comparison, is rejected as well.
                                           if (!(t.font_size >= 1 && t.font_size <= kMaxFontSize))
                                               return "font_size " + format_number(t.font_size) + " is out of range (1 to " +
                                                      format_number(kMaxFontSize) + ")";
                                           // Needs a component that can already reach its runtime,
                                           // because the font is checked through the runtime's
                                           // assets.
                                           if (std::string e = t.runtime().assets().check_font(t.font); !e.empty()) return e;
                                           return check_size(t.size, true);
                                       })
                                       .build();
    return t;
}

// Button::click() does not look at `interactable`; on_release in the pointer phase tests it before
// calling. There is no size here because the rectangle comes from a UiElement on the same object.
const ComponentType& Button::describe() {
    static const ComponentType t = TypeBuilder<Button>("Button")
                                       .field("on_click", &Button::on_click)
                                       .field("interactable", &Button::interactable)
                                       .op("click", &Button::click)
                                       .build();
    return t;
}

// `velocity` and `dragging` are read-only because the drag calls and on_frame() own them.
// `content` may be null, in which case dragging and inertia do nothing; a null `viewport` means
// this element's own rectangle. `deceleration` is clamped to 0..1 where on_frame() uses it.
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

// The type's name is "Animation", not the class name. "play" restarts the clip from the current
// pose and does nothing for an empty clip; "stop" only halts it, leaving the last offset on the
// object.
const ComponentType& AnimationPlayer::describe() {
    static const ComponentType t = TypeBuilder<AnimationPlayer>("Animation")
                                       .field("clip", &AnimationPlayer::clip)
                                       .field("loop", &AnimationPlayer::loop)
                                       .field("play_automatically", &AnimationPlayer::play_automatically)
                                       .field("cycles", &AnimationPlayer::cycles)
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
