#pragma once
// The scene tree: named objects with an active flag, a transform and components.
//
// Rules that must stay true (the game's boards rely on them):
// - Objects are never destroyed while a scene runs; raw GameObject* and Component* stay valid
//   until the scene is replaced (Runtime::reset_scene, which a content load calls) or the
//   Runtime goes. Anything kept across a scene change must be found again in the new tree.
// - Activating an object activates its subtree in tree order; each component whose object is now
//   active in the hierarchy gets on_created (first time only) and on_activated at once.
// - on_started runs once per component, after its first on_activated and before its first
//   on_frame (the runtime flushes pending starts; see runtime.hpp).
// - Deactivation gives on_deactivated at once and ends the component's timed routines.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"

namespace tapland {

class RuntimeServices;
class Component;
class Collider;
struct ComponentType;
class GameObject;

// What the tree tells the runtime it belongs to: attachments and activation changes, and the
// registered type of a component's class. The runtime implements it (runtime_services.hpp).
class SceneHost {
public:
    virtual void component_attached(Component& c, bool run_hooks) = 0;
    // o is active in the hierarchy now: its components not yet activated are activated.
    virtual void object_activated(GameObject& o) = 0;
    // o is inactive in the hierarchy now: its components still activated are deactivated.
    virtual void object_deactivated(GameObject& o) = 0;
    // The registered type of c's class, or null for an unregistered one.
    virtual const ComponentType* type_of(const Component& c) const = 0;
    // What the components of the tree ask of the runtime.
    virtual RuntimeServices& services() = 0;

protected:
    ~SceneHost() = default;
};

class GameObject {
public:
    GameObject(SceneHost& host, std::string name, GameObject* parent);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    // What the object's components ask of the runtime (runtime_services.hpp).
    RuntimeServices& runtime() const { return runtime_; }

    // --- tree ---
    GameObject* parent() const { return parent_; }
    GameObject& root();
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    // Adds a new child at the end; it starts with the given own active flag. No hooks run for
    // components until they are added (the loader builds the tree inactive-first).
    GameObject& add_child(std::string name, bool active = true);
    // The first direct child with this exact name, or null.
    GameObject* child(std::string_view name) const;
    // Resolves a slash-separated path downward from this object ("level1/Scroll_View1").
    // "" and "/" yield this object. Returns null if any step is missing.
    GameObject* find(std::string_view path) const;
    // Path from the root, "/" for the root itself, "level4/board/b3" otherwise.
    std::string path() const;
    // Index among the parent's children (0 for the root).
    int sibling_index() const;
    // True if `other` is this object or one of its ancestors.
    bool is_descendant_of(const GameObject& other) const;

    // --- activation ---
    bool active_self() const { return active_self_; }
    bool active_in_hierarchy() const;
    // Sets the own active flag; runs activation or deactivation hooks on the subtree where
    // the hierarchy state changes. Re-setting the same value does nothing. Whatever hooks
    // switch meanwhile, when it returns every component of the subtree has been told the
    // state its object has in the hierarchy (an inactive object keeps no live collider).
    void set_active(bool active);

    // --- transform (local values are relative to the parent; world units; degrees) ---
    Vec3 local_position() const { return local_position_; }
    void set_local_position(const Vec3& p) { local_position_ = p; }
    Vec3 local_scale() const { return local_scale_; }
    void set_local_scale(const Vec3& s) { local_scale_ = s; }
    // Local euler angles in degrees, each in [0, 360).
    Vec3 local_euler() const;
    void set_local_euler(const Vec3& e) { local_euler_ = e; }
    Quat local_rotation() const { return quat_from_euler(local_euler_); }

    Vec3 world_position() const;
    // Moves the object so that its world position becomes p. Works with zero scales in
    // ancestors along the axes that have them (those axes of p are ignored).
    void set_world_position(const Vec3& p);
    Quat world_rotation() const;
    // World euler angles, each in [0, 360).
    Vec3 world_euler() const;
    void set_world_euler(const Vec3& e);
    // Product of the scales from the root down, ignoring rotation (what a collider uses).
    Vec3 world_scale() const;
    Mat4 world_matrix() const;
    // Maps a world point into this object's local space (zero scales map to 0).
    Vec3 world_to_local(const Vec3& world) const;

