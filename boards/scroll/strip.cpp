/*
 * Finds strip buttons by number and tweens their scale, with one stored handle per button.
 */
#include "boards/scroll/strip.hpp"

#include "platform/core/runtime_services.hpp"
#include "shell/effects.hpp"

namespace tapland::scroll {

GameObject* strip_button(const Component& board, int32_t n) {
    return numbered_child(board, std::string(kStripContent) + "/a", n);
}

void StripScales::scale(const Component& board, int32_t n, const Vec3& scale, float duration_s) {
    GameObject* b = strip_button(board, n);
    if (!b || n < 0) return;
    // Indexed by the button number itself: scaling button 7 first makes room for 8 entries.
    if (size_t(n) >= running_.size()) running_.resize(size_t(n) + 1);
    TweenHandle& running = running_[size_t(n)];
    running.kill();
    running = board.runtime().tweens().play(scale_to(*b, scale, duration_s));
}

}  // namespace tapland::scroll
