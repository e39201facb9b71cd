#pragma once
// The component types of the ads layer.

#include "platform/core/component_table.hpp"

namespace tapland {

void register_ads_types(ComponentRegistry& registry);

}  // namespace tapland
