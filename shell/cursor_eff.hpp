#pragma once
// Shows a click effect where the pointer went down, until it goes up. Ignores the input lock:
// every touch answers.

#include "platform/core/component_table.hpp"

namespace tapland {

class cursor_eff : public Component {
public:
    GameObject* ClickEffect = nullptr;  // the effect to show
    Vec2 mousePos{0, 0};                // world x, y of the last press

    static const ComponentType& describe();
    void on_started() override;  // hides the effect
    // A press shows the effect at the press point; a release in the same frame hides it again.
    void on_frame() override;
};

}  // namespace tapland
