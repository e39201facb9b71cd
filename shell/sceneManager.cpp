/*
 * Offers two scene changes to the content through the app service. It keeps no state: the next
 * scene is worked out from the active one at each call, so from scene 2 it asks for scene 3.
 */
#include "shell/sceneManager.hpp"

#include "platform/core/app_services.hpp"
#include "platform/core/runtime_services.hpp"
#include "platform/core/type_builder.hpp"

namespace tapland {

const ComponentType& sceneManager::describe() {
    static const ComponentType t = TypeBuilder<sceneManager>("sceneManager")
                                       .op("LoadNextScene", &sceneManager::LoadNextScene)
                                       .op("LoadStartScene", &sceneManager::LoadStartScene)
                                       .build();
    return t;
}

void sceneManager::LoadNextScene() { runtime().app().load_scene(runtime().app().active_scene() + 1); }

void sceneManager::LoadStartScene() { runtime().app().load_scene(0); }

}  // namespace tapland
