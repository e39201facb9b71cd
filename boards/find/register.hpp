#pragma once
// The component types of the finding games, for the registry.

#include "platform/core/component_table.hpp"

namespace tapland {

// Adds the memory cards and find-the-object.
void register_find_types(ComponentRegistry& registry);

}  // namespace tapland
