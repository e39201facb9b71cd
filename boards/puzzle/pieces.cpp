/*
 * Finds a component on a puzzle item and uses it, or reports its absence with the object's path,
 * plus an instant rescale.
 */
#include "boards/puzzle/pieces.hpp"

#include "platform/core/input.hpp"
#include "platform/core/physics.hpp"
#include "platform/core/runtime_services.hpp"
#include "platform/core/ui.hpp"
#include "shell/item_property.hpp"
#include "shell/content_errors.hpp"

namespace tapland::puzzle {

ItemProperty* property_or_report(const Component& owner, GameObject& o) {
    ItemProperty* p = first_property(o);
    if (!p) report_content_error(owner, "\"" + o.path() + "\" has no Property");
    return p;
}

void set_sorting_order(const Component& owner, GameObject& o, int32_t order) {
    if (auto* sprite = o.get<SpriteRenderer>()) sprite->sorting_order = order;
    else report_content_error(owner, "\"" + o.path() + "\" has no SpriteRenderer");
}

// z takes s as well: 0.5 gives 0.5 on all three axes, and a separate z scale is lost.
void scale_now(GameObject& o, float s) { o.runtime().tweens().play(scale_to(o, {s, s, s}, 0)); }

void set_collider_size(const Component& owner, GameObject& o, Vec2 size) {
    // The lookup is for Collider; BoxCollider2D is only the name the message uses.
    if (auto* c = o.get<Collider>()) c->size = size;
    else report_content_error(owner, "\"" + o.path() + "\" has no BoxCollider2D");
}

}  // namespace tapland::puzzle
