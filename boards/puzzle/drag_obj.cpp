#include "boards/puzzle/drag_obj.hpp"

#include <string>

#include "boards/puzzle/Drag_and_hit.hpp"
#include "boards/puzzle/pieces.hpp"
#include "platform/core/physics.hpp"
#include "platform/core/runtime_services.hpp"
#include "platform/core/type_builder.hpp"
#include "shell/game_controller.hpp"
#include "shell/Property.hpp"
#include "shell/content_errors.hpp"
#include "shell/effects.hpp"

namespace tapland {

const ComponentType& drag_obj::describe() {
    static const ComponentType t =
        TypeBuilder<drag_obj>("drag_obj")
            .readonly("last_pos", &drag_obj::last_pos)
            .readonly("hit_pos", &drag_obj::hit_pos)
            .readonly("trigg", &drag_obj::trigg)
            .readonly("drage_obj", &drag_obj::drage_obj)
            .readonly("vall_obj", &drag_obj::vall_obj)
            .op("check_fun_next", &drag_obj::check_fun_next)
            .op("star_show", &drag_obj::star_show)
            .build();
    return t;
}

// --- lifecycle ------------------------------------------------------------------------------

void drag_obj::on_started() { global = find_controller(*this); }

void drag_obj::on_activated() { last_pos = object().local_position(); }

void drag_obj::on_deactivated() {
    // A glide still under way would carry the picture off its place on the hidden page, and a
    // pulse cut short would leave it enlarged for the next visit: it ends at its resting size.
    if (mySeq.alive()) {
        const float rest = kRestScale;
        object().set_local_scale({rest, rest, rest});
    }
    mySeq.kill();
    bounce.kill();
    object().set_local_position(last_pos);
    // A picture held while its page or board closes is let go without a release: its arrow
    // would stay over the menu and the next activity.
    go_effect_hide();
    if (GameObject* page = object().parent())
        for (const char* name : {"a1", "a2"})
            if (GameObject* t = page->child(name))
                if (Property* p = first_property(*t)) p->pro = 0;
}

// --- the drag -------------------------------------------------------------------------------

void drag_obj::on_pressed() {
    go_effect_hide();
    bounce.kill();  // caught on its way back: the finger has it now
    object().set_local_euler({0, 0, 0});
    offset = object().world_position() - puzzle::pointer_world(*this, screenPoint);
    drage_obj = item_number(object().name()).value_or(0);
}

void drag_obj::on_dragged() {
    if (const Property* t = target(drage_obj); t && t->pro == 1) return;
    curPosition = puzzle::follow_pointer(*this, offset, screenPoint, curScreenPoint, global);
}

void drag_obj::on_overlap_enter(Collider& other) {
    hit_pos = other.object().local_position();
    // A collider whose name carries no number never matches a picture.
    vall_obj = item_number(other.object().name()).value_or(-1);
    trigg = true;
}

void drag_obj::on_overlap_exit(Collider&) { trigg = false; }

void drag_obj::on_released() {
    Property* own = target(drage_obj);
    if (vall_obj == drage_obj && trigg && own) {
        const float up = kPulseScale, rest = kRestScale;
        bounce.kill();
        mySeq = runtime().tweens().sequence();
        mySeq.insert(0, scale_to(object(), {up, up, up}, kPulseStep_s))
            .insert(kPulseBack_at_s, scale_to(object(), {rest, rest, rest}, kPulseStep_s))
            .insert(0, move_local_to(object(), hit_pos, kGlide_s));
        own->pro = 1;
        invoke_in_visit(*this, "check_fun_next", kReport_s);
        invoke_in_visit(*this, "star_show", kStarShow_s);
        go_effect_hide();
        if (global && global->star_burst) global->star_burst->set_world_position(own->object().world_position());
        if (const Property* mine = first_property(object()); mine && global) global->play_sound(mine->sound_name);
        else if (!mine) report_content_error(*this, "\"" + object().path() + "\" has no Property with its word");
        trigg = false;
    } else if (!own || own->pro != 1) {
        bounce = runtime().tweens().play(move_local_to(object(), last_pos, kGlide_s).ease(Ease::OutBounce));
        go_effect_hide();
    }
    go_effect_hide();
}

void drag_obj::check_fun_next() {
    GameObject* up = object().parent();
    for (int level = 1; up && level < 3; ++level) up = up->parent();
    if (Drag_and_hit* board = up ? up->get<Drag_and_hit>() : nullptr) board->check_fun();
    else report_content_error(*this, "no Drag_and_hit three levels up");
    if (global) runtime().invoke(*global, "star_effect_hide", kStarHide_s);
    go_effect_hide();
}

void drag_obj::star_show() {
    // A step of the page's visit: a page turned or a board left within the half second drops it,
    // and the star does not come over the next page or the menu.
    if (active() && global) global->show_star_burst();
}

// --- helpers --------------------------------------------------------------------------------


Property* drag_obj::target(int32_t number) {
    GameObject* page = object().parent();
    if (!page) return nullptr;
    GameObject* t = find_or_report(*this, *page, numbered("a", number));
    return t ? puzzle::property_or_report(*this, *t) : nullptr;
}

void drag_obj::go_effect_hide() {
    if (global) global->hide_go_arrow();
}

}  // namespace tapland
