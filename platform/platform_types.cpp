/*
 * Fills the caller's component registry with type descriptions: the UI types through their own
 * helper first, then three more, each supplied by its class's describe().
 */
#include "platform/platform_types.hpp"

#include "platform/audio.hpp"
#include "platform/component_table.hpp"
#include "platform/object_switch.hpp"
#include "platform/physics.hpp"
#include "platform/ui.hpp"

namespace tapland {

void register_platform_types(ComponentRegistry& registry) {
    register_ui_types(registry);
    registry.add(Collider::describe());
    registry.add(AudioSource::describe());
    registry.add(ObjectSwitch::describe());
}

}  // namespace tapland