    // --- components ---
    // Attaches a new component of type T at the end and runs its hooks if the object is active.
    template <class T, class... Args>
    T& add(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    // Attaches an already built component (the loader creates them by type name).
    Component& attach(std::unique_ptr<Component> c);
    // Attaches without running any hook even if active (the loader; hooks run at start).
    Component& attach_quietly(std::unique_ptr<Component> c);
    // The first component that is a T (or derives from it), or null.
    template <class T>
    T* get() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // The first component whose registered type name is `type_name`, or null (it reads the
    // tables, so it lives with them: component_table.cpp).
    Component* get(std::string_view type_name) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Runtime;
    // Runs the activation or deactivation hooks of every component in the subtree whose state
    // differs from its object's state in the hierarchy now.
    void sync_activation();
    Mat4 local_matrix() const;

    SceneHost& host_;
    RuntimeServices& runtime_;
    std::string name_;
    GameObject* parent_;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool active_self_ = true;
    // Until this game time the object takes no press near revealed_at_: a tap there revealed
    // it (Runtime::just_revealed).
    double revealed_until_s_ = -1;
    Vec2 revealed_at_{};
    Vec3 local_position_{};
    Vec3 local_scale_{1, 1, 1};
    Vec3 local_euler_{};
};

// A tag for the few platform classes the renderer looks for on every object every frame, set
// by their constructors (a subclass keeps its base's tag), so that walk reads one byte per
// component instead of trying a cast for each class.
enum class ComponentTag : uint8_t { Other, Sprite, Image, Text, ScrollView };

// Base of every component. Hooks are called by the runtime on the frame-loop thread only.
class Component {
public:
    virtual ~Component() = default;
    ComponentTag tag() const { return tag_; }

    GameObject& object() const { return *object_; }
    RuntimeServices& runtime() const;
    // The registered type of this component (set when attached), or null for unregistered ones.
    const ComponentType* type() const { return type_; }
    bool started() const { return started_; }
    // True from on_activated until the on_deactivated that follows it.
    bool activated() const { return activated_; }
    // True while the object is active in the hierarchy.
    bool active() const;

    // --- lifecycle hooks (see the rules at the top of this file) ---
    virtual void on_created() {}
    virtual void on_activated() {}
    virtual void on_started() {}
    virtual void on_deactivated() {}
    virtual void on_frame() {}
    // True while this component's on_frame changes something by the passage of time alone,
    // with no input, tween, delayed call or routine driving it (an inertia scroll, a clip, a
    // countdown): the frame loop does not rest then. A component whose on_frame only answers
    // input keeps the default.
    virtual bool animating() const { return false; }
    // Collider pointer hooks: pressed on this object's collider; every held frame after; release.
    virtual void on_pressed() {}
    virtual void on_dragged() {}
    virtual void on_released() {}
    // Trigger overlaps, delivered to the components of both objects once per change.
    virtual void on_overlap_enter(Collider& /*other*/) {}
    virtual void on_overlap_exit(Collider& /*other*/) {}
    // UI element hooks: pointer went down / up on this object's UI element.
    virtual void on_pointer_down() {}
    virtual void on_pointer_up() {}

protected:
    Component() = default;
    explicit Component(ComponentTag tag) : tag_(tag) {}

private:
    friend class GameObject;
    friend class Runtime;
    GameObject* object_ = nullptr;
    ComponentTag tag_ = ComponentTag::Other;
    const ComponentType* type_ = nullptr;
    bool created_ = false;
    bool activated_ = false;  // on_activated ran and on_deactivated has not yet
    bool started_ = false;
    bool start_pending_ = false;
};

}  // namespace tapland
