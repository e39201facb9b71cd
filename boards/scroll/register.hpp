#pragma once
// The component types of the scrolling boards, for the registry.

#include "platform/core/component_table.hpp"

namespace tapland {

// Adds the scrolling alphabet and the scrolling numbers.
void register_scroll_types(ComponentRegistry& registry);

}  // namespace tapland
