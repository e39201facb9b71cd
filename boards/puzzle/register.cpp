/*
 * Passes the describe() result of each puzzle component to the registry; the one of swap_puzz is a
 * function-local static, built on the first call and shared by later calls.
 */
#include "boards/puzzle/register.hpp"

#include "boards/puzzle/Drag_and_hit.hpp"
#include "boards/puzzle/drag_obj.hpp"
#include "boards/puzzle/drag_piece.hpp"
#include "boards/puzzle/match_board.hpp"
#include "boards/puzzle/swap_puzz.hpp"

namespace tapland {

void register_puzzle_types(ComponentRegistry& registry) {
    registry.add(swap_puzz::describe());
    registry.add(match_puz::describe());
    registry.add(match_puz1::describe());
    registry.add(Drag_puzzle::describe());
    registry.add(Drag_puzzle1::describe());
    registry.add(Drag_and_hit::describe());
    registry.add(drag_obj::describe());
}

}  // namespace tapland
