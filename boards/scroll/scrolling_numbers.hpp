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

// What the number boards of one run share. A new scene forgets it with the tree it pointed into.
struct ScrollingNumbersShared {
    GameController* controller = nullptr;  // "Global", found at the start
    GameObject* tapped = nullptr;          // "currunt_obj": under the pointer at the last accepted tap
    GameObject* animated = nullptr;        // "mclip1": the picture being animated
    void new_scene() { *this = {}; }
};

class ScrollingNumbers : public Component {
public:
    static constexpr int32_t kNumbers = 10;

    // --- board state ---
    int32_t shown_number = 0;   // "current_level": the chosen number 1..10; 1 again on every activation
    Vec3 strip_home{};          // "number_scroll_pos": world position of the strip's content at the first start
    TweenHandle tap_animation;  // "mySeq7": the last tap animation

    static const ComponentType& describe();

    // Finds the controller, records where the strip stands and writes it to the debug log.
    void on_started() override;
    // Opens the input lock, scrolls back a frame later, shows page 1 with button 1 enlarged.
    void on_activated() override;
    // Hides every page and sets every button to its normal scale.
    void on_deactivated() override;
    // A press while the input lock is open on a picture runs say_tapped_word.
    void on_frame() override;

    // The number button n (1..10) was pressed: its page replaces the shown one.
    void choose_number(int32_t n);
    // Says the word of the tapped picture and plays its grow-rock-settle animation. Neither closes the
    // input lock nor stops an earlier animation of the same picture.
    void say_tapped_word();
    // Waits one frame, then puts the strip's content back at strip_home.
    Routine scroll_strip_back();

    ScrollingNumbersShared& shared() const;

private:
    scroll::StripScales button_scales_;
};

}  // namespace tapland
