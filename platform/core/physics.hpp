#pragma once
// 2D physics on Box2D: box colliders that follow their objects, the point pick, trigger
// overlaps and pointer hooks on colliders. No Box2D type appears here.

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/scene.hpp"

namespace tapland {

class Physics;

// A box collider (always a trigger). Its size is in the object's local units and is scaled by
// the object's world scale (x and y). A size of 0 by 0 cannot be hit.
class Collider final : public Component {
public:
    Vec2 size{1, 1};      // local units
    Vec2 offset{0, 0};    // local units, centre of the box relative to the object
    void on_activated() override;
    void on_deactivated() override;
    ~Collider() override;
    // Engine-side body, owned by Physics; null while the collider is out of the world.
    void* body = nullptr;

    // Type "BoxCollider2D" with the fields "size" and "offset".
    static const ComponentType& describe();

private:
    friend class Physics;
    Physics* physics_ = nullptr;  // the world that knows this collider (set at its first add)
};

// The physics world a runtime steps; the Box2D one (platform/physics) is made by
// make_box2d_physics (runtime_control.hpp), which RuntimeOptions names by default.
class Physics {
public:
    virtual ~Physics() = default;

    // The collider under a world point (a zero-length cast), or null. Among several, the one
    // drawn on top wins: highest sorting order of its object's sprite, then latest in the tree.
    // None while that one was just revealed by a tap (Runtime::just_revealed).
    virtual Collider* pick(Vec2 world_point) = 0;
    // Colliders follow their objects; overlap enter/exit hooks go to both objects. Frame phase 2.
    virtual void step(float dt_s) = 0;
    // Collider pointer hooks for this frame's pointer (frame phase 3, after the UI events):
    // on_pressed on the collider under a press, on_dragged every later held frame, on_released
    // at the release wherever the pointer is. Inactive objects get nothing.
    virtual void pointer_hooks(const class Input& input, const class Camera& camera) = 0;

    // Called by Collider as it enters and leaves the world.
    virtual void add(Collider& c) = 0;
    virtual void remove(Collider& c) = 0;

    // Number of colliders in the world right now (active objects only).
    virtual size_t collider_count() const = 0;

protected:
    friend class Collider;
    // A collider is being destroyed: it leaves the world and every record of it goes, with no
    // hooks (objects are only destroyed with their whole tree).
    virtual void forget(Collider& c) = 0;
    // The world that knows `c` (the one its destruction tells), null once it has left for good.
    static Physics* world_of(const Collider& c) { return c.physics_; }
    static void set_world_of(Collider& c, Physics* world) { c.physics_ = world; }
};

}  // namespace tapland
