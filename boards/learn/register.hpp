#pragma once
// The component types of the tap-to-learn boards, for the registry.

#include "platform/core/component_table.hpp"

namespace tapland {

// Adds the seven tap boards, type, LevelChange and click_object.
void register_learn_types(ComponentRegistry& registry);

}  // namespace tapland
