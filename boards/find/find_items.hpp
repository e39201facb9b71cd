#pragma once
// What the two finding boards share: item numbers read from names, the tapped object, pictures
// set on items by path, and the shuffle both boards deal with (names built with a number and the
// controller lookup come from shell/effects).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/assets.hpp"
#include "platform/core/random.hpp"
#include "platform/core/scene.hpp"

namespace tapland {

class Global;

// Kept in its own namespace: other layers have helpers of the same names.
namespace find {

// An item's number: its name without the first character, read as a decimal integer ("b5" is 5).
// Empty when the rest is not plain digits or does not fit an int.
std::optional<int32_t> item_number(std::string_view name);

// The object whose collider lies under a press that went down this frame while the input lock is
// open; null when there was no such press or nothing is under it.
GameObject* tapped_object(const Component& board);

// Sets the sprite of the SpriteRenderer at `path` below the board; a missing object or renderer
// is reported and skipped.
void set_sprite_at(const Component& board, std::string_view path, const Picture& picture);

// The picture at `index` of a board's list, or an empty picture after one error line: the
// content check at load keeps the lists long enough, this keeps a short one from being read past.
Picture picture_at(const Component& board, const std::vector<Picture>& list, std::string_view field, int32_t index);

// Shuffles `list` in place as both boards deal: for i from the last index down to 1, swap entry i
// with entry j drawn from 1 to i - 1 (1 when i is 1). Entry 0 never moves, and the entries on
// positions 1 onwards form a single cycle, so none of them stays where it was.
template <class T>
void shuffle_from_one(std::vector<T>& list, Random& random) {
    for (int i = int(list.size()) - 1; i >= 1; --i) {
        const int j = random.range(1, i);
        std::swap(list[size_t(j)], list[size_t(i)]);
    }
}

}  // namespace find
}  // namespace tapland
