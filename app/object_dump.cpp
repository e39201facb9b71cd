/*
 * Turns a scene object into one line of text by reading its transform and components, changing
 * nothing. dump_object builds the line field by field in a fixed order and leaves out the fields
 * of components the object lacks. list_children and list_components walk one level only, in stored
 * order.
 */
#include "app/object_dump.hpp"

#include "platform/core/component_table.hpp"
#include "platform/core/physics.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/ui.hpp"

namespace tapland {

namespace {

std::string triple(const Vec3& v) {
    return format_number(v.x) + "," + format_number(v.y) + "," + format_number(v.z);
}

// Angles print in [0, 360): an angle a hair under 360 would otherwise print as "360".
std::string angles(const Vec3& v) {
    auto one = [](float a) {
        // The test is on the text because the rounding up to 360 happens in format_number, after
        // the wrap.
        std::string s = format_number(wrap_degrees(a));
        return s == "360" ? std::string("0") : s;
    };
    return one(v.x) + "," + one(v.y) + "," + one(v.z);
}

std::string bool_text(bool b) { return b ? "true" : "false"; }

}  // namespace

std::string dump_object(const GameObject& o) {
    // An object that is on under a parent that is off prints "active=true/false".
    std::string s = "active=" + bool_text(o.active_self()) + "/" + bool_text(o.active_in_hierarchy());
    s += " pos=" + triple(o.world_position());
    s += " lpos=" + triple(o.local_position());
    s += " scale=" + triple(o.local_scale());
    s += " rot=" + angles(o.world_euler());
    const auto* sprite = o.get<SpriteRenderer>();
    const auto* image = o.get<Image>();
    const auto* text = o.get<Text>();
    const auto* collider = o.get<Collider>();
    if (sprite) s += " sort=" + std::to_string(sprite->sorting_order);
    // At most one sprite field is printed. A SpriteRenderer has precedence and prints "none" when
    // it holds no sprite; an Image counts only without a SpriteRenderer, and only when it has a
    // picture.
    if (sprite) s += " sprite=" + (sprite->sprite ? sprite->sprite.name() : std::string("none"));
    else if (image && image->picture) s += " sprite=" + image->picture.name();
    if (text) s += " text=\"" + text->text + "\"";
    if (image) s += " fill=" + format_number(image->fill_amount);
    if (collider) s += " collider=" + format_number(collider->size.x) + "," + format_number(collider->size.y);
    return s;
}

std::string list_children(const GameObject& o) {
    std::string s = "[";
    // The separator goes before every name but the first, so an object without children gives
    // "[]".
    for (size_t i = 0; i < o.children().size(); ++i) s += (i ? ", " : "") + o.children()[i]->name();
    return s + "]";
}

std::string list_components(const GameObject& o) {
    std::string s = "[";
    for (size_t i = 0; i < o.components().size(); ++i) {
        const ComponentType* t = o.components()[i]->type();
        s += (i ? ", " : "") + (t ? t->name : std::string("?"));
    }
    return s + "]";
}

}  // namespace tapland
