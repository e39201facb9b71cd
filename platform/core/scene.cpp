#include "platform/core/scene.hpp"

#include <cassert>
#include <cmath>


namespace tapland {

GameObject::GameObject(SceneHost& host, std::string name, GameObject* parent)
    : host_(host), runtime_(host.services()), name_(std::move(name)), parent_(parent) {}

GameObject::~GameObject() = default;

GameObject& GameObject::root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

GameObject& GameObject::add_child(std::string name, bool active) {
    auto child = std::make_unique<GameObject>(host_, std::move(name), this);
    child->active_self_ = active;
    children_.push_back(std::move(child));
    return *children_.back();
}

GameObject* GameObject::child(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

GameObject* GameObject::find(std::string_view path) const {
    auto* o = const_cast<GameObject*>(this);
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        if (!step.empty()) {
            o = o->child(step);
            if (!o) return nullptr;
        }
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return o;
}

std::string GameObject::path() const {
    if (!parent_) return "/";
    std::string p = name_;
    for (const GameObject* o = parent_; o && o->parent_; o = o->parent_) p = o->name_ + "/" + p;
    return p;
}

int GameObject::sibling_index() const {
    if (!parent_) return 0;
    for (size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i].get() == this) return int(i);
    return 0;
}

bool GameObject::is_descendant_of(const GameObject& other) const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (o == &other) return true;
    return false;
}

bool GameObject::active_in_hierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_self_) return false;
    return true;
}

void GameObject::set_active(bool active) {
    if (active_self_ == active) return;
    active_self_ = active;
    sync_activation();
}

// Every object of the subtree is brought to the state it has now, whatever the hooks do on the
// way: a hook may switch objects on or off anywhere, also below an object whose own change is
// still being handed down (the picture book hides its page while the book is closing). Each
// such switch walks its own subtree at once, and this walk, reaching an object later, finds it
// in its current state; object_activated / object_deactivated only act on components whose
// state differs, so an object visited twice is told once. Branches whose own flag is off are
// walked too: they hold nothing active unless a hook left it so, and that is what must not stay.
void GameObject::sync_activation() {
    if (active_in_hierarchy()) host_.object_activated(*this);
    else host_.object_deactivated(*this);
    // Index loop: hooks may add children (never remove them).
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->sync_activation();
}

Vec3 GameObject::local_euler() const {
    return {wrap_degrees(local_euler_.x), wrap_degrees(local_euler_.y), wrap_degrees(local_euler_.z)};
}

Mat4 GameObject::local_matrix() const { return Mat4::trs(local_position_, local_rotation(), local_scale_); }

Mat4 GameObject::world_matrix() const {
    Mat4 m = local_matrix();
    for (const GameObject* o = parent_; o; o = o->parent_) m = o->local_matrix() * m;
    return m;
}

Vec3 GameObject::world_position() const {
    if (!parent_) return local_position_;
    return parent_->world_matrix().transform_point(local_position_);
}

namespace {
float safe_inverse(float s) { return std::fabs(s) < 1e-12f ? 0.0f : 1.0f / s; }

// Maps a point from the parent space of `o` into the local space of `o`.
Vec3 parent_to_local(const GameObject& o, const Vec3& p) {
    const Vec3 d = o.local_rotation().inverse().rotate(p - o.local_position());
    const Vec3 s = o.local_scale();
    return {d.x * safe_inverse(s.x), d.y * safe_inverse(s.y), d.z * safe_inverse(s.z)};
}
}  // namespace

Vec3 GameObject::world_to_local(const Vec3& world) const {
    std::vector<const GameObject*> chain;
    for (const GameObject* o = this; o; o = o->parent_) chain.push_back(o);
    Vec3 p = world;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) p = parent_to_local(**it, p);
    return p;
}

void GameObject::set_world_position(const Vec3& p) {
    if (!parent_) {
        local_position_ = p;
        return;
    }
    // Into the parent's space; an axis that a zero scale flattens keeps its local value.
    Vec3 local = parent_->world_to_local(p);
    const Vec3 ws = parent_->world_scale();
    if (std::fabs(ws.x) < 1e-12f) local.x = local_position_.x;
    if (std::fabs(ws.y) < 1e-12f) local.y = local_position_.y;
    if (std::fabs(ws.z) < 1e-12f) local.z = local_position_.z;
    local_position_ = local;
}

Quat GameObject::world_rotation() const {
    Quat q = local_rotation();
    for (const GameObject* o = parent_; o; o = o->parent_) q = o->local_rotation() * q;
    return q;
}

Vec3 GameObject::world_euler() const { return euler_from_quat(world_rotation()); }

void GameObject::set_world_euler(const Vec3& e) {
    if (!parent_) {
        local_euler_ = e;
        return;
    }
    const Quat parent_world = parent_->world_rotation();
    // With an unrotated parent chain the angles pass through unchanged, keeping their sign.
    if (std::fabs(parent_world.w) > 0.999999f) {
        local_euler_ = e;
        return;
    }
    local_euler_ = euler_from_quat(parent_world.inverse() * quat_from_euler(e));
}

Vec3 GameObject::world_scale() const {
    Vec3 s = local_scale_;
    for (const GameObject* o = parent_; o; o = o->parent_) {
        const Vec3 p = o->local_scale_;
        s = {s.x * p.x, s.y * p.y, s.z * p.z};
    }
    return s;
}

Component& GameObject::attach(std::unique_ptr<Component> c) {
    Component& ref = attach_quietly(std::move(c));
    host_.component_attached(ref, true);
    return ref;
}

Component& GameObject::attach_quietly(std::unique_ptr<Component> c) {
    c->object_ = this;
    c->type_ = host_.type_of(*c);
    components_.push_back(std::move(c));
    return *components_.back();
}

RuntimeServices& Component::runtime() const { return object_->runtime(); }

bool Component::active() const { return object_ && object_->active_in_hierarchy(); }

}  // namespace tapland
