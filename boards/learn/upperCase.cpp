/*
 * Defines the class-wide fields that upperCase instances share and builds their description once.
 */
#include "boards/learn/upperCase.hpp"

#include "platform/core/ui.hpp"

namespace tapland {

TapBoard::ClassWide upperCase::shared;

const ComponentType& upperCase::describe() {
    static const ComponentType t = member_type<upperCase>().build();
    return t;
}

}  // namespace tapland
