#include "boards/find/find_items.hpp"

#include <charconv>

#include "platform/core/physics.hpp"
#include "platform/core/runtime.hpp"
#include "platform/core/ui.hpp"
#include "shell/Global.hpp"
#include "shell/content_errors.hpp"

namespace tapland::find {

std::optional<int32_t> item_number(std::string_view name) {
    if (name.size() < 2) return std::nullopt;
    const std::string_view digits = name.substr(1);
    int32_t n = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (ec != std::errc{} || end != digits.data() + digits.size() || digits.front() == '-' || digits.front() == '+')
        return std::nullopt;
    return n;
}

GameObject* tapped_object(const Component& board) {
    Runtime& rt = board.runtime();
    if (!rt.input().went_down() || !Global::mouse_enabled) return nullptr;
    const Vec3 world = rt.camera().screen_to_world(rt.input().screen_position());
    Collider* hit = rt.physics().pick({world.x, world.y});
    return hit ? &hit->object() : nullptr;
}

void set_sprite_at(const Component& board, std::string_view path, const Picture& picture) {
    GameObject* o = find_or_report(board, board.object(), path);
    if (!o) return;
    if (auto* sprite = o->get<SpriteRenderer>()) sprite->sprite = picture;
    else report_content_error(board, "\"" + o->path() + "\" has no SpriteRenderer");
}

Picture picture_at(const Component& board, const std::vector<Picture>& list, std::string_view field, int32_t index) {
    if (index >= 0 && size_t(index) < list.size()) return list[size_t(index)];
    report_content_error(board, std::string(field) + " has no entry " + std::to_string(index) + " (it has " +
                                    std::to_string(list.size()) + ")");
    return {};
}

}  // namespace tapland::find
