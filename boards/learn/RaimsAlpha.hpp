#pragma once
// Tap board "RaimsAlpha": Counting tiles 1 to 26 that carry their own colliders and descriptors; taps are never locked.
// Everything but its class-wide fields and its row of the traits table is TapBoard's.

#include "boards/learn/tap_board.hpp"

namespace tapland {

class RaimsAlpha final : public TapBoard {
public:
    static ClassWide shared;  // Global, mclip, mclip1 of this class
    static const TapTraits& member_traits() { return tap_traits("RaimsAlpha"); }
    RaimsAlpha() : TapBoard(member_traits(), shared) {}
    static const ComponentType& describe();
};

}  // namespace tapland
