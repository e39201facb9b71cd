#pragma once
// What the two scrolling boards share: the strip of numbered buttons inside their scroll view.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/tween.hpp"

namespace tapland {

// Kept in its own namespace: only the scrolling boards have a strip.
namespace scroll {

// The scrolling content of a board's strip, below the board's own object.
inline constexpr std::string_view kStripContent = "Scroll View2/Viewport/Content";

// Tween time of a strip button that grows when chosen or shrinks when left, in seconds.
inline constexpr float kButtonScale_s = 0.2f;

// The button "a<n>" of the strip below `board`'s object, or null after one error line.
GameObject* strip_button(const Component& board, int32_t n);

// The scale tweens of a board's strip buttons, at most one running per button: a new scale for a
// button stops the tween still running on it. A grow started just before the board is left then
// cannot finish after the leave has set every button to normal, and leave two buttons enlarged
// on the next visit.
class StripScales {
public:
    // Scales the strip button n to `scale` over `duration_s` (0: at once); a missing button is
    // reported and skipped.
    void scale(const Component& board, int32_t n, const Vec3& scale, float duration_s);

private:
    std::vector<TweenHandle> running_;  // by button number
};

}  // namespace scroll
}  // namespace tapland
