#include "boards/scroll/strip.hpp"

#include "platform/core/runtime.hpp"
#include "shell/Global.hpp"
#include "shell/content_errors.hpp"

namespace tapland::scroll {

std::string numbered(std::string_view prefix, int32_t n) { return std::string(prefix) + std::to_string(n); }

GameObject* strip_button(const Component& board, int32_t n) {
    return find_or_report(board, board.object(), numbered(std::string(kStripContent) + "/a", n));
}

void scale_strip_button(const Component& board, int32_t n, const Vec3& scale, float duration_s) {
    if (GameObject* b = strip_button(board, n)) board.runtime().tweens().play(scale_to(*b, scale, duration_s));
}

Global* find_global(const Component& board) {
    Global* g = board.object().root().get<Global>();
    if (!g) report_content_error(board, "no Global on the root object");
    return g;
}

}  // namespace tapland::scroll
