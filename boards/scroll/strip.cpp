#include "boards/scroll/strip.hpp"

#include "platform/core/runtime.hpp"
#include "shell/effects.hpp"

namespace tapland::scroll {

GameObject* strip_button(const Component& board, int32_t n) {
    return numbered_child(board, std::string(kStripContent) + "/a", n);
}

void scale_strip_button(const Component& board, int32_t n, const Vec3& scale, float duration_s) {
    if (GameObject* b = strip_button(board, n)) board.runtime().tweens().play(scale_to(*b, scale, duration_s));
}

}  // namespace tapland::scroll
