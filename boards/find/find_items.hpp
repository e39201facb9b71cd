#pragma once
// What the two finding boards share: a picture read from a board's list, and the shuffle both
// boards deal with (item numbers, the tapped object, pictures set by path, names built with a
// number and the controller lookup come from shell/effects).

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/assets.hpp"
#include "platform/core/random.hpp"
#include "platform/core/scene.hpp"

namespace tapland {

// Kept in its own namespace: other layers have helpers of the same names.
namespace find {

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
