/*
 * Hands the registry the description of each shell component, one add per type. The names the
 * content uses come from these descriptions and not from the C++ classes: SceneLoader goes in as
 * "sceneManager", PanelOpener as "panal", so renaming a class leaves the content untouched.
 */
#include "shell/register.hpp"

#include "shell/countdown_label.hpp"
#include "shell/counting_log.hpp"
#include "shell/game_controller.hpp"
#include "shell/grownups_gate.hpp"
#include "shell/hold_button.hpp"
#include "shell/instruction.hpp"
#include "shell/item_property.hpp"
#include "shell/panel_opener.hpp"
#include "shell/press_marker.hpp"
#include "shell/scene_loader.hpp"
#include "shell/sound_registry.hpp"

namespace tapland {

void register_shell_types(ComponentRegistry& registry) {
    registry.add(GameController::describe());
    registry.add(SoundRegistry::describe());
    registry.add(ItemProperty::describe());
    registry.add(PressMarker::describe());
    registry.add(HoldButton::describe());
    registry.add(CountdownLabel::describe());
    registry.add(Instruction::describe());
    registry.add(PanelOpener::describe());
    registry.add(GrownupsGate::describe());
    registry.add(CountingLog::describe());
    registry.add(SceneLoader::describe());
}

}  // namespace tapland
