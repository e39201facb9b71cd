#pragma once
// A jigsaw piece of a match board. Pressed, it follows the pointer; let go on its own slot (the
// sibling "a" with its own number) it snaps there with "hit", pulses, locks (its collider shrinks
// to nothing) and asks its board whether the picture is complete; let go anywhere else it
// glides back to where it was picked up. `Drag_puzzle` serves the four-piece board,
// `Drag_puzzle1` the nine-piece one; they differ by the numbers of DragTraits.
//
// The drop rule: a release locks the piece exactly when the latest overlap event it received
// was the piece entering its own slot. Entering anything else after it, or leaving anything,
// spoils the drop.

#include <cstdint>

#include "platform/core/component_table.hpp"
#include "platform/core/tween.hpp"

namespace tapland {

class GameController;
class MatchBoard;
class Property;

struct DragTraits {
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

class DragPiece : public Component {
public:
    static constexpr float kSnap_s = 0.07f;
    static constexpr float kPulseStep_s = 0.3f;
    static constexpr float kHeldGrow_s = 0.3f;
    static constexpr double kStarDelay_s = 0.5;
    static constexpr int32_t kDraggedOrder = 200;
    static constexpr int32_t kPressedOrder = 1000;
    static constexpr int32_t kRestOrder = 10;

    Vec3 curPosition{};
    Vec3 curScreenPoint{};
    Vec3 offset{};
    Vec3 screenPoint{};   // never assigned: its depth 0 is the depth of every conversion
    Vec3 hit_pos{};       // the own slot's local position when the piece entered it
    Vec3 pre_pos{};       // where the piece was picked up
    int32_t vall_obj = 0; // number of the collider entered last
    int32_t drage_obj = 0;
    bool trigg = true;    // false only from entering the own slot to the next exit or lock
    bool lokk = false;    // true during a release that locks
    TweenHandle pulse;    // mySeq / myseq3
    TweenHandle motion;   // the snap or the glide back
    Vec3 glide_to{};      // where the glide back under way is going
    TweenHandle resize;   // the grow while held and the shrink after a glide back
    GameController* global = nullptr;

    void on_started() override;
    void on_pressed() override;
    void on_dragged() override;
    void on_released() override;
    void on_overlap_enter(Collider& other) override;
    void on_overlap_exit(Collider& other) override;
    void on_deactivated() override;

    // 0.5 s after a lock: the star burst at the slot, while the piece is still shown.
    void star_show();

    const DragTraits& traits() const { return traits_; }

protected:
    explicit DragPiece(const DragTraits& traits) : traits_(traits) {}

private:
    GameObject* own_slot();
    Property* own_slot_property();
    void lock(Property& slot);
    void glide_back(Property* slot);
    MatchBoard* board();

    const DragTraits& traits_;
};

class Drag_puzzle : public DragPiece {
public:
    static const DragTraits kTraits;
    Drag_puzzle() : DragPiece(kTraits) {}
    static const ComponentType& describe();
};

class Drag_puzzle1 : public DragPiece {
public:
    static const DragTraits kTraits;
    Drag_puzzle1() : DragPiece(kTraits) {}
    static const ComponentType& describe();
};

}  // namespace tapland
