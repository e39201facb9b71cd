#include "boards/find/register.hpp"

#include "boards/find/find_same_obj.hpp"

namespace tapland {

void register_find_types(ComponentRegistry& registry) {
    registry.add(find_same_obj::describe());
}

}  // namespace tapland
