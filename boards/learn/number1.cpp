/*
 * Keeps this board's class-wide fields separate and returns its once-built component type.
 */
#include "boards/learn/number1.hpp"

#include "platform/core/ui.hpp"

namespace tapland {

TapBoard::ClassWide number1::shared;

const ComponentType& number1::describe() {
    static const ComponentType t = member_type<number1>().build();
    return t;
}

}  // namespace tapland
