#pragma once
// Opens a panel on request (the grown-ups corner with the credits and licences).

#include "platform/core/component_table.hpp"

namespace tapland {

class panal : public Component {
public:
    GameObject* Panel = nullptr;

    static const ComponentType& describe();
    // Shows Panel; without one it does nothing.
    void OpenPanel();
};

}  // namespace tapland
