/*
 * Looks up a picture by index with both bounds checked; the error names the list, the index and
 * the list's size, and the caller carries on.
 */
#include "boards/find/find_items.hpp"

#include "shell/content_errors.hpp"

namespace tapland::find {

Picture picture_at(const Component& board, const std::vector<Picture>& list, std::string_view field, int32_t index) {
    if (index >= 0 && size_t(index) < list.size()) return list[size_t(index)];
    report_content_error(board, std::string(field) + " has no entry " + std::to_string(index) + " (it has " +
                                    std::to_string(list.size()) + ")");
    return {};
}

}  // namespace tapland::find
