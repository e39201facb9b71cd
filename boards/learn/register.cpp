/*
 * Hands the registry the type table of each of the ten learn boards, as returned by its
 * describe(). A new board type needs its own add line here, because this function lists the types
 * by hand.
 */
#include "boards/learn/register.hpp"

#include "boards/learn/picture_book.hpp"
#include "boards/learn/tap_members.hpp"
#include "boards/learn/tap_reactions.hpp"
#include "boards/learn/typing_board.hpp"

namespace tapland {

void register_learn_types(ComponentRegistry& registry) {
    registry.add(NumberPicturesBoard::describe());
    registry.add(CountingPicturesBoard::describe());
    registry.add(CountingTilesBoard::describe());
    registry.add(LetterSoundsBoard::describe());
    registry.add(CapitalLettersBoard::describe());
    registry.add(FindTheLetterBoard::describe());
    registry.add(WordPicturesBoard::describe());
    registry.add(TypingBoard::describe());
    registry.add(PictureBook::describe());
    registry.add(TapReactionsBoard::describe());
}

}  // namespace tapland
