#pragma once
// Tap board "number1": Ten animated counting pictures: a tap plays the item's animation and says its word.
// Everything but its class-wide fields and its row of the traits table is TapBoard's.

#include "boards/learn/tap_board.hpp"

namespace tapland {

class number1 final : public TapBoard {
public:
    static ClassWide shared;  // Global, mclip, mclip1 of this class
    static const TapTraits& member_traits() { return tap_traits("number1"); }
    number1() : TapBoard(member_traits(), shared) {}
    static const ComponentType& describe();
};

}  // namespace tapland
