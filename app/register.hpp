#pragma once
// Every component type the game knows: the platform's and each game layer's.

#include "app/driver_probe.hpp"
#include "platform/core/component_table.hpp"
#include "platform/core/platform_types.hpp"

#include "ads/register.hpp"
#include "boards/find/register.hpp"
#include "boards/learn/register.hpp"
#include "boards/puzzle/register.hpp"
#include "boards/scroll/register.hpp"
#include "shell/register.hpp"

namespace tapland {

// Adds every type to `registry`; the registry keeps pointers to the static tables.
inline void register_all_types(ComponentRegistry& registry) {
    register_platform_types(registry);
    registry.add(DriverProbe::describe());  // for driver test scenes
    register_shell_types(registry);
    register_learn_types(registry);
    register_scroll_types(registry);
    register_puzzle_types(registry);
    register_ads_types(registry);
    register_find_types(registry);
}

}  // namespace tapland
