#pragma once
// The seven tap boards, one class each as content and delayed calls name them, all made from one
// template over TapBoard: a member is its row of the traits table (tap_traits.cpp) and its own
// class-wide fields, nothing else.
//
//   number       numbers 1 to 10 with pictures of that many things; each item names its own sound
//   number1      ten animated counting pictures: a tap plays the item's animation and says its word
//   RaimsAlpha   counting tiles 1 to 26 that carry their own colliders and descriptors; never locked
//   Sound_level  ten letter-sound pictures a to j; the pulse swings between 115 % and 1
//   upperCase    the letters A to Z as tiles; the pulse swings between 115 % and the tiles' rest size
//   touch        find the "a": the right item says "a", a wrong one says "no" and shakes the board
//   traceObj     apple, bat and ball, dog, elephant: a tap shows the item's word in the label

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
    static inline ClassWide shared;  // GameController, mclip, mclip1 of this class, shared by its instances
    static const TapTraits& member_traits() { return tap_traits(Name.view()); }
    TapMember() : TapBoard(member_traits(), shared) {}
    static const ComponentType& describe();  // instantiated for the seven below only
};

using number = TapMember<"number">;
using number1 = TapMember<"number1">;
using RaimsAlpha = TapMember<"RaimsAlpha">;
using Sound_level = TapMember<"Sound_level">;
using upperCase = TapMember<"upperCase">;
using touch = TapMember<"touch">;
using traceObj = TapMember<"traceObj">;

}  // namespace tapland
