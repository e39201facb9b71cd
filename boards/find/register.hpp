#pragma once
// The component types of the finding games, for the registry.

#include "platform/core/component_table.hpp"

namespace tapland {

// Adds the memory cards (find_same_obj) and find-the-object (Find_correct_obj).
void register_find_types(ComponentRegistry& registry);

}  // namespace tapland
