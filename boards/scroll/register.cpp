#include "boards/scroll/register.hpp"

#include "boards/scroll/Scorll_alpha.hpp"
#include "boards/scroll/Scroll_number.hpp"

namespace tapland {

void register_scroll_types(ComponentRegistry& registry) {
    registry.add(Scorll_alpha::describe());
    registry.add(Scroll_number::describe());
}

}  // namespace tapland
