#pragma once
// Opens a panel on request (the grown-ups corner with the credits and licences).

#include "platform/core/component_table.hpp"

namespace tapland {

class PanelOpener : public Component {
public:
    GameObject* panel = nullptr;  // "Panel"

    static const ComponentType& describe();
    // Shows the panel; without one it does nothing.
    void open_panel();
};

}  // namespace tapland
