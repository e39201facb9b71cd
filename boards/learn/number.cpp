/*
 * Stores this board's class-wide fields and builds its component type once.
 */
#include "boards/learn/number.hpp"

#include "platform/core/ui.hpp"

namespace tapland {

TapBoard::ClassWide number::shared;

const ComponentType& number::describe() {
    static const ComponentType t = member_type<number>().build();
    return t;
}

}  // namespace tapland
