#pragma once
// The one table per component class: its type name as content writes it, its content-set
// fields and its public operations by name. The scene loader, the content's buttons, delayed
// calls by name and the automation driver all go through it.
//
// A class describes itself once, in its .cpp:
//
//   const ComponentType& touch::describe() {
//       static const ComponentType t = TypeBuilder<touch>("touch")
//           .field("list_name", &touch::list_name)       // instance field
//           .field("mouse_enabled", &Global::mouse_enabled)  // class-wide (static) field
//           .op("play_sound", &touch::play_sound)
//           .op("level_fun", &Global::level_fun)          // void(int)
//           .reset([] { touch::mclip1 = nullptr; })        // class-wide start values
//           .build();
//       return t;
//   }
//
// and the layer's register function adds it: registry.add(touch::describe()).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

#include "platform/core/assets.hpp"
#include "platform/core/math.hpp"
#include "platform/core/scene.hpp"

namespace tapland {

// The argument of an operation: none, an integer, a number, a text or a scene object.
using OpArg = std::variant<std::monostate, int32_t, float, std::string, GameObject*>;
enum class ArgKind { None, Int, Float, Text, Object };

// One entry of a content event list (a button's click, a hold button's long click).
struct Action {
    GameObject* target = nullptr;  // the object whose component runs the operation
    std::string component;         // type name of the component on target ("Global")
    std::string op;                // operation name
    OpArg arg;                     // optional argument
};
using ActionList = std::vector<Action>;

// What the loader gives a field setter to resolve references.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    // The object at an absolute scene path ("/" or "" for the root), or null.
    virtual GameObject* object(const std::string& path) = 0;
    virtual Picture picture(const nlohmann::json& spec, std::string& error) = 0;
    virtual Clip clip(const std::string& name, std::string& error) = 0;
};

struct FieldDesc {
    std::string name;
    std::string kind;  // human-readable kind for messages: "integer", "list of pictures", ...
    bool class_wide = false;
    // Sets the field from content JSON; returns an error text ("expected an integer") or "".
    std::function<std::string(Component&, const nlohmann::json&, FieldContext&)> set;
    // The field's value as the driver's `get` prints it.
    std::function<std::string(const Component&)> get;
};

struct OpDesc {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const OpArg&)> call;
};

struct ComponentType {
    std::string name;
    std::type_index cpp_type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldDesc> fields;
    std::vector<OpDesc> ops;
    std::function<void()> reset_class_wide;  // puts class-wide fields back to their start values
    // Checks a component once the loader has set every field; returns "" or what is wrong
    // (content errors that only show across fields, e.g. a table pointing past a list).
    std::function<std::string(const Component&)> validate;

    const FieldDesc* field(std::string_view n) const;
    const OpDesc* op(std::string_view n) const;
};

// All component types the game knows. One per Runtime; tests build their own.
class ComponentRegistry {
public:
    void add(const ComponentType& t);
    const ComponentType* find(std::string_view name) const;
    const ComponentType* find(std::type_index cpp) const;
    std::unique_ptr<Component> create(std::string_view name) const;
    // Runs every type's class-wide reset (a new game starts).
    void reset_class_wide() const;
    std::vector<std::string> names() const;

private:
    std::map<std::string, const ComponentType*, std::less<>> by_name_;
    std::map<std::type_index, const ComponentType*> by_cpp_;
};

// Converts an OpArg given as text (the driver, content) to the op's kind; error text on failure.
std::optional<OpArg> parse_op_arg(ArgKind kind, const std::string& text, GameObject& root, std::string& error);
std::string_view arg_kind_name(ArgKind k);

// Formats a number as the driver prints it: at most 4 decimals, no trailing zeros ("0.5", "3").
std::string format_number(double v);

