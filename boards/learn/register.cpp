#include "boards/learn/register.hpp"

#include "boards/learn/LevelChange.hpp"
#include "boards/learn/RaimsAlpha.hpp"
#include "boards/learn/Sound_level.hpp"
#include "boards/learn/click_object.hpp"
#include "boards/learn/number.hpp"
#include "boards/learn/number1.hpp"
#include "boards/learn/touch.hpp"
#include "boards/learn/traceObj.hpp"
#include "boards/learn/type.hpp"
#include "boards/learn/upperCase.hpp"

namespace tapland {

void register_learn_types(ComponentRegistry& registry) {
    registry.add(number::describe());
    registry.add(number1::describe());
    registry.add(RaimsAlpha::describe());
    registry.add(Sound_level::describe());
    registry.add(upperCase::describe());
    registry.add(touch::describe());
    registry.add(traceObj::describe());
    registry.add(type::describe());
    registry.add(LevelChange::describe());
    registry.add(click_object::describe());
}

}  // namespace tapland
