#pragma once
// The component types of the puzzle boards, for the registry.

#include "platform/core/component_table.hpp"

namespace tapland {

// Adds the swap puzzle, the two match boards with their drag pieces, and drag-and-hit.
void register_puzzle_types(ComponentRegistry& registry);

}  // namespace tapland