// ---------------------------------------------------------------------------------------
// Field codecs: how each C++ field type reads from content and prints for the driver.
namespace field_codec {

template <class T> struct Codec;  // specialised below

// A number of content that fits a float and is finite; "" or what is wrong.
std::string read_finite(float& out, const nlohmann::json& j);

template <> struct Codec<int32_t> {
    static constexpr const char* kind = "integer";
    static std::string read(int32_t& out, const nlohmann::json& j, FieldContext&) {
        if (!j.is_number_integer()) return "expected an integer";
        if (j.is_number_unsigned() ? j.get<uint64_t>() > uint64_t(INT32_MAX)
                                   : (j.get<int64_t>() < INT32_MIN || j.get<int64_t>() > INT32_MAX))
            return j.dump() + " is out of range (-2147483648 to 2147483647)";
        out = j.get<int32_t>();
        return "";
    }
    static std::string print(const int32_t& v) { return std::to_string(v); }
};
template <> struct Codec<float> {
    static constexpr const char* kind = "number";
    static std::string read(float& out, const nlohmann::json& j, FieldContext&) {
        if (!j.is_number()) return "expected a number";
        return read_finite(out, j);
    }
    static std::string print(const float& v) { return format_number(v); }
};
template <> struct Codec<bool> {
    static constexpr const char* kind = "boolean";
    static std::string read(bool& out, const nlohmann::json& j, FieldContext&) {
        if (!j.is_boolean()) return "expected true or false";
        out = j.get<bool>();
        return "";
    }
    static std::string print(const bool& v) { return v ? "true" : "false"; }
};
template <> struct Codec<std::string> {
    static constexpr const char* kind = "text";
    static std::string read(std::string& out, const nlohmann::json& j, FieldContext&) {
        if (!j.is_string()) return "expected a text";
        out = j.get<std::string>();
        return "";
    }
    static std::string print(const std::string& v) { return "\"" + v + "\""; }
};
template <> struct Codec<Vec2> {
    static constexpr const char* kind = "pair of numbers";
    static std::string read(Vec2& out, const nlohmann::json& j, FieldContext&) {
        if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
            return "expected [x, y]";
        std::string err = read_finite(out.x, j[0]);
        if (err.empty()) err = read_finite(out.y, j[1]);
        return err;
    }
    static std::string print(const Vec2& v) { return format_number(v.x) + "," + format_number(v.y); }
};
template <> struct Codec<Vec3> {
    static constexpr const char* kind = "three numbers";
    static std::string read(Vec3& out, const nlohmann::json& j, FieldContext&) {
        if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
            return "expected [x, y, z]";
        std::string err = read_finite(out.x, j[0]);
        if (err.empty()) err = read_finite(out.y, j[1]);
        if (err.empty()) err = read_finite(out.z, j[2]);
        return err;
    }
    static std::string print(const Vec3& v) {
        return format_number(v.x) + "," + format_number(v.y) + "," + format_number(v.z);
    }
};
template <> struct Codec<GameObject*> {
    static constexpr const char* kind = "object path";
    static std::string read(GameObject*& out, const nlohmann::json& j, FieldContext& ctx) {
        if (j.is_null()) { out = nullptr; return ""; }
        if (!j.is_string()) return "expected an object path";
        out = ctx.object(j.get<std::string>());
        if (!out) return "no object at path \"" + j.get<std::string>() + "\"";
        return "";
    }
    static std::string print(GameObject* const& v) { return v ? v->path() : "none"; }
};
template <> struct Codec<Picture> {
    static constexpr const char* kind = "picture";
    static std::string read(Picture& out, const nlohmann::json& j, FieldContext& ctx) {
        if (j.is_null()) { out = {}; return ""; }
        std::string err;
        out = ctx.picture(j, err);
        return err;
    }
    static std::string print(const Picture& v) { return v ? "\"" + v.name() + "\"" : "none"; }
};
template <> struct Codec<Clip> {
    static constexpr const char* kind = "clip";
    static std::string read(Clip& out, const nlohmann::json& j, FieldContext& ctx) {
        if (j.is_null()) { out = {}; return ""; }
        if (!j.is_string()) return "expected a clip name";
        std::string err;
        out = ctx.clip(j.get<std::string>(), err);
        return err;
    }
    static std::string print(const Clip& v) { return v ? "\"" + v.name() + "\"" : "none"; }
};
std::string read_action_list(ActionList& out, const nlohmann::json& j, FieldContext& ctx);
std::string print_action_list(const ActionList& v);
template <> struct Codec<ActionList> {
    static constexpr const char* kind = "list of actions";
    static std::string read(ActionList& out, const nlohmann::json& j, FieldContext& ctx) {
        return read_action_list(out, j, ctx);
    }
    static std::string print(const ActionList& v) { return print_action_list(v); }
};
// A reference to a component: content writes the path of its object; the first component of
// that type there is taken.
template <class C>
    requires std::is_base_of_v<Component, C>
struct Codec<C*> {
    static constexpr const char* kind = "object path";
    static std::string read(C*& out, const nlohmann::json& j, FieldContext& ctx) {
        if (j.is_null()) { out = nullptr; return ""; }
        if (!j.is_string()) return "expected an object path";
        GameObject* o = ctx.object(j.get<std::string>());
        if (!o) return "no object at path \"" + j.get<std::string>() + "\"";
        out = o->get<C>();
        if (!out) return "the object \"" + j.get<std::string>() + "\" has no component of the needed type";
        return "";
    }
    static std::string print(C* const& v);  // defined where C is complete (component_print.hpp)
};
template <class T> struct Codec<std::vector<T>> {
    static inline const std::string kind_text = std::string("list of ") + Codec<T>::kind;
    static constexpr const char* kind = "list";
    static std::string read(std::vector<T>& out, const nlohmann::json& j, FieldContext& ctx) {
        if (!j.is_array()) return "expected a list";
        out.clear();
        for (size_t i = 0; i < j.size(); ++i) {
            T v{};
            std::string err = Codec<T>::read(v, j[i], ctx);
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
// text label adds its text; Text specialises print_component_ref in ui.hpp.
std::string print_component_ref(const Component* c);

template <class C>
    requires std::is_base_of_v<Component, C>
std::string Codec<C*>::print(C* const& v) {
    return print_component_ref(v);
}

template <class T> std::string kind_of() {
    if constexpr (requires { Codec<T>::kind_text; }) return Codec<T>::kind_text;
    else return Codec<T>::kind;
}

}  // namespace field_codec

// Builds a ComponentType for class C.
template <class C>
class TypeBuilder {
public:
    explicit TypeBuilder(std::string name) {
        t_.name = std::move(name);
        t_.cpp_type = typeid(C);
        if constexpr (std::is_default_constructible_v<C>)
            t_.create = [] { return std::make_unique<C>(); };
    }

    // An instance field.
    template <class T, class Owner>
    TypeBuilder& field(std::string name, T Owner::*member) {
        using Cd = field_codec::Codec<T>;
        t_.fields.push_back(FieldDesc{
            std::move(name), field_codec::kind_of<T>(), false,
            [member](Component& c, const nlohmann::json& j, FieldContext& ctx) {
                return Cd::read(static_cast<C&>(c).*member, j, ctx);
            },
            [member](const Component& c) { return Cd::print(static_cast<const C&>(c).*member); }});
        return *this;
    }
    // A class-wide field (a static member).
    template <class T>
    TypeBuilder& field(std::string name, T* global) {
        using Cd = field_codec::Codec<T>;
        t_.fields.push_back(FieldDesc{
            std::move(name), field_codec::kind_of<T>(), true,
            [global](Component&, const nlohmann::json& j, FieldContext& ctx) { return Cd::read(*global, j, ctx); },
            [global](const Component&) { return Cd::print(*global); }});
        return *this;
    }
    // A field printed by the driver but not settable from content.
    template <class F>
    TypeBuilder& readonly(std::string name, F getter) {
        t_.fields.push_back(FieldDesc{
            std::move(name), "read-only", false,
            [](Component&, const nlohmann::json&, FieldContext&) -> std::string { return "this field is not set by content"; },
            [getter](const Component& c) { return getter(static_cast<const C&>(c)); }});
        return *this;
    }

    template <class Owner> TypeBuilder& op(std::string name, void (Owner::*fn)()) {
        t_.ops.push_back({std::move(name), ArgKind::None, [fn](Component& c, const OpArg&) { (static_cast<C&>(c).*fn)(); }});
        return *this;
    }
    template <class Owner> TypeBuilder& op(std::string name, void (Owner::*fn)(int32_t)) {
        t_.ops.push_back({std::move(name), ArgKind::Int, [fn](Component& c, const OpArg& a) {
                              (static_cast<C&>(c).*fn)(std::holds_alternative<int32_t>(a) ? std::get<int32_t>(a) : 0);
                          }});
        return *this;
    }
    template <class Owner> TypeBuilder& op(std::string name, void (Owner::*fn)(float)) {
        t_.ops.push_back({std::move(name), ArgKind::Float, [fn](Component& c, const OpArg& a) {
                              float v = std::holds_alternative<float>(a) ? std::get<float>(a)
                                        : std::holds_alternative<int32_t>(a) ? float(std::get<int32_t>(a)) : 0.0f;
                              (static_cast<C&>(c).*fn)(v);
                          }});
        return *this;
    }
    template <class Owner> TypeBuilder& op(std::string name, void (Owner::*fn)(const std::string&)) {
        t_.ops.push_back({std::move(name), ArgKind::Text, [fn](Component& c, const OpArg& a) {
                              static const std::string empty;
                              (static_cast<C&>(c).*fn)(std::holds_alternative<std::string>(a) ? std::get<std::string>(a) : empty);
                          }});
        return *this;
    }
    template <class Owner> TypeBuilder& op(std::string name, void (Owner::*fn)(GameObject*)) {
        t_.ops.push_back({std::move(name), ArgKind::Object, [fn](Component& c, const OpArg& a) {
                              (static_cast<C&>(c).*fn)(std::holds_alternative<GameObject*>(a) ? std::get<GameObject*>(a) : nullptr);
                          }});
        return *this;
    }
    // A check of the loaded fields (see ComponentType::validate).
    TypeBuilder& validate(std::function<std::string(const C&)> f) {
        t_.validate = [f = std::move(f)](const Component& c) { return f(static_cast<const C&>(c)); };
        return *this;
    }
    TypeBuilder& reset(std::function<void()> f) {
        t_.reset_class_wide = std::move(f);
        return *this;
    }
    ComponentType build() { return std::move(t_); }

private:
    ComponentType t_;
};

}  // namespace tapland
