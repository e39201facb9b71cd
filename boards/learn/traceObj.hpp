#pragma once
// Tap board "traceObj": Apple, bat and ball, dog, elephant: a tap shows the item's word in the label.
// Everything but its class-wide fields and its row of the traits table is TapBoard's.

#include "boards/learn/tap_board.hpp"

namespace tapland {

class traceObj final : public TapBoard {
public:
    static ClassWide shared;  // Global, mclip, mclip1 of this class
    static const TapTraits& member_traits() { return tap_traits("traceObj"); }
    traceObj() : TapBoard(member_traits(), shared) {}
    static const ComponentType& describe();
};

}  // namespace tapland
