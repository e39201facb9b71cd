/*
 * Defines this board's class-wide fields and builds its component type on first use.
 */
#include "boards/learn/RaimsAlpha.hpp"

#include "platform/core/ui.hpp"

namespace tapland {

TapBoard::ClassWide RaimsAlpha::shared;

const ComponentType& RaimsAlpha::describe() {
    static const ComponentType t = member_type<RaimsAlpha>().build();
    return t;
}

}  // namespace tapland
