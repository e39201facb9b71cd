#pragma once
// The scrolling numbers board: a strip of ten number buttons in a scroll view and ten pages
// "num1" to "num10" of pictures. Choosing a number enlarges its button and shows its page;
// tapping a picture says its word through the sound registry and makes it grow, rock and settle
// back at its rest scale.

#include <cstdint>

#include "boards/scroll/strip.hpp"
#include "platform/core/component_table.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/tween.hpp"

namespace tapland {

class GameController;

class Scroll_number : public Component {
public:
    static constexpr int32_t kNumbers = 10;

    // --- class-wide ---
    static GameController* global;            // the controller, taken from the root at start ("Global")
    static GameObject* currunt_obj;   // what was under the pointer at the last accepted tap
    static GameObject* mclip1;        // the picture being animated

    // --- board state ---
    int32_t current_level = 0;   // the selected number 1..10; 1 again on every activation
    Vec3 number_scroll_pos{};    // world position of the strip's content at the first start
    TweenHandle mySeq7;          // the last tap animation

    static const ComponentType& describe();

    // Finds the controller, records where the strip stands and writes it to the debug log.
    void on_started() override;
    // Opens the input lock, scrolls back a frame later, shows page 1 with button 1 enlarged.
    void on_activated() override;
    // Hides every page and sets every button to its normal scale.
    void on_deactivated() override;
    // A press while the input lock is open on a picture runs number_click_level.
    void on_frame() override;

    // The number button n (1..10) was pressed: its page replaces the shown one.
    void number_click(int32_t n);
    // Says the word of currunt_obj and plays its grow-rock-settle animation. Neither closes the
    // input lock nor stops an earlier animation of the same picture.
    void number_click_level();
    // Waits one frame, then puts the strip's content back at number_scroll_pos.
    Routine resetScrollPos1();

private:
    scroll::StripScales button_scales_;
};

}  // namespace tapland
