/*
 * Passes the component descriptions of the two finding boards to the registry it is given.
 */
#include "boards/find/register.hpp"

#include "boards/find/find_the_object.hpp"
#include "boards/find/memory_cards.hpp"

namespace tapland {

void register_find_types(ComponentRegistry& registry) {
    registry.add(MemoryCards::describe());
    registry.add(FindTheObject::describe());
}

}  // namespace tapland
