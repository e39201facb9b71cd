#pragma once
// How the shell's components report content that lacks an object they address: one error line
// naming the component, its object and what is missing, and the caller carries on without it.

#include <string_view>

#include "platform/core/scene.hpp"

namespace tapland {

// Writes one error line "TYPE on PATH: message" for `owner`.
void report_content_error(const Component& owner, std::string_view message);

// The object at `path` below `from`, or null after one error line naming the path.
GameObject* find_or_report(const Component& owner, const GameObject& from, std::string_view path);

// Sets the active flag of the object at `path` below `from`; a missing path is reported.
void set_active_at(const Component& owner, const GameObject& from, std::string_view path, bool active);

// Sets the active flag of a referenced object; an unset reference is reported by field name.
void set_active_ref(const Component& owner, GameObject* target, std::string_view field, bool active);

}  // namespace tapland
