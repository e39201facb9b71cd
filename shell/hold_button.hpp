#pragma once
// A button that must be held for hold_s seconds before it runs on_completed. Its image
// fills with the hold's progress; letting go early shows a hint panel for 1.5 s. Grown-up
// controls (exit, links out) sit behind it so that a child's stray tap does nothing.

#include "platform/core/component_table.hpp"

namespace tapland {

class Image;

class HoldButton : public Component {
public:
    bool held = false;                 // the button is being held ("pointerDown")
    float held_s = 0;                  // seconds held so far ("pointerDownTimer")
    float hold_s = 1.0f;               // seconds to hold; must be above 0 ("requiredHoldTime")
    ActionList on_completed;           // what a completed hold runs; may be empty ("onLongClick")
    Image* fill_image = nullptr;       // fill amount shows the progress, 0..1
    GameObject* hint_panel = nullptr;  // hint shown after an early release ("Panel")

    static const ComponentType& describe();
    void on_started() override;       // empties the fill; reports a hold time that is not above 0
    void on_frame() override;         // counts the hold and fires once it is complete
    bool animating() const override { return held; }
    void on_pointer_down() override;
    void on_pointer_up() override;    // an unfinished hold shows the hint panel
    // A hold cut short by the button going away is forgotten: its release never comes, and the
    // count must not go on by itself when the button shows again.
    void on_deactivated() override;

    void reset();      // not held, timer and fill back to 0
    void hide_hint();  // 1.5 s after an early release ("hide_panel")

private:
    void set_fill(float amount);
};

}  // namespace tapland
