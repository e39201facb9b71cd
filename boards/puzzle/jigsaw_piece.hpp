#pragma once
// A piece of a jigsaw board. Pressed, it follows the pointer; let go on its own slot (the
// sibling "a" with its own number) it snaps there with "hit", pulses, locks (its collider shrinks
// to nothing) and asks its board whether the picture is complete; let go anywhere else it
// glides back to where it was picked up. `PieceOfFour` serves the four-piece board,
// `PieceOfNine` the nine-piece one; they differ by the numbers of JigsawPieceTraits.
//
// The drop rule: a release locks the piece exactly when the latest overlap event it received
// was the piece entering its own slot. Entering anything else after it, or leaving anything,
// spoils the drop.

#include <cstdint>

#include "boards/puzzle/drag_state.hpp"
#include "platform/core/component_table.hpp"
#include "platform/core/tween.hpp"

namespace tapland {

class GameController;
class JigsawBoard;
class ItemProperty;

struct JigsawPieceTraits {
    int32_t last_piece;        // pieces "b2" to "b"+last_piece, slots likewise
    bool raise_on_press;       // four pieces: drawn at 1000 while held
    float held_scale;          // nine pieces: grows to this while held (0: no change)
    Vec2 held_collider;        // nine pieces: the collider while held (0 by 0: unchanged)
    float pulse_peak, pulse_end;  // the pulse after a snap: to peak over 0.3 s, then to end
    bool snap_in_pulse;        // the 0.07 s snap is part of the pulse sequence (four pieces)
    float glide_back_s;
    float rest_scale;          // nine pieces: shrinks back to this after a glide (0: no change)
    bool log_events;           // nine pieces: entered collider numbers, "yes" on a locked drag
};

class JigsawPiece : public Component {
public:
    static constexpr float kSnap_s = 0.07f;
    static constexpr float kPulseStep_s = 0.3f;
    static constexpr float kHeldGrow_s = 0.3f;
    static constexpr double kStarDelay_s = 0.5;
    static constexpr int32_t kDraggedOrder = 200;
    static constexpr int32_t kPressedOrder = 1000;
    static constexpr int32_t kRestOrder = 10;

    puzzle::DragState drag;  // its target_position: the own slot's local position when entered
    Vec3 pick_up_place{};    // where the piece was picked up
    bool away_from_slot = true;  // false only from entering the own slot to the next exit or lock
    bool locking = false;    // true during a release that locks
    TweenHandle pulse;       // the pulse after a snap
    TweenHandle motion;      // the snap or the glide back
    Vec3 glide_to{};         // where the glide back under way is going
    TweenHandle resize;      // the grow while held and the shrink after a glide back
    GameController* controller = nullptr;

    void on_started() override;
    void on_pressed() override;
    void on_dragged() override;
    void on_released() override;
    void on_overlap_enter(Collider& other) override;
    void on_overlap_exit(Collider& other) override;
    void on_deactivated() override;

    // 0.5 s after a lock: the star burst at the slot, while the piece is still shown.
    void show_star();

protected:
    explicit JigsawPiece(const JigsawPieceTraits& traits) : traits_(traits) {}

private:
    GameObject* own_slot();
    ItemProperty* own_slot_property();
    void lock(ItemProperty& slot);
    void glide_back(ItemProperty* slot);
    JigsawBoard* board();

    const JigsawPieceTraits& traits_;
};

// A piece of the four-piece jigsaw.
class PieceOfFour : public JigsawPiece {
public:
    static const JigsawPieceTraits kTraits;
    PieceOfFour() : JigsawPiece(kTraits) {}
    static const ComponentType& describe();
};

// A piece of the nine-piece jigsaw.
class PieceOfNine : public JigsawPiece {
public:
    static const JigsawPieceTraits kTraits;
    PieceOfNine() : JigsawPiece(kTraits) {}
    static const ComponentType& describe();
};

}  // namespace tapland
