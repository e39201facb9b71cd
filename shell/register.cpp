#include "shell/register.hpp"

#include "shell/AudioManager.hpp"
#include "shell/game_controller.hpp"
#include "shell/Learn_basics.hpp"
#include "shell/Property.hpp"
#include "shell/countdown_time.hpp"
#include "shell/cursor_eff.hpp"
#include "shell/grownups_gate.hpp"
#include "shell/hold_to_click.hpp"
#include "shell/instruction.hpp"
#include "shell/panal.hpp"
#include "shell/sceneManager.hpp"

namespace tapland {

void register_shell_types(ComponentRegistry& registry) {
    registry.add(GameController::describe());
    registry.add(AudioManager::describe());
    registry.add(Property::describe());
    registry.add(cursor_eff::describe());
    registry.add(hold_to_click::describe());
    registry.add(countdown_time::describe());
    registry.add(Instruction::describe());
    registry.add(panal::describe());
    registry.add(grownups_gate::describe());
    registry.add(Learn_basics::describe());
    registry.add(sceneManager::describe());
}

}  // namespace tapland
