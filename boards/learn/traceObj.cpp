/*
 * Defines traceObj's shared fields and builds its description once, adding the label its taps
 * write to.
 */
#include "boards/learn/traceObj.hpp"

#include "platform/core/ui.hpp"

namespace tapland {

TapBoard::ClassWide traceObj::shared;

const ComponentType& traceObj::describe() {
    static const ComponentType t = member_type<traceObj>().field("list_name", &traceObj::list_name).build();
    return t;
}

}  // namespace tapland
