#pragma once
// The seven tap boards, one class each as the content names them, all made from one template
// over TapBoard: a member is its row of the traits table (tap_traits.cpp), nothing else.
//
//   NumberPicturesBoard    "number": numbers 1 to 10 with pictures of that many things; each item
//                          names its own sound
//   CountingPicturesBoard  "number1": ten animated counting pictures; a tap plays the item's
//                          animation and says its word
//   CountingTilesBoard     "RaimsAlpha": counting tiles 1 to 26 that carry their own colliders and
//                          descriptors; never locked
//   LetterSoundsBoard      "Sound_level": ten letter-sound pictures a to j; the pulse swings
//                          between 115 % and 1
//   CapitalLettersBoard    "upperCase": the letters A to Z as tiles; the pulse swings between
//                          115 % and the tiles' rest size
//   FindTheLetterBoard     "touch": find the "a": the right item says "a", a wrong one says "no"
//                          and shakes the board
//   WordPicturesBoard      "traceObj": apple, bat and ball, dog, elephant; a tap shows the item's
//                          word in the label

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "boards/learn/tap_board.hpp"

namespace tapland {

// A type name as a template argument ("touch").
template <size_t N>
struct TapMemberName {
    char text[N]{};
    constexpr TapMemberName(const char (&name)[N]) { std::copy_n(name, N, text); }
    constexpr std::string_view view() const { return {text, N - 1}; }
};

template <TapMemberName Name>
class TapMember final : public TapBoard {
public:
    static const TapTraits& member_traits() { return tap_traits(Name.view()); }
    TapMember() : TapBoard(member_traits()) {}
    static const ComponentType& describe();  // instantiated for the seven below only
};

using NumberPicturesBoard = TapMember<"number">;
using CountingPicturesBoard = TapMember<"number1">;
using CountingTilesBoard = TapMember<"RaimsAlpha">;
using LetterSoundsBoard = TapMember<"Sound_level">;
using CapitalLettersBoard = TapMember<"upperCase">;
using FindTheLetterBoard = TapMember<"touch">;
using WordPicturesBoard = TapMember<"traceObj">;

}  // namespace tapland
