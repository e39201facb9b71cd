#pragma once
// The one table per component class: its type name as content writes it, its content-set
// fields and its public operations by name. The scene loader, the content's buttons, delayed
// calls by name and the automation driver all go through it.
//
// Three headers, by what a file needs:
//   component_table.hpp  these table types (light: a header that declares describe() needs only this)
//   field_codec.hpp      how each C++ field type reads from content and prints for the driver
//   type_builder.hpp     TypeBuilder, for the .cpp that describes a class
//
// A class describes itself once, in its .cpp. The strings are the content's names; the C++
// members are our own:
//
//   const ComponentType& PictureBook::describe() {
//       static const ComponentType t = TypeBuilder<PictureBook>("LevelChange")
//           .field("next_btn", &PictureBook::next_button)        // instance field
//           .shared_field<int32_t>("current_num", get, set)      // class-wide: the run's state
//           .readonly("mclip", &PictureBook::last_hit)           // printed by the driver only
//           .op("next_level", &PictureBook::next_page)           // void() or void(int), ...
//           .build();
//       return t;
//   }
//
// and the layer's register function adds it: registry.add(PictureBook::describe()).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

#include "platform/core/scene.hpp"

namespace tapland {

class Picture;
class Clip;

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

// What a field holds, as content writes it (field_kind_name gives the words for messages).
enum class FieldKind {
    Integer, Number, Boolean, Text, Pair, Triple, ObjectPath, ComponentRef, Picture, Clip, Actions,
    Colour, Choice, Keyframe, Record, List,
    ReadOnly,  // printed by the driver, never set by content
};
std::string_view field_kind_name(FieldKind k);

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
    FieldKind kind = FieldKind::ReadOnly;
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
    // Optional: what the argument content gives must name in the loaded scene (an activity
    // that exists); "" when it does, else what is wrong. Run when the content loads.
    std::function<std::string(const GameObject& root, const OpArg&)> check;
};

struct ComponentType {
    std::string name;
    std::type_index cpp_type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldDesc> fields;
    std::vector<OpDesc> ops;
    std::function<void()> reset_class_wide;  // puts class-wide fields back to their start values
    // What a new scene puts back: the class-wide fields that point into the tree that goes.
    // Without one, a new scene runs the whole reset_class_wide; a type whose class-wide fields
    // last the whole run (what a grown-up unlocked, a cool-down under way) keeps the rest.
    std::function<void()> reset_for_scene;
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
    // Runs every type's reset for a new scene (its reset_for_scene, else its reset_class_wide).
    void reset_for_scene() const;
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

namespace field_codec {
// How one C++ field type reads from content and prints for the driver: a specialisation has
// `static constexpr FieldKind kind`, `read(T&, const json&, FieldContext&)` returning "" or an
// error, and `print(const T&)`. The platform's codecs are in field_codec.hpp.
template <class T> struct Codec;
}  // namespace field_codec

}  // namespace tapland
