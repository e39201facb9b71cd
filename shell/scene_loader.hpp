#pragma once
// Loads the next scene or the first one by build number.

#include "platform/core/component_table.hpp"

namespace tapland {

class SceneLoader : public Component {
public:
    static const ComponentType& describe();
    // The scene after the active one; without one the platform logs an error and the game stays.
    void load_next_scene();
    void load_start_scene();  // build number 0
};

}  // namespace tapland
