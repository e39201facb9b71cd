#include "boards/learn/register.hpp"

#include "boards/learn/picture_book.hpp"
#include "boards/learn/tap_reactions.hpp"
#include "boards/learn/tap_members.hpp"
#include "boards/learn/typing_board.hpp"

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
