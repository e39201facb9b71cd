/*
 * Turns two content operations into load requests to the app service. Nothing is remembered
 * between calls; the target is either 0 or the active scene's number plus one, read at the moment
 * of the call.
 */
#include "shell/scene_loader.hpp"

#include "platform/core/app_services.hpp"
#include "platform/core/runtime_services.hpp"
#include "platform/core/type_builder.hpp"

namespace tapland {

const ComponentType& SceneLoader::describe() {
    static const ComponentType t = TypeBuilder<SceneLoader>("sceneManager")
                                       .op("LoadNextScene", &SceneLoader::load_next_scene)
                                       .op("LoadStartScene", &SceneLoader::load_start_scene)
                                       .build();
    return t;
}

void SceneLoader::load_next_scene() { runtime().app().load_scene(runtime().app().active_scene() + 1); }

void SceneLoader::load_start_scene() { runtime().app().load_scene(0); }

}  // namespace tapland
