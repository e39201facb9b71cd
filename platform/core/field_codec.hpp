#pragma once
// Field codecs: how each C++ field type reads from content and prints for the driver (see
// Codec in component_table.hpp). The UI's own value types have theirs in ui_codecs.hpp.

#include <cstddef>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/assets.hpp"
#include "platform/core/component_table.hpp"
#include "platform/core/math.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/tween.hpp"

namespace tapland {

namespace field_codec {

// The readers of the plain types are in field_codec.cpp, so that a board's table needs only the
// JSON forward declarations; the templates below reach the JSON through the helpers that follow.

template <> struct Codec<int32_t> {
    static constexpr FieldKind kind = FieldKind::Integer;
    static std::string read(int32_t& out, const nlohmann::json& j, FieldContext&);
    static std::string print(const int32_t& v) { return std::to_string(v); }
};
template <> struct Codec<float> {
    static constexpr FieldKind kind = FieldKind::Number;
    static std::string read(float& out, const nlohmann::json& j, FieldContext&);
    static std::string print(const float& v) { return format_number(v); }
};
template <> struct Codec<bool> {
    static constexpr FieldKind kind = FieldKind::Boolean;
    static std::string read(bool& out, const nlohmann::json& j, FieldContext&);
    static std::string print(const bool& v) { return v ? "true" : "false"; }
};
template <> struct Codec<std::string> {
    static constexpr FieldKind kind = FieldKind::Text;
    static std::string read(std::string& out, const nlohmann::json& j, FieldContext&);
    static std::string print(const std::string& v) { return "\"" + v + "\""; }
};
template <> struct Codec<Vec2> {
    static constexpr FieldKind kind = FieldKind::Pair;
    static std::string read(Vec2& out, const nlohmann::json& j, FieldContext&);
    static std::string print(const Vec2& v) { return format_number(v.x) + "," + format_number(v.y); }
};
template <> struct Codec<Vec3> {
    static constexpr FieldKind kind = FieldKind::Triple;
    static std::string read(Vec3& out, const nlohmann::json& j, FieldContext&);
    static std::string print(const Vec3& v) {
        return format_number(v.x) + "," + format_number(v.y) + "," + format_number(v.z);
    }
};
template <> struct Codec<GameObject*> {
    static constexpr FieldKind kind = FieldKind::ObjectPath;
    static std::string read(GameObject*& out, const nlohmann::json& j, FieldContext& ctx);
    static std::string print(GameObject* const& v) { return v ? v->path() : "none"; }
};
template <> struct Codec<Picture> {
    static constexpr FieldKind kind = FieldKind::Picture;
    static std::string read(Picture& out, const nlohmann::json& j, FieldContext& ctx);
    static std::string print(const Picture& v) { return v ? "\"" + v.name() + "\"" : "none"; }
};
template <> struct Codec<Clip> {
    static constexpr FieldKind kind = FieldKind::Clip;
    static std::string read(Clip& out, const nlohmann::json& j, FieldContext& ctx);
    static std::string print(const Clip& v) { return v ? "\"" + v.name() + "\"" : "none"; }
};
std::string read_action_list(ActionList& out, const nlohmann::json& j, FieldContext& ctx);
std::string print_action_list(const ActionList& v);
template <> struct Codec<ActionList> {
    static constexpr FieldKind kind = FieldKind::Actions;
    static std::string read(ActionList& out, const nlohmann::json& j, FieldContext& ctx) {
        return read_action_list(out, j, ctx);
    }
    static std::string print(const ActionList& v) { return print_action_list(v); }
};

// --- what the templates need of the JSON ---

// The object a component reference names: null for a JSON null, else the object at the path
// (`written` is the path as content wrote it). "" or what is wrong.
std::string read_reference_object(GameObject*& out, std::string& written, const nlohmann::json& j,
                                  FieldContext& ctx);
// The text if `j` is a text, else null.
const std::string* text_of(const nlohmann::json& j);
// The number of entries if `j` is a list, else no value; list_entry gives entry i of a list.
std::optional<size_t> list_size(const nlohmann::json& j);
const nlohmann::json& list_entry(const nlohmann::json& j, size_t i);

// A reference to a component: content writes the path of its object; the first component of
// that type there is taken.
template <class C>
    requires std::is_base_of_v<Component, C>
struct Codec<C*> {
    static constexpr FieldKind kind = FieldKind::ComponentRef;
    static std::string read(C*& out, const nlohmann::json& j, FieldContext& ctx) {
        GameObject* o = nullptr;
        std::string written;
        if (std::string err = read_reference_object(o, written, j, ctx); !err.empty()) return err;
        out = o ? o->get<C>() : nullptr;
        if (o && !out) return "the object \"" + written + "\" has no component of the needed type";
        return "";
    }
    static std::string print(C* const& v);
};
template <class T> struct Codec<std::vector<T>> {
    static constexpr FieldKind kind = FieldKind::List;
    static std::string read(std::vector<T>& out, const nlohmann::json& j, FieldContext& ctx) {
        const std::optional<size_t> n = list_size(j);
        if (!n) return "expected a list";
        out.clear();
        for (size_t i = 0; i < *n; ++i) {
            T v{};
            std::string err = Codec<T>::read(v, list_entry(j, i), ctx);
            if (!err.empty()) return "entry " + std::to_string(i) + ": " + err;
            out.push_back(std::move(v));
        }
        return "";
    }
    static std::string print(const std::vector<T>& v) {
        std::string s = "[";
        for (size_t i = 0; i < v.size(); ++i) s += (i ? ", " : "") + Codec<T>::print(v[i]);
        return s + "]";
    }
};

// How a component reference prints: its object's path (the driver's `get`). A reference to a
// text label adds its text (defined with the UI types, in ui.cpp).
std::string print_component_ref(const Component* c);

template <class C>
    requires std::is_base_of_v<Component, C>
std::string Codec<C*>::print(C* const& v) {
    return print_component_ref(v);
}

// A tween or sequence handle prints whether it still runs; it is never set by content.
template <> struct Codec<TweenHandle> {
    static constexpr FieldKind kind = FieldKind::ReadOnly;
    static std::string print(const TweenHandle& v) { return v.alive() ? "alive" : "none"; }
};

}  // namespace field_codec

}  // namespace tapland
