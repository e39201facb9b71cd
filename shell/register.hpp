#pragma once
// The component types of the game shell, for the registry.

#include "platform/core/component_table.hpp"

namespace tapland {

// Adds GameController, SoundRegistry, ItemProperty and the small widgets.
void register_shell_types(ComponentRegistry& registry);

}  // namespace tapland
