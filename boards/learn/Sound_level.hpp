#pragma once
// Tap board "Sound_level": Ten letter-sound pictures a to j; the pulse swings between 115 % and 1.
// Everything but its class-wide fields and its row of the traits table is TapBoard's.

#include "boards/learn/tap_board.hpp"

namespace tapland {

class Sound_level final : public TapBoard {
public:
    static ClassWide shared;  // Global, mclip, mclip1 of this class
    static const TapTraits& member_traits() { return tap_traits("Sound_level"); }
    Sound_level() : TapBoard(member_traits(), shared) {}
    static const ComponentType& describe();
};

}  // namespace tapland
