#pragma once
// What the two scrolling boards share: the strip of numbered buttons inside their scroll view.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/math.hpp"
#include "platform/core/scene.hpp"

namespace tapland {

// Kept in its own namespace: only the scrolling boards have a strip.
namespace scroll {

// The scrolling content of a board's strip, below the board's own object.
inline constexpr std::string_view kStripContent = "Scroll View2/Viewport/Content";

// Tween time of a strip button that grows when chosen or shrinks when left, in seconds.
inline constexpr float kButtonScale_s = 0.2f;

// The button "a<n>" of the strip below `board`'s object, or null after one error line.
GameObject* strip_button(const Component& board, int32_t n);

// Scales the strip button n to `scale` over `duration_s` (0: at once); a missing button is
// reported and skipped.
void scale_strip_button(const Component& board, int32_t n, const Vec3& scale, float duration_s);

}  // namespace scroll
}  // namespace tapland
