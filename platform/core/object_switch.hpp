#pragma once
// Lets the content's controls show and hide an object (a panel's close button, a hint), the way
// an event list in the content would switch an object's active flag.

#include "platform/core/component_table.hpp"
#include "platform/core/scene.hpp"

namespace tapland {

class ObjectSwitch : public Component {
public:
    void Show() { object().set_active(true); }
    void Hide() { object().set_active(false); }
    void Toggle() { object().set_active(!object().active_self()); }
    static const ComponentType& describe();
};

}  // namespace tapland
