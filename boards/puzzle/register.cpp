/*
 * Hands the registry one type description per puzzle component, boards and pieces alike.
 */
#include "boards/puzzle/register.hpp"

#include "boards/puzzle/drag_and_hit_board.hpp"
#include "boards/puzzle/drag_and_hit_picture.hpp"
#include "boards/puzzle/jigsaw_board.hpp"
#include "boards/puzzle/jigsaw_piece.hpp"
#include "boards/puzzle/swap_puzzle_board.hpp"

namespace tapland {

void register_puzzle_types(ComponentRegistry& registry) {
    // This description carries the name "swap_puzz", set as a string in describe(), so renaming
    // the class does not change it.
    registry.add(SwapPuzzleBoard::describe());
    registry.add(FourPieceJigsaw::describe());
    registry.add(NinePieceJigsaw::describe());
    registry.add(PieceOfFour::describe());
    registry.add(PieceOfNine::describe());
    registry.add(DragAndHitBoard::describe());
    registry.add(DragAndHitPicture::describe());
}

}  // namespace tapland
