/*
 * Collects a component class's name, factory, fields, operations and hooks into one ComponentType
 * through chained calls. Member pointers and typed callbacks are wrapped in lambdas that take the
 * base Component and cast it down to C, so whoever uses the table needs no knowledge of C. The
 * casts are unchecked static_casts, so an entry may only be run on a component that really is a C.
 * Settable fields take their kind, reader and printer from field_codec::Codec; a reader returns an
 * error text, empty on success. build() comes last and hands the table over.
 */
#pragma once
// TypeBuilder: how a component class writes its table (see component_table.hpp), in its .cpp.

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/core/component_table.hpp"
#include "platform/core/field_codec.hpp"

namespace tapland {

// Builds a ComponentType for class C.
template <class C>
class TypeBuilder {
public:
    explicit TypeBuilder(std::string name) {
        t_.name = std::move(name);
        t_.cpp_type = typeid(C);
        // A class that is abstract or needs constructor arguments still compiles here: the
        // discarded branch never instantiates make_unique, and create keeps its initial value.
        if constexpr (std::is_default_constructible_v<C>)
            t_.create = [] { return std::make_unique<C>(); };
    }

    // An instance field.
    template <class T, class Owner>
    TypeBuilder& field(std::string name, T Owner::*member) {
        using Cd = field_codec::Codec<T>;
        // The member may belong to a base of C, since it is applied to a C reference.
        t_.fields.push_back(FieldDesc{
            std::move(name), Cd::kind, false,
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
        // Only the address is captured, so the variable must outlive the table; the component
        // passed in is ignored.
        t_.fields.push_back(FieldDesc{
            std::move(name), Cd::kind, true,
            [global](Component&, const nlohmann::json& j, FieldContext& ctx) { return Cd::read(*global, j, ctx); },
            [global](const Component&) { return Cd::print(*global); }});
        return *this;
    }
    // A class-wide field kept outside the class (in the run's state, run_state.hpp): content
    // sets it through `set`, the driver prints what `get` gives.
    template <class T, class Get, class Set>
        requires std::invocable<const Get&, const C&> && std::invocable<const Set&, C&, T>
    TypeBuilder& shared_field(std::string name, Get get, Set set) {
        using Cd = field_codec::Codec<T>;
        t_.fields.push_back(FieldDesc{
            std::move(name), Cd::kind, true,
            [set](Component& c, const nlohmann::json& j, FieldContext& ctx) {
                // Reads into a local first, so a failed read never reaches set and the shared
                // value stays as it was.
                T value{};
                std::string error = Cd::read(value, j, ctx);
                if (error.empty()) set(static_cast<C&>(c), std::move(value));
                return error;
            },
            [get](const Component& c) { return Cd::print(T(get(static_cast<const C&>(c)))); }});
        return *this;
    }
    // A field printed by the driver but not settable from content: an instance member, a
    // class-wide (static) member, or a getter for values no codec prints as they are.
    template <class T, class Owner>
    TypeBuilder& readonly(std::string name, T Owner::*member) {
        // remove_cv_t lets a const member use the codec of its plain type.
        return add_readonly(std::move(name), false, [member](const Component& c) {
            return field_codec::Codec<std::remove_cv_t<T>>::print(static_cast<const C&>(c).*member);
        });
    }
    template <class T>
    TypeBuilder& readonly(std::string name, T* global) {
        return add_readonly(std::move(name), true,
                            [global](const Component&) { return field_codec::Codec<std::remove_cv_t<T>>::print(*global); });
    }
    // A pointer to a data member is invocable on a C too, so the constraint leaves member pointers
    // and plain pointers to the overloads above. A getter is therefore a function object such as a
    // lambda, and its result becomes the printed text without a codec.
    template <class F>
        requires std::invocable<const F&, const C&> && (!std::is_member_pointer_v<F>) && (!std::is_pointer_v<F>)
    TypeBuilder& readonly(std::string name, F getter) {
        return add_readonly(std::move(name), false,
                            [getter](const Component& c) { return std::string(getter(static_cast<const C&>(c))); });
    }

    // The handler's parameter type picks the overload and with it the ArgKind. Handlers are
    // non-const and return void.
    template <class Owner> TypeBuilder& op(std::string name, void (Owner::*fn)()) {
        t_.ops.push_back({std::move(name), ArgKind::None, [fn](Component& c, const OpArg&) { (static_cast<C&>(c).*fn)(); }});
        return *this;
    }
    template <class Owner> TypeBuilder& op(std::string name, void (Owner::*fn)(int32_t)) {
        // An argument of another type is not converted: a float 2.5 reaches the handler as 0.
        t_.ops.push_back({std::move(name), ArgKind::Int, [fn](Component& c, const OpArg& a) {
                              (static_cast<C&>(c).*fn)(std::holds_alternative<int32_t>(a) ? std::get<int32_t>(a) : 0);
                          }});
        return *this;
    }
    template <class Owner> TypeBuilder& op(std::string name, void (Owner::*fn)(float)) {
        t_.ops.push_back({std::move(name), ArgKind::Float, [fn](Component& c, const OpArg& a) {
                              // An integer argument is widened, so 3 arrives as 3.0f; anything
                              // else but a float gives 0.
                              float v = std::holds_alternative<float>(a) ? std::get<float>(a)
                                        : std::holds_alternative<int32_t>(a) ? float(std::get<int32_t>(a)) : 0.0f;
                              (static_cast<C&>(c).*fn)(v);
                          }});
        return *this;
    }
    template <class Owner> TypeBuilder& op(std::string name, void (Owner::*fn)(const std::string&)) {
        t_.ops.push_back({std::move(name), ArgKind::Text, [fn](Component& c, const OpArg& a) {
                              // A const lvalue, like the std::get result, so the conditional
                              // yields a reference and the text is not copied.
                              static const std::string empty;
                              (static_cast<C&>(c).*fn)(std::holds_alternative<std::string>(a) ? std::get<std::string>(a) : empty);
                          }});
        return *this;
    }
    template <class Owner> TypeBuilder& op(std::string name, void (Owner::*fn)(GameObject*)) {
        // An argument that holds no object arrives as null, so handlers must accept null.
        t_.ops.push_back({std::move(name), ArgKind::Object, [fn](Component& c, const OpArg& a) {
                              (static_cast<C&>(c).*fn)(std::holds_alternative<GameObject*>(a) ? std::get<GameObject*>(a) : nullptr);
                          }});
        return *this;
    }
    // A check of what an operation's argument names (see OpDesc::check); after its op().
    TypeBuilder& check_arg(const std::string& op_name, std::function<std::string(const GameObject&, const OpArg&)> f) {
        // Copied rather than moved, because every operation with this name receives it.
        for (auto& o : t_.ops)
            if (o.name == op_name) o.check = f;
        return *this;
    }
    // A check of the loaded fields (see ComponentType::validate).
    TypeBuilder& validate(std::function<std::string(const C&)> f) {
        // The wrapper is never empty itself, so an empty f would throw std::bad_function_call when
        // the check runs instead of counting as no check.
        t_.validate = [f = std::move(f)](const Component& c) { return f(static_cast<const C&>(c)); };
        return *this;
    }
    TypeBuilder& reset(std::function<void()> f) {
        t_.reset_class_wide = std::move(f);
        return *this;
    }
    // What a new scene puts back, where that is less than the whole reset (see ComponentType).
    TypeBuilder& reset_for_scene(std::function<void()> f) {
        // Holds one function, as validate and reset do: a second call replaces the first, while
        // fields and operations accumulate.
        t_.reset_for_scene = std::move(f);
        return *this;
    }
    // Moves the table out, so the builder must not be used for a second one.
    ComponentType build() { return std::move(t_); }

private:
    TypeBuilder& add_readonly(std::string name, bool class_wide, std::function<std::string(const Component&)> get) {
        // The reader ignores its input and always returns an error, so content that names such a
        // field gets a message instead of being silently skipped.
        t_.fields.push_back(FieldDesc{
            std::move(name), FieldKind::ReadOnly, class_wide,
            [](Component&, const nlohmann::json&, FieldContext&) -> std::string { return "this field is not set by content"; },
            std::move(get)});
        return *this;
    }

    ComponentType t_;
};

}  // namespace tapland
