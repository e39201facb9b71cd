#pragma once
// Every component type the game knows: the platform's and each game layer's.

#include "app/driver_probe.hpp"
#include "platform/component_table.hpp"
#include "platform/platform_types.hpp"

// Game layers join as they are built; a layer not there yet is simply not registered.
#if __has_include("shell/register.hpp")
#include "shell/register.hpp"
#define TAPLAND_HAS_SHELL 1
#endif
#if __has_include("boards/learn/register.hpp")
#include "boards/learn/register.hpp"
#define TAPLAND_HAS_LEARN 1
#endif
#if __has_include("boards/scroll/register.hpp")
#include "boards/scroll/register.hpp"
#define TAPLAND_HAS_SCROLL 1
#endif

namespace tapland {

// Adds every type to `registry`; the registry keeps pointers to the static tables.
inline void register_all_types(ComponentRegistry& registry) {
    register_platform_types(registry);
    registry.add(DriverProbe::describe());  // for driver test scenes
#ifdef TAPLAND_HAS_SHELL
    register_shell_types(registry);
#endif
#ifdef TAPLAND_HAS_LEARN
    register_learn_types(registry);
#endif
#ifdef TAPLAND_HAS_SCROLL
    register_scroll_types(registry);
#endif
}

}  // namespace tapland
