#pragma once
// Tap board "upperCase": The letters A to Z as tiles; the pulse swings between 115 % and the tiles' rest size.
// Everything but its class-wide fields and its row of the traits table is TapBoard's.

#include "boards/learn/tap_board.hpp"

namespace tapland {

class upperCase final : public TapBoard {
public:
    static ClassWide shared;  // Global, mclip, mclip1 of this class
    static const TapTraits& member_traits() { return tap_traits("upperCase"); }
    upperCase() : TapBoard(member_traits(), shared) {}
    static const ComponentType& describe();
};

}  // namespace tapland
