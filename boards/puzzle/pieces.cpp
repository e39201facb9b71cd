#include "boards/puzzle/pieces.hpp"

#include "platform/core/input.hpp"
#include "platform/core/physics.hpp"
#include "platform/core/runtime_services.hpp"
#include "platform/core/ui.hpp"
#include "shell/game_controller.hpp"
#include "shell/Property.hpp"
#include "shell/content_errors.hpp"

namespace tapland::puzzle {

Property* property_or_report(const Component& owner, GameObject& o) {
    Property* p = first_property(o);
    if (!p) report_content_error(owner, "\"" + o.path() + "\" has no Property");
    return p;
}

void set_sorting_order(const Component& owner, GameObject& o, int32_t order) {
    if (auto* sprite = o.get<SpriteRenderer>()) sprite->sorting_order = order;
    else report_content_error(owner, "\"" + o.path() + "\" has no SpriteRenderer");
}

void scale_now(GameObject& o, float s) { o.runtime().tweens().play(scale_to(o, {s, s, s}, 0)); }

void set_collider_size(const Component& owner, GameObject& o, Vec2 size) {
    if (auto* c = o.get<Collider>()) c->size = size;
    else report_content_error(owner, "\"" + o.path() + "\" has no BoxCollider2D");
}

Vec3 pointer_world(const Component& dragged, const Vec3& depth_point) {
    Vec3 w = dragged.runtime().camera().screen_to_world(dragged.runtime().input().screen_position());
    w.z = depth_point.z;
    return w;
}

Vec3 follow_pointer(Component& dragged, const Vec3& offset, const Vec3& depth_point, Vec3& screen_point, GameController* global) {
    const Vec2 screen = dragged.runtime().input().screen_position();
    screen_point = {screen.x, screen.y, depth_point.z};
    const Vec3 at = pointer_world(dragged, depth_point) + offset;
    dragged.object().set_world_position(at);
    if (global) {
        global->show_go_arrow();
        if (global->go_arrow) global->go_arrow->set_world_position(at);
    }
    return at;
}

}  // namespace tapland::puzzle
