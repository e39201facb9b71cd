/*
 * Gives a board's numbered children a fitted collider and a descriptor, returns them to their
 * recorded placement, and maps an object back to its item number. restore_items and board_item act
 * only on children that carry a descriptor, such as the one attach_item_parts adds.
 */
#include "boards/learn/board_items.hpp"

#include "platform/core/physics.hpp"
#include "platform/core/ui.hpp"
#include "shell/item_property.hpp"
#include "shell/content_errors.hpp"
#include "shell/effects.hpp"

namespace tapland {

std::string item_name(int k) { return numbered(kItemPrefix, k); }

Vec2 picture_box(const GameObject& o) {
    Vec2 size{0, 0};
    if (const auto* sprite = o.get<SpriteRenderer>()) size = sprite->drawn_size();
    // One side of zero is enough to reject the sprite's size: 0 x 5 falls through to the UI
    // element.
    if (size.x <= 0 || size.y <= 0) {
        if (const auto* ui = o.get<UiElement>()) size = ui->size;
    }
    if (size.x > 0 && size.y > 0) return size;
    return {1, 1};
}

void attach_item_parts(Component& board, int count) {
    for (int k = 1; k <= count; ++k) {
        GameObject* item = numbered_child(board, kItemPrefix, k);
        if (!item) continue;
        // Sized before it is attached, so the body enters the world with its real box.
        auto collider = std::make_unique<Collider>();
        collider->size = picture_box(*item);
        item->attach(std::move(collider));
        item->add<ItemProperty>();
    }
}

void restore_items(Component& board, int count) {
    for (int k = 1; k <= count; ++k) {
        GameObject* item = board.object().child(item_name(k));
        if (!item) continue;
        if (const ItemProperty* p = first_property(*item)) p->restore();
    }
}

std::optional<int> board_item(const Component& board, GameObject& o, int count) {
    if (o.parent() != &board.object() || !first_property(o)) return std::nullopt;
    const std::optional<int> k = item_number(o.name());
    // Comparing with the rebuilt name refuses other spellings of a number: "b07" is not item 7,
    // whose name is "b7".
    if (!k || *k < 1 || *k > count || o.name() != item_name(*k)) return std::nullopt;
    return k;
}

}  // namespace tapland
