#pragma once
// The component types of the scrolling boards, for the registry.

#include "platform/core/component_table.hpp"

namespace tapland {

// Adds Scorll_alpha and Scroll_number.
void register_scroll_types(ComponentRegistry& registry);

}  // namespace tapland
