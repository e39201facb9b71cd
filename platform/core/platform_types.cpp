/*
 * Fills a registry with the platform's component types: the UI types first, then the collider, the
 * audio source and the object switch.
 */
#include "platform/core/platform_types.hpp"

#include "platform/core/audio.hpp"
#include "platform/core/component_table.hpp"
#include "platform/core/object_switch.hpp"
#include "platform/core/physics.hpp"
#include "platform/core/ui.hpp"

namespace tapland {

void register_platform_types(ComponentRegistry& registry) {
    register_ui_types(registry);
    registry.add(Collider::describe());
    registry.add(AudioSource::describe());
    registry.add(ObjectSwitch::describe());
}

}  // namespace tapland
