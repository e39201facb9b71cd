/*
 * Writes an object tree out as one flat JSON array, with an entry per object giving its path,
 * local transform and components. The recursion adds a parent before its children, so the array is
 * in depth-first order and only the paths show the nesting. Component fields appear as the texts
 * their get functions return, while transforms stay numbers.
 */
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/component_table.hpp"
#include "platform/core/content/loader.hpp"
#include "platform/core/scene.hpp"

namespace tapland {
namespace {

using json = nlohmann::json;

// Numbers as the driver prints them (4 decimals at most), kept as JSON numbers.
json number(float v) { return json(std::stod(format_number(v))); }
json triple(const Vec3& v) { return json::array({number(v.x), number(v.y), number(v.z)}); }

json component_entry(const Component& c) {
    json entry;
    const ComponentType* type = c.type();
    // A component without a type table still gets an entry, with an empty fields record.
    entry["type"] = type ? type->name : "(unregistered)";
    json fields = json::object();
    if (type)
        for (const auto& f : type->fields)
            if (f.get) fields[f.name] = f.get(c);
    entry["fields"] = std::move(fields);
    return entry;
}

void dump_into(const GameObject& o, json& out) {
    json entry;
    entry["path"] = o.path();
    entry["name"] = o.name();
    entry["active"] = o.active_self();
    entry["position"] = triple(o.local_position());
    entry["scale"] = triple(o.local_scale());
    entry["rotation"] = triple(o.local_euler());
    json components = json::array();
    for (const auto& c : o.components()) components.push_back(component_entry(*c));
    entry["components"] = std::move(components);
    out.push_back(std::move(entry));
    for (const auto& child : o.children()) dump_into(*child, out);
}

}  // namespace

json ContentLoader::dump(const GameObject& root) {
    json out = json::array();
    dump_into(root, out);
    return out;
}

}  // namespace tapland
