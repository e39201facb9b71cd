#pragma once
// The component types of the puzzle boards, for the registry.

#include "platform/core/component_table.hpp"

namespace tapland {

// Adds the swap puzzle, the two jigsaws with their pieces, and drag-and-hit with its pictures.
void register_puzzle_types(ComponentRegistry& registry);

}  // namespace tapland
