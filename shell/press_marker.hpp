#pragma once
// Shows a click effect where the pointer went down, until it goes up. Ignores the input lock:
// every touch answers.

#include "platform/core/component_table.hpp"

namespace tapland {

class PressMarker : public Component {
public:
    GameObject* effect = nullptr;  // the effect to show ("ClickEffect")
    Vec2 press_position{0, 0};     // world x, y of the last press ("mousePos")

    static const ComponentType& describe();
    void on_started() override;  // hides the effect
    // A press shows the effect at the press point; a release in the same frame hides it again.
    void on_frame() override;
};

}  // namespace tapland
