#pragma once
// What every tap-to-learn board does with its items: naming them ("b" followed by k), fitting
// colliders over their pictures, and putting them back as their descriptors recorded them (an
// item's number read from its name comes from shell/effects).

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/scene.hpp"

namespace tapland {

// Item k of a board is the child named kItemPrefix followed by k ("b7").
inline constexpr std::string_view kItemPrefix = "b";

// "b" followed by k in plain decimal digits: item k of a board.
std::string item_name(int k);

// The box that covers an object's picture, in its local units: the sprite's drawn size, else a
// UI element's rectangle; 1 x 1 when the object shows neither (or a picture of no size).
Vec2 picture_box(const GameObject& o);

// Attaches a collider fitted to the picture and a ItemProperty to the children "b1" to "b"+count.
// A missing child is reported once and skipped.
void attach_item_parts(Component& board, int count);

// Puts "b1" to "b"+count back at their first descriptor's recorded position and scale, z = 0.
// Items without a child or a descriptor are skipped (the start already reported them).
void restore_items(Component& board, int count);

// Item k of the board if `o` is exactly that child ("b"+k, 1 <= k <= count) and carries a
// ItemProperty; otherwise empty. A collider that is not one of the board's items is never indexed.
std::optional<int> board_item(const Component& board, GameObject& o, int count);

}  // namespace tapland
