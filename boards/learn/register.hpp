#pragma once
// The component types of the tap-to-learn boards, for the registry.

#include "platform/core/component_table.hpp"

namespace tapland {

// Adds the seven tap boards, the typing board, the picture book and the tap reactions board.
void register_learn_types(ComponentRegistry& registry);

}  // namespace tapland
