#pragma once
// How the UI's value types read from content and print for the driver:
//   Color: "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] numbers in 0..1; prints "r,g,b,a".
//   FillMethod: "none", "horizontal", "radial360"; TextAlign: "left", "center", "right".
//   Keyframe: {"t": 0.2, "position": [x, y, z], "rotation": [x, y, z], "scale": [x, y, z]}.

#include <string>

#include "platform/core/field_codec.hpp"
#include "platform/core/ui.hpp"

namespace tapland::field_codec {

std::string read_color(Color& out, const nlohmann::json& j);
std::string print_color(const Color& c);
std::string read_keyframe(Keyframe& out, const nlohmann::json& j);
std::string print_keyframe(const Keyframe& k);

template <> struct Codec<Color> {
    static constexpr FieldKind kind = FieldKind::Colour;
    static std::string read(Color& out, const nlohmann::json& j, FieldContext&) { return read_color(out, j); }
    static std::string print(const Color& v) { return print_color(v); }
};

// Enumerations spelled in lower case in content.
template <class E> struct EnumNames;
template <> struct EnumNames<FillMethod> {
    static constexpr std::pair<FillMethod, const char*> names[] = {
        {FillMethod::None, "none"}, {FillMethod::Horizontal, "horizontal"}, {FillMethod::Radial360, "radial360"}};
};
template <> struct EnumNames<TextAlign> {
    static constexpr std::pair<TextAlign, const char*> names[] = {
        {TextAlign::Left, "left"}, {TextAlign::Center, "center"}, {TextAlign::Right, "right"}};
};

template <class E>
    requires requires { EnumNames<E>::names; }
struct Codec<E> {
    static constexpr FieldKind kind = FieldKind::Choice;
    static std::string read(E& out, const nlohmann::json& j, FieldContext&) {
        const std::string* text = text_of(j);
        std::string expected;
        for (const auto& [value, name] : EnumNames<E>::names) {
            if (text && *text == name) {
                out = value;
                return "";
            }
            expected += (expected.empty() ? "\"" : ", \"") + std::string(name) + "\"";
        }
        return "expected one of " + expected;
    }
    static std::string print(const E& v) {
        for (const auto& [value, name] : EnumNames<E>::names)
            if (value == v) return "\"" + std::string(name) + "\"";
        return "\"?\"";
    }
};

template <> struct Codec<Keyframe> {
    static constexpr FieldKind kind = FieldKind::Keyframe;
    static std::string read(Keyframe& out, const nlohmann::json& j, FieldContext&) { return read_keyframe(out, j); }
    static std::string print(const Keyframe& v) { return print_keyframe(v); }
};

}  // namespace tapland::field_codec
