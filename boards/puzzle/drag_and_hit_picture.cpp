#include "boards/puzzle/drag_and_hit_picture.hpp"

#include <string>

#include "boards/puzzle/drag_and_hit_board.hpp"
#include "boards/puzzle/pieces.hpp"
#include "platform/core/physics.hpp"
#include "platform/core/runtime_services.hpp"
#include "platform/core/type_builder.hpp"
#include "shell/game_controller.hpp"
#include "shell/item_property.hpp"
#include "shell/content_errors.hpp"
#include "shell/effects.hpp"

namespace tapland {

using puzzle::printed;

const ComponentType& DragAndHitPicture::describe() {
    static const ComponentType t =
        TypeBuilder<DragAndHitPicture>("drag_obj")
            .readonly("last_pos", &DragAndHitPicture::home)
            .readonly("hit_pos", [](const DragAndHitPicture& p) { return printed(p.drag.target_position); })
            .readonly("trigg", &DragAndHitPicture::over_target)
            .readonly("drage_obj", [](const DragAndHitPicture& p) { return printed(p.drag.own_number); })
            .readonly("vall_obj", [](const DragAndHitPicture& p) { return printed(p.drag.entered_number); })
            .op("check_fun_next", &DragAndHitPicture::report_hit)
            .op("star_show", &DragAndHitPicture::show_star)
            .build();
    return t;
}

// --- lifecycle ------------------------------------------------------------------------------

void DragAndHitPicture::on_started() { controller = find_controller(*this); }

void DragAndHitPicture::on_activated() { home = object().local_position(); }

void DragAndHitPicture::on_deactivated() {
    // A glide still under way would carry the picture off its place on the hidden page, and a
    // pulse cut short would leave it enlarged for the next visit: it ends at its resting size.
    if (hit_motion.alive()) {
        const float rest = kRestScale;
        object().set_local_scale({rest, rest, rest});
    }
    hit_motion.kill();
    bounce.kill();
    object().set_local_position(home);
    // A picture held while its page or board closes is let go without a release: its arrow
    // would stay over the menu and the next activity.
    hide_arrow();
    if (GameObject* page = object().parent())
        for (const char* name : {"a1", "a2"})
            if (GameObject* t = page->child(name))
                if (ItemProperty* p = first_property(*t)) p->flag = 0;
}

// --- the drag -------------------------------------------------------------------------------

void DragAndHitPicture::on_pressed() {
    hide_arrow();
    bounce.kill();  // caught on its way back: the finger has it now
    object().set_local_euler({0, 0, 0});
    drag.grab(*this);
}

void DragAndHitPicture::on_dragged() {
    if (const ItemProperty* t = target(drag.own_number); t && t->flag == 1) return;
    drag.follow(*this, controller);
}

void DragAndHitPicture::on_overlap_enter(Collider& other) {
    drag.target_position = other.object().local_position();
    drag.enter(other);
    over_target = true;
}

void DragAndHitPicture::on_overlap_exit(Collider&) { over_target = false; }

void DragAndHitPicture::on_released() {
    ItemProperty* own = target(drag.own_number);
    if (drag.entered_number == drag.own_number && over_target && own) {
        const float up = kPulseScale, rest = kRestScale;
        bounce.kill();
        hit_motion = runtime().tweens().sequence();
        hit_motion.insert(0, scale_to(object(), {up, up, up}, kPulseStep_s))
            .insert(kPulseBack_at_s, scale_to(object(), {rest, rest, rest}, kPulseStep_s))
            .insert(0, move_local_to(object(), drag.target_position, kGlide_s));
        own->flag = 1;
        invoke_in_visit(*this, &DragAndHitPicture::report_hit, kReport_s);
        invoke_in_visit(*this, &DragAndHitPicture::show_star, kStarShow_s);
        hide_arrow();
        if (controller && controller->star_burst) controller->star_burst->set_world_position(own->object().world_position());
        if (const ItemProperty* mine = first_property(object()); mine && controller) controller->play_sound(mine->sound_name);
        else if (!mine) report_content_error(*this, "\"" + object().path() + "\" has no Property with its word");
        over_target = false;
    } else if (!own || own->flag != 1) {
        bounce = runtime().tweens().play(move_local_to(object(), home, kGlide_s).ease(Ease::OutBounce));
        hide_arrow();
    }
    hide_arrow();
}

void DragAndHitPicture::report_hit() {
    GameObject* up = object().parent();
    for (int level = 1; up && level < 3; ++level) up = up->parent();
    if (DragAndHitBoard* board = up ? up->get<DragAndHitBoard>() : nullptr) board->check_page();
    else report_content_error(*this, "no Drag_and_hit three levels up");
    if (controller) runtime().invoke(*controller, &GameController::hide_star_burst, kStarHide_s);
    hide_arrow();
}

void DragAndHitPicture::show_star() {
    // A step of the page's visit: a page turned or a board left within the half second drops it,
    // and the star does not come over the next page or the menu.
    if (active() && controller) controller->show_star_burst();
}

// --- helpers --------------------------------------------------------------------------------

ItemProperty* DragAndHitPicture::target(int32_t number) {
    GameObject* page = object().parent();
    if (!page) return nullptr;
    GameObject* t = find_or_report(*this, *page, numbered("a", number));
    return t ? puzzle::property_or_report(*this, *t) : nullptr;
}

void DragAndHitPicture::hide_arrow() {
    if (controller) controller->hide_go_arrow();
}

}  // namespace tapland
