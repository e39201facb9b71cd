#pragma once
// Registers every component type of the platform: sprites, UI elements, colliders, audio sources.

namespace tapland {
class ComponentRegistry;
void register_platform_types(ComponentRegistry& registry);
}  // namespace tapland
