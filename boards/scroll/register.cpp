/*
 * Hands the type descriptions of both scrolling boards to the caller's registry, the alphabet's
 * first.
 */
#include "boards/scroll/register.hpp"

#include "boards/scroll/scrolling_alphabet.hpp"
#include "boards/scroll/scrolling_numbers.hpp"

namespace tapland {

void register_scroll_types(ComponentRegistry& registry) {
    registry.add(ScrollingAlphabet::describe());
    registry.add(ScrollingNumbers::describe());
}

}  // namespace tapland
