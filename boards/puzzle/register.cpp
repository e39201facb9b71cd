#include "boards/puzzle/register.hpp"

#include "boards/puzzle/swap_puzz.hpp"

namespace tapland {

void register_puzzle_types(ComponentRegistry& registry) {
    registry.add(swap_puzz::describe());
}

}  // namespace tapland
