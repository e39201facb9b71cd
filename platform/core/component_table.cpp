/*
 * Finds component types by content name or C++ type, and converts operation arguments and numbers
 * between text and values. The registry holds pointers to type tables it does not own, while each
 * table searches its own fields and operations in order. A failed lookup gives null; a rejected
 * argument gives an empty optional and a message in `error`.
 */
#include "platform/core/component_table.hpp"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>


namespace tapland {

// The first match wins. The pointer refers into `fields`, so it holds only while that vector is
// unchanged.
const FieldDesc* ComponentType::field(std::string_view n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OpDesc* ComponentType::op(std::string_view n) const {
    for (const auto& o : ops)
        if (o.name == n) return &o;
    return nullptr;
}

// Only the address is kept, so `t` must outlive the registry, as the function-local statics
// returned by describe() do. Adding a second type under the same name replaces the first in the
// name lookup.
void ComponentRegistry::add(const ComponentType& t) {
    by_name_[t.name] = &t;
    by_cpp_[t.cpp_type] = &t;
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
    auto it = by_name_.find(name);
    return it == by_name_.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::find(std::type_index cpp) const {
    auto it = by_cpp_.find(cpp);
    return it == by_cpp_.end() ? nullptr : it->second;
}

std::unique_ptr<Component> ComponentRegistry::create(std::string_view name) const {
    const ComponentType* t = find(name);
    // Null covers both an unknown name and a type that has no factory.
    return (t && t->create) ? t->create() : nullptr;
}

void ComponentRegistry::reset_class_wide() const {
    for (const auto& [name, t] : by_name_)
        if (t->reset_class_wide) t->reset_class_wide();
}

void ComponentRegistry::reset_for_scene() const {
    for (const auto& [name, t] : by_name_) {
        // A type's own scene hook takes precedence; the class-wide reset runs only for types
        // without one.
        if (t->reset_for_scene) t->reset_for_scene();
        else if (t->reset_class_wide) t->reset_class_wide();
    }
}

std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& [name, t] : by_name_) out.push_back(name);
    return out;
}

std::string_view field_kind_name(FieldKind k) {
    switch (k) {
        case FieldKind::Integer: return "integer";
        case FieldKind::Number: return "number";
        case FieldKind::Boolean: return "boolean";
        case FieldKind::Text: return "text";
        case FieldKind::Pair: return "pair of numbers";
        case FieldKind::Triple: return "three numbers";
        case FieldKind::ObjectPath: return "object path";
        case FieldKind::ComponentRef: return "object path of a component";
        case FieldKind::Picture: return "picture";
        case FieldKind::Clip: return "clip";
        case FieldKind::Actions: return "list of actions";
        case FieldKind::Colour: return "colour";
        case FieldKind::Choice: return "one of a set of names";
        case FieldKind::Keyframe: return "keyframe";
        case FieldKind::Record: return "record";
        case FieldKind::List: return "list";
        case FieldKind::ReadOnly: return "read-only";
    }
    return "?";
}

std::string_view arg_kind_name(ArgKind k) {
    switch (k) {
        case ArgKind::None: return "no argument";
        case ArgKind::Int: return "an integer";
        case ArgKind::Float: return "a number";
        case ArgKind::Text: return "a text";
        case ArgKind::Object: return "an object path";
    }
    return "?";
}

// Content and controls supply arguments as text, and `kind` decides how strictly it is read.
// `error` is written only on rejection.
std::optional<OpArg> parse_op_arg(ArgKind kind, const std::string& text, GameObject& root, std::string& error) {
    switch (kind) {
        case ArgKind::None:
            if (!text.empty()) {
                error = "this operation takes no argument";
                return std::nullopt;
            }
            return OpArg{};
        case ArgKind::Int: {
            // An omitted number counts as zero, here and for Float.
            if (text.empty()) return OpArg{int32_t{0}};
            char* end = nullptr;
            const long v = std::strtol(text.c_str(), &end, 10);
            // Trailing characters are refused, so "12x" fails at the x. The range test comes
            // before the cast: with a 64-bit long, 2147483648 is rejected instead of wrapping.
            if (*end != '\0' || v < INT32_MIN || v > INT32_MAX) {
                error = "expected an integer argument, got \"" + text + "\"";
                return std::nullopt;
            }
            return OpArg{int32_t(v)};
        }
        case ArgKind::Float: {
            if (text.empty()) return OpArg{0.0f};
            char* end = nullptr;
            const float v = std::strtof(text.c_str(), &end);
            // strtof also accepts hexadecimal, so the character check is what refuses "0x10".
            // "1e99" passes that check but overflows to infinity, which isfinite catches.
            if (*end != '\0' || !std::isfinite(v) || text.find_first_not_of("0123456789+-.eE") != std::string::npos) {
                error = "expected a number argument, got \"" + text + "\"";
                return std::nullopt;
            }
            return OpArg{v};
        }
        case ArgKind::Text:
            return OpArg{text};
        case ArgKind::Object: {
            // Paths resolve from `root`, and the result carries a plain pointer, so the object
            // must still exist when the argument is used.
            GameObject* o = root.find(text);
            if (!o) {
                error = "no object at path \"" + text + "\"";
                return std::nullopt;
            }
            return OpArg{o};
        }
    }
    return std::nullopt;
}

// Rounds to at most four decimals and drops trailing zeros: 2.5 becomes "2.5000", then "2.5".
std::string format_number(double v) {
    if (std::fabs(v) < 0.00005) v = 0;  // no "-0"
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    // Zero stripping halts at the decimal point, so 100 goes from "100.0000" to "100." and keeps
    // its own zeros; the point goes here.
    if (!s.empty() && s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}

// Declared with the tree (scene.hpp); it reads the tables.
Component* GameObject::get(std::string_view type_name) const {
    // Looks only at this object's own components, skipping those without a type table, and returns
    // the first match.
    for (const auto& c : components_)
        if (c->type_ && c->type_->name == type_name) return c.get();
    return nullptr;
}

}  // namespace tapland
