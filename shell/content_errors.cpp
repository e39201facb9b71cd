/*
 * Turns lookups and references that miss into error lines, so that callers can set an active flag
 * without a null check of their own. The lookup and both setters report through the same function,
 * which keeps the lines in one form.
 */
#include "shell/content_errors.hpp"

#include <string>

#include "platform/core/runtime.hpp"

namespace tapland {

void report_content_error(const Component& owner, std::string_view message) {
    // A component's type can be null; a plain word then stands in for the name, so the line is
    // still written.
    const std::string type = owner.type() ? owner.type()->name : std::string("component");
    owner.runtime().log().error(type + " on \"" + owner.object().path() + "\": " + std::string(message));
}

GameObject* find_or_report(const Component& owner, const GameObject& from, std::string_view path) {
    GameObject* o = from.find(path);
    if (!o) report_content_error(owner, "no object at path \"" + std::string(path) + "\"");
    return o;
}

void set_active_at(const Component& owner, const GameObject& from, std::string_view path, bool active) {
    if (GameObject* o = find_or_report(owner, from, path)) o->set_active(active);
}

void set_active_ref(const Component& owner, GameObject* target, std::string_view field, bool active) {
    if (!target) {
        report_content_error(owner, "the field " + std::string(field) + " is not set");
        return;
    }
    target->set_active(active);
}

}  // namespace tapland
