#pragma once
// Loads the next scene or the first one by build number.

#include "platform/core/component_table.hpp"

namespace tapland {

class sceneManager : public Component {
public:
    static const ComponentType& describe();
    // The scene after the active one; without one the platform logs an error and the game stays.
    void LoadNextScene();
    void LoadStartScene();  // build number 0
};

}  // namespace tapland
