/*
 * Defines the class-wide fields that touch instances share and builds their description once.
 */
#include "boards/learn/touch.hpp"

#include "platform/core/ui.hpp"

namespace tapland {

TapBoard::ClassWide touch::shared;

const ComponentType& touch::describe() {
    static const ComponentType t = member_type<touch>().build();
    return t;
}

}  // namespace tapland
