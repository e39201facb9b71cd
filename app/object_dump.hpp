#pragma once
// The driver's one-line pictures of scene objects: `dump`, `list` and `components`.

#include <string>

namespace tapland {

class GameObject;

// "active=SELF/INHIERARCHY pos=X,Y,Z lpos=X,Y,Z scale=X,Y,Z rot=X,Y,Z" followed, where the
// object has them, by " sort=N sprite=NAME text=\"...\" fill=F collider=W,H". pos is the world
// position, lpos the local one, scale the local scale, rot the world euler angles in [0, 360).
std::string dump_object(const GameObject& o);
// "[NAME, NAME, ...]": the children's names in order.
std::string list_children(const GameObject& o);
// "[TYPE, ...]": the registered type names of the components in order ("?" if unregistered).
std::string list_components(const GameObject& o);

}  // namespace tapland
