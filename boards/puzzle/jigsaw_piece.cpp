/*
 * Handles one draggable piece from press to lock or return. Pressing records the place to come
 * back to, overlap events record whether the piece is over its own slot, and releasing chooses
 * between lock and glide_back. The slot's flag is the state shared with the board: it is set
 * before lock calls check_slots, which counts the flags. Snap, pulse and resize run as tweens
 * after the release, so on_deactivated has to stop them and clear the drop state.
 */
#include "boards/puzzle/jigsaw_piece.hpp"

#include <string>

#include "boards/puzzle/jigsaw_board.hpp"
#include "boards/puzzle/pieces.hpp"
#include "platform/core/log.hpp"
#include "platform/core/physics.hpp"
#include "platform/core/runtime_services.hpp"
#include "platform/core/type_builder.hpp"
#include "shell/game_controller.hpp"
#include "shell/item_property.hpp"
#include "shell/content_errors.hpp"
#include "shell/effects.hpp"

namespace tapland {

// Zeros switch steps off: no growth or collider change while held and no shrinking after a glide.
// The snap runs inside the pulse, which peaks at 1.05 and ends at 1.0.
const JigsawPieceTraits PieceOfFour::kTraits{5, true, 0, {0, 0}, 1.05f, 1.0f, true, 0.1f, 0, false};
// The piece grows from 0.6178901 to 0.8827 while held; a lock leaves it at 0.8827 after a peak of
// 1.0, and a glide back returns it to 0.6178901.
const JigsawPieceTraits PieceOfNine::kTraits{10, false, 0.8827f, {1.7f, 1.7f}, 1.0f, 0.8827f, false, 0.07f, 0.6178901f, true};

// --- lifecycle ------------------------------------------------------------------------------

void JigsawPiece::on_started() { controller = find_controller(*this); }

// Each piece clears all the slots and, on the nine-piece board, rescales all the pieces. The
// repeats are harmless because they write the same values, and no piece depends on another having
// gone first.
void JigsawPiece::on_deactivated() {
    GameObject* board_object = object().parent();
    for (int32_t k = 2; board_object && k <= traits_.last_piece; ++k) {
        if (GameObject* slot = board_object->child(numbered("a", k)))
            if (ItemProperty* p = first_property(*slot)) p->flag = 0;
        if (traits_.rest_scale > 0)
            if (GameObject* piece = board_object->child(numbered("b", k))) puzzle::scale_now(*piece, traits_.rest_scale);
    }
    // Tweens outlive deactivation: a snap or glide still under way would carry the piece off
    // the tray place the board has just put it in.
    pulse.kill();
    // On the four-piece board the snap is part of pulse, on the nine-piece board it is in motion,
    // so both have to be killed.
    motion.kill();
    resize.kill();
    away_from_slot = true;
    locking = false;
    // A piece held while its board closes is let go without a release: its arrow goes here.
    if (controller) controller->hide_go_arrow();
}

// --- the drag -------------------------------------------------------------------------------

void JigsawPiece::on_pressed() {
    object().set_local_euler({0, 0, 0});
    // Caught while gliding back: the glide would pull the piece away from the finger, and its
    // halfway point is no place to come back to; the tray place it was going to stays the one.
    if (motion.playing()) {
        motion.kill();
        resize.kill();
        pick_up_place = glide_to;
    } else {
        // At rest, the current place is the one glide_back returns to after a failed drop.
        pick_up_place = object().local_position();
    }
    drag.grab(*this);
    if (traits_.raise_on_press) puzzle::set_sorting_order(*this, object(), kPressedOrder);
    if (traits_.held_scale > 0) {
        const float s = traits_.held_scale;
        resize = runtime().tweens().play(scale_to(object(), {s, s, s}, kHeldGrow_s));
    }
    if (traits_.held_collider.x > 0) puzzle::set_collider_size(*this, object(), traits_.held_collider);
}

// A filled slot stops the piece from following, so it stays where it locked. The first drag that
// does move it replaces the pressed order 1000 with 200.
void JigsawPiece::on_dragged() {
    if (const ItemProperty* slot = own_slot_property(); slot && slot->flag == 1) {
        if (traits_.log_events) runtime().log().info("yes");
        return;
    }
    puzzle::set_sorting_order(*this, object(), kDraggedOrder);
    drag.follow(*this, controller);
}

// Entering a collider with another number leaves away_from_slot as it was; on_released catches
// that case by comparing the numbers.
void JigsawPiece::on_overlap_enter(Collider& other) {
    const int32_t entered = drag.enter(other);
    if (traits_.log_events) runtime().log().info(std::to_string(entered));
    if (entered == drag.own_number) {
        away_from_slot = false;
        // The slot is a sibling of the piece, so its local position can serve directly as the
        // target of a local move.
        drag.target_position = other.object().local_position();
    }
}

// Leaving any collider counts. Piece 3 that enters a3, then a4, then leaves a4 will glide back,
// even if it still touches a3.
void JigsawPiece::on_overlap_exit(Collider&) { away_from_slot = true; }

// The flag is set before lock runs because check_slots must already count this piece.
void JigsawPiece::on_released() {
    ItemProperty* slot = own_slot_property();
    if (drag.own_number == drag.entered_number && !away_from_slot && slot) {
        slot->flag = 1;
        locking = true;
    }
    // The dereference holds because locking is set only when slot is non-null, and both branches
    // clear it again before the next release.
    if (locking) lock(*slot);
    else glide_back(slot);
}

// --- feedback -------------------------------------------------------------------------------

void JigsawPiece::lock(ItemProperty& slot) {
    if (controller) controller->play_sound("hit");
    const float peak = traits_.pulse_peak, end = traits_.pulse_end;
    if (!traits_.snap_in_pulse) motion = runtime().tweens().play(move_local_to(object(), drag.target_position, kSnap_s));
    // The growth to the peak runs from 0 to 0.3 s and the return from 0.3 to 0.6 s; a snap
    // inserted at 0 runs alongside the growth and ends at 0.07 s.
    pulse = runtime().tweens().sequence();
    pulse.insert(0, scale_to(object(), {peak, peak, peak}, kPulseStep_s));
    if (traits_.snap_in_pulse) pulse.insert(0, move_local_to(object(), drag.target_position, kSnap_s));
    pulse.insert(kPulseStep_s, scale_to(object(), {end, end, end}, kPulseStep_s));

    // An empty collider keeps the locked piece from being picked up until the board sizes the
    // colliders again.
    puzzle::set_collider_size(*this, object(), {0, 0});
    puzzle::set_sorting_order(*this, object(), kRestOrder);
    if (controller) {
        // At 0.5 s the star comes before the board's 1 s win delay, so the last piece gets its
        // star too. It is placed at the slot because the piece itself is still on its way there.
        invoke_in_visit(*this, &JigsawPiece::show_star, kStarDelay_s);
        if (controller->star_burst) controller->star_burst->set_world_position(slot.object().world_position());
    }
    if (JigsawBoard* b = board()) b->check_slots();
    away_from_slot = true;
    locking = false;
    if (controller) controller->hide_go_arrow();
}

void JigsawPiece::show_star() {
    // The lock's own visit asks for it: a child who leaves within the half second finds no
    // star burst over the jigsaw menu, nor over the empty slot of the next visit.
    if (active() && controller) controller->show_star_burst();
}

void JigsawPiece::glide_back(ItemProperty* slot) {
    // Remembered so that a press during the glide can take over this destination.
    glide_to = pick_up_place;
    motion = runtime().tweens().play(move_local_to(object(), pick_up_place, traits_.glide_back_s));
    if (slot) slot->flag = 0;
    puzzle::set_sorting_order(*this, object(), kRestOrder);
    if (controller) controller->hide_go_arrow();
    locking = false;
    if (traits_.rest_scale > 0) {
        const float s = traits_.rest_scale;
        resize = runtime().tweens().play(scale_to(object(), {s, s, s}, kHeldGrow_s));
    }
}

// --- helpers --------------------------------------------------------------------------------

GameObject* JigsawPiece::own_slot() {
    GameObject* parent = object().parent();
    if (!parent) return nullptr;
    return find_or_report(*this, *parent, numbered("a", drag.own_number));
}

// Returns null when the parent, the slot or its property is missing; on_released then sends the
// piece back instead of locking it.
ItemProperty* JigsawPiece::own_slot_property() {
    GameObject* slot = own_slot();
    return slot ? puzzle::property_or_report(*this, *slot) : nullptr;
}

// Looks for the base class, so the same code serves both boards.
JigsawBoard* JigsawPiece::board() {
    GameObject* parent = object().parent();
    JigsawBoard* b = parent ? parent->get<JigsawBoard>() : nullptr;
    if (!b) report_content_error(*this, "the piece's parent carries no match board");
    return b;
}

namespace {
// The drag values go through lambdas because a pointer to member cannot reach a field inside the
// nested drag object.
template <class Piece>
ComponentType describe_piece(const char* name) {
    using puzzle::printed;
    return TypeBuilder<Piece>(name)
        .readonly("drage_obj", [](const Piece& p) { return printed(p.drag.own_number); })
        .readonly("vall_obj", [](const Piece& p) { return printed(p.drag.entered_number); })
        .readonly("trigg", &Piece::away_from_slot)
        .readonly("lokk", &Piece::locking)
        .readonly("pre_pos", &Piece::pick_up_place)
        .readonly("hit_pos", [](const Piece& p) { return printed(p.drag.target_position); })
        .op("star_show", &Piece::show_star)
        .build();
}
}  // namespace

const ComponentType& PieceOfFour::describe() {
    static const ComponentType t = describe_piece<PieceOfFour>("Drag_puzzle");
    return t;
}

const ComponentType& PieceOfNine::describe() {
    static const ComponentType t = describe_piece<PieceOfNine>("Drag_puzzle1");
    return t;
}

}  // namespace tapland
