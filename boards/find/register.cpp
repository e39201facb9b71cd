/*
 * Passes the component type that each finding board's describe() returns to the registry.
 */
#include "boards/find/register.hpp"

#include "boards/find/Find_correct_obj.hpp"
#include "boards/find/find_same_obj.hpp"

namespace tapland {

void register_find_types(ComponentRegistry& registry) {
    registry.add(find_same_obj::describe());
    registry.add(Find_correct_obj::describe());
}

}  // namespace tapland
