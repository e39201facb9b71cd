#pragma once
// A picture of the drag-and-hit board. Pressed, it follows the pointer; let go on its target (the
// sibling "a" with its own number, entered last) it glides onto it, pulses, says its word and
// reports to the board; let go anywhere else it bounces back to where its page showed it.

#include <cstdint>

#include "boards/puzzle/drag_state.hpp"
#include "platform/core/component_table.hpp"
#include "platform/core/tween.hpp"

namespace tapland {

class GameController;
class ItemProperty;

class DragAndHitPicture : public Component {
public:
    static constexpr float kRestScale = 100;
    static constexpr float kPulseScale = 105;
    static constexpr float kPulseStep_s = 0.2f;
    static constexpr float kPulseBack_at_s = 0.3f;
    static constexpr float kGlide_s = 0.5f;
    static constexpr double kReport_s = 0.1;
    static constexpr double kStarShow_s = 0.5;
    static constexpr double kStarHide_s = 0.1;

    puzzle::DragState drag;  // its target_position: the local position of the collider entered last
    Vec3 home{};             // where the page last showed the picture; the place it returns to
    bool over_target = false;  // true from an overlap enter to the next exit or hit
    GameController* controller = nullptr;
    TweenHandle hit_motion;  // the glide and pulse after a hit
    TweenHandle bounce;      // the glide back

    static const ComponentType& describe();

    void on_started() override;
    void on_activated() override;
    void on_deactivated() override;
    void on_pressed() override;
    void on_dragged() override;
    void on_released() override;
    void on_overlap_enter(Collider& other) override;
    void on_overlap_exit(Collider& other) override;

    // 0.1 s after a hit: the board checks its page.
    void report_hit();
    // 0.5 s after a hit: the star burst at the target, while the picture is still shown.
    void show_star();

private:
    ItemProperty* target(int32_t number);  // the sibling "a"+number's descriptor, null after an error line
    void hide_arrow();
};

}  // namespace tapland
