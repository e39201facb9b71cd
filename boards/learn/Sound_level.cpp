/*
 * Gives this board its own class-wide fields and a component type built once.
 */
#include "boards/learn/Sound_level.hpp"

#include "platform/core/ui.hpp"

namespace tapland {

TapBoard::ClassWide Sound_level::shared;

const ComponentType& Sound_level::describe() {
    static const ComponentType t = member_type<Sound_level>().build();
    return t;
}

}  // namespace tapland
