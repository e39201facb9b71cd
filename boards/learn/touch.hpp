#pragma once
// Tap board "touch": Find the "a": the right item says "a", a wrong one says "no" and shakes the board.
// Everything but its class-wide fields and its row of the traits table is TapBoard's.

#include "boards/learn/tap_board.hpp"

namespace tapland {

class touch final : public TapBoard {
public:
    static ClassWide shared;  // Global, mclip, mclip1 of this class
    static const TapTraits& member_traits() { return tap_traits("touch"); }
    touch() : TapBoard(member_traits(), shared) {}
    static const ComponentType& describe();
};

}  // namespace tapland
