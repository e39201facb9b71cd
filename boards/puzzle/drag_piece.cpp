#include "boards/puzzle/drag_piece.hpp"

#include <string>

#include "boards/puzzle/match_board.hpp"
#include "boards/puzzle/pieces.hpp"
#include "platform/core/log.hpp"
#include "platform/core/physics.hpp"
#include "platform/core/runtime_services.hpp"
#include "platform/core/type_builder.hpp"
#include "shell/game_controller.hpp"
#include "shell/Property.hpp"
#include "shell/content_errors.hpp"
#include "shell/effects.hpp"

namespace tapland {

// The three zeros switch off the grow while held, the collider change and the shrink after a
// glide. The pulse ends at 1.0, the resting scale in match_puz::kTraits.
const DragTraits Drag_puzzle::kTraits{5, true, 0, {0, 0}, 1.05f, 1.0f, true, 0.1f, 0, false};
// The piece lies in the tray at 0.6178901, the rest_scale of match_puz1::kTraits, so the two
// numbers have to change together. It grows to 0.8827 in the hand and keeps that size once locked.
const DragTraits Drag_puzzle1::kTraits{10, false, 0.8827f, {1.7f, 1.7f}, 1.0f, 0.8827f, false, 0.07f, 0.6178901f, true};

// --- lifecycle ------------------------------------------------------------------------------

void DragPiece::on_started() { global = find_controller(*this); }

void DragPiece::on_deactivated() {
    GameObject* board_object = object().parent();
    for (int32_t k = 2; board_object && k <= traits_.last_piece; ++k) {
        if (GameObject* slot = board_object->child(numbered("a", k)))
            if (Property* p = first_property(*slot)) p->pro = 0;
        if (traits_.rest_scale > 0)
            if (GameObject* piece = board_object->child(numbered("b", k))) puzzle::scale_now(*piece, traits_.rest_scale);
    }
    // Tweens outlive deactivation: a snap or glide still under way would carry the piece off
    // the tray place the board has just put it in.
    pulse.kill();
    motion.kill();
    resize.kill();
    trigg = true;
    lokk = false;
    // A piece held while its board closes is let go without a release: its arrow goes here.
    if (global) global->hide_go_arrow();
}

// --- the drag -------------------------------------------------------------------------------

void DragPiece::on_pressed() {
    object().set_local_euler({0, 0, 0});
    // Caught while gliding back: the glide would pull the piece away from the finger, and its
    // halfway point is no place to come back to; the tray place it was going to stays the one.
    if (motion.playing()) {
        motion.kill();
        resize.kill();
        pre_pos = glide_to;
    } else {
        pre_pos = object().local_position();
    }
    offset = object().world_position() - puzzle::pointer_world(*this, screenPoint);
    // A name without a number gives 0, while a collider without one gives -1, so two unnumbered
    // objects never match.
    drage_obj = item_number(object().name()).value_or(0);
    if (traits_.raise_on_press) puzzle::set_sorting_order(*this, object(), kPressedOrder);
    if (traits_.held_scale > 0) {
        const float s = traits_.held_scale;
        resize = runtime().tweens().play(scale_to(object(), {s, s, s}, kHeldGrow_s));
    }
    if (traits_.held_collider.x > 0) puzzle::set_collider_size(*this, object(), traits_.held_collider);
}

void DragPiece::on_dragged() {
    // A filled slot pins its piece: the drag ends here before the sorting order or the position
    // changes. A missing slot does not stop the drag, only the lock at release.
    if (const Property* slot = own_slot_property(); slot && slot->pro == 1) {
        if (traits_.log_events) runtime().log().info("yes");
        return;
    }
    puzzle::set_sorting_order(*this, object(), kDraggedOrder);
    curPosition = puzzle::follow_pointer(*this, offset, screenPoint, curScreenPoint, global);
}

void DragPiece::on_overlap_enter(Collider& other) {
    // A collider whose name carries no number never matches a piece.
    vall_obj = item_number(other.object().name()).value_or(-1);
    if (traits_.log_events) runtime().log().info(std::to_string(vall_obj));
    // Entering a foreign collider leaves trigg alone but changes vall_obj. Piece 3 entering "a3"
    // gets trigg false and vall_obj 3; if it then touches "a4", vall_obj is 4 and the release
    // sends it back.
    if (vall_obj == drage_obj) {
        trigg = false;
        hit_pos = other.object().local_position();
    }
}

void DragPiece::on_overlap_exit(Collider&) { trigg = true; }

void DragPiece::on_released() {
    Property* slot = own_slot_property();
    if (drage_obj == vall_obj && !trigg && slot) {
        slot->pro = 1;
        lokk = true;
    }
    // Both outcomes clear lokk, so it is true here only if the branch above has just set it, and
    // that branch requires a slot. This is what makes the dereference valid.
    if (lokk) lock(*slot);
    else glide_back(slot);
}

// --- feedback -------------------------------------------------------------------------------

void DragPiece::lock(Property& slot) {
    if (global) global->play_sound("hit");
    const float peak = traits_.pulse_peak, end = traits_.pulse_end;
    if (!traits_.snap_in_pulse) motion = runtime().tweens().play(move_local_to(object(), hit_pos, kSnap_s));
    pulse = runtime().tweens().sequence();
    pulse.insert(0, scale_to(object(), {peak, peak, peak}, kPulseStep_s));
    if (traits_.snap_in_pulse) pulse.insert(0, move_local_to(object(), hit_pos, kSnap_s));
    pulse.insert(kPulseStep_s, scale_to(object(), {end, end, end}, kPulseStep_s));

    puzzle::set_collider_size(*this, object(), {0, 0});
    puzzle::set_sorting_order(*this, object(), kRestOrder);
    if (global) {
        invoke_in_visit(*this, "star_show", kStarDelay_s);
        if (global->star_burst) global->star_burst->set_world_position(slot.object().world_position());
    }
    if (MatchBoard* b = board()) b->check();
    trigg = true;
    lokk = false;
    if (global) global->hide_go_arrow();
}

void DragPiece::star_show() {
    // The lock's own visit asks for it: a child who leaves within the half second finds no
    // star burst over the jigsaw menu, nor over the empty slot of the next visit.
    if (active() && global) global->show_star_burst();
}

void DragPiece::glide_back(Property* slot) {
    glide_to = pre_pos;
    motion = runtime().tweens().play(move_local_to(object(), pre_pos, traits_.glide_back_s));
    if (slot) slot->pro = 0;
    puzzle::set_sorting_order(*this, object(), kRestOrder);
    if (global) global->hide_go_arrow();
    lokk = false;
    if (traits_.rest_scale > 0) {
        const float s = traits_.rest_scale;
        resize = runtime().tweens().play(scale_to(object(), {s, s, s}, kHeldGrow_s));
    }
}

// --- helpers --------------------------------------------------------------------------------


GameObject* DragPiece::own_slot() {
    GameObject* parent = object().parent();
    if (!parent) return nullptr;
    return find_or_report(*this, *parent, numbered("a", drage_obj));
}

Property* DragPiece::own_slot_property() {
    GameObject* slot = own_slot();
    return slot ? puzzle::property_or_report(*this, *slot) : nullptr;
}

MatchBoard* DragPiece::board() {
    GameObject* parent = object().parent();
    MatchBoard* b = parent ? parent->get<MatchBoard>() : nullptr;
    if (!b) report_content_error(*this, "the piece's parent carries no match board");
    return b;
}

namespace {
template <class Piece>
ComponentType describe_piece(const char* name) {
    // The name "star_show" has to equal the string lock passes to invoke, because the delayed call
    // finds the operation by name.
    return TypeBuilder<Piece>(name)
        .readonly("drage_obj", &Piece::drage_obj)
        .readonly("vall_obj", &Piece::vall_obj)
        .readonly("trigg", &Piece::trigg)
        .readonly("lokk", &Piece::lokk)
        .readonly("pre_pos", &Piece::pre_pos)
        .readonly("hit_pos", &Piece::hit_pos)
        .op("star_show", &Piece::star_show)
        .build();
}
}  // namespace

const ComponentType& Drag_puzzle::describe() {
    static const ComponentType t = describe_piece<Drag_puzzle>("Drag_puzzle");
    return t;
}

const ComponentType& Drag_puzzle1::describe() {
    static const ComponentType t = describe_piece<Drag_puzzle1>("Drag_puzzle1");
    return t;
}

}  // namespace tapland
