/*
 * Publishes Show, Hide and Toggle as named operations in one component table, so that an action
 * list can switch an object's active flag by name.
 */
#include "platform/core/object_switch.hpp"
#include "platform/core/type_builder.hpp"

namespace tapland {

const ComponentType& ObjectSwitch::describe() {
    static const ComponentType t = TypeBuilder<ObjectSwitch>("ObjectSwitch")
                                       .op("Show", &ObjectSwitch::Show)
                                       .op("Hide", &ObjectSwitch::Hide)
                                       .op("Toggle", &ObjectSwitch::Toggle)
                                       .build();
    return t;
}

}  // namespace tapland
