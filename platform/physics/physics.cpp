// Box colliders on Box2D 2.4, the point pick, trigger overlaps and collider pointer hooks.
//
// How the world is set up, and why:
// - Every collider is a dynamic body with gravity scale 0 and one sensor box. Box2D reports no
//   contacts between two static or kinematic bodies, so dynamic is the only kind that gives
//   trigger overlaps between any two colliders. A body moved by SetTransform
//   does not wake in Box2D and a sleeping pair is not re-tested, so sync wakes what it moves.
// - Boxes have no polygon skin (radius 0), so two boxes overlap exactly when they meet.
// - A box whose scaled width or height is below kMinExtent has no fixture at all: it cannot be
//   hit or overlap anything, and Box2D never sees a degenerate polygon.
// - A box whose size changes is reshaped in place (Box2D allows changing a fixture's shape as
//   long as its vertex count stays) and its broad-phase box refreshed with SetTransform. Destroying
//   and re-creating the fixture would end and re-begin its contacts for nothing.
//
// Overlaps: the contact listener only counts, per pair of colliders, how many Box2D contacts
// touch, and notes the pair. After the step each noted pair whose touching state differs from what
// its objects were last told gets one enter or one exit. So a contact that ends and begins again
// before we look (a reshaped fixture) raises nothing, and no game hook ever runs inside Box2D.
// A collider that leaves the world (its object went inactive) ends its contacts at once; the
// exit is delivered in the next physics step, before pointer hooks and on_frame, like every other;
// if it comes back into the world before then, still overlapping, that step raises exit then enter.
//
// Exit on deactivation goes to both objects, the one that went inactive included: every component
// that was told an overlap began is told when it ended, so enter and exit stay paired for anyone
// who counts them. The same pairing is why a pair's event goes to all components of both objects
// even if a hook deactivates one of them halfway.

#include "platform/core/physics.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

#include "platform/core/component_table.hpp"
#include "platform/core/input.hpp"
#include "platform/core/runtime_control.hpp"  // make_box2d_physics
#include "platform/core/type_builder.hpp"
#include "platform/core/ui.hpp"

namespace tapland {

namespace {

constexpr float kMinExtent = 1e-4f;  // world units; a thinner box is no shape
constexpr float kPickHalfBox = 1e-4f;  // world units; the query box around a picked point
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();  // never equal: "not yet seen"

bool same(const Quat& a, const Quat& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

Collider* collider_of(b2Fixture* f) {
    return reinterpret_cast<Collider*>(f->GetBody()->GetUserData().pointer);
}

using PairKey = std::pair<const Collider*, const Collider*>;

PairKey key_of(const Collider* a, const Collider* b) {
    return std::less<const Collider*>()(a, b) ? PairKey{a, b} : PairKey{b, a};
}

// Sibling indices from the root down: comparing two of these orders objects as a pre-order walk
// does (an ancestor before its descendants, earlier siblings first).
std::vector<int> tree_path(const GameObject& o) {
    std::vector<int> path;
    for (const GameObject* p = &o; p->parent(); p = p->parent()) path.push_back(p->sibling_index());
    std::reverse(path.begin(), path.end());
    return path;
}

int component_index(const Collider& c) {
    const auto& cs = c.object().components();
    for (size_t i = 0; i < cs.size(); ++i)
        if (cs[i].get() == &c) return int(i);
    return -1;
}

int sorting_order_of(const GameObject& o) {
    const SpriteRenderer* s = o.get<SpriteRenderer>();
    return s ? s->sorting_order : 0;
}

// An object's world transform as the scene defines it (GameObject::world_matrix, world_rotation
// and world_scale), computed once per ancestor and pass: colliders share their ancestors, and
// each level costs a rotation built from euler angles.
struct WorldFrame {
    Mat4 matrix;
    Quat rotation;
    Vec3 scale;
};

// Where a collider's box sits in the world: centre, rotation and scale.
struct BoxPlacement {
    Vec3 centre;
    Quat rotation;
    Vec3 scale;
};

class FrameCache {
public:
    void clear() { frames_.clear(); }  // keeps its memory: a frame allocates nothing here
    // Places a box centred at `offset` (local units) on `o`. Only ancestors are kept: the
    // object itself is rarely asked for again, and keeping it would make every look-up scan past
    // all the colliders. The object's own full matrix is never needed, only the one point.
    // `r` is the object's local rotation (callers keep it between frames).
    BoxPlacement place(const GameObject& o, const Quat& r, Vec2 offset) {
        const Vec3 s = o.local_scale();
        Vec3 point = o.local_position();
        if (offset.x != 0 || offset.y != 0) point = point + r.rotate({offset.x * s.x, offset.y * s.y, 0});
        const GameObject* p = o.parent();
        if (!p) return {point, r, s};
        const WorldFrame& up = ancestor(*p);
        return {up.matrix.transform_point(point), up.rotation * r,
                {up.scale.x * s.x, up.scale.y * s.y, up.scale.z * s.z}};
    }

private:
    static WorldFrame local(const GameObject& o) {
        const Quat r = o.local_rotation();
        return {Mat4::trs(o.local_position(), r, o.local_scale()), r, o.local_scale()};
    }
    static WorldFrame below(const WorldFrame& up, const GameObject& o) {
        WorldFrame f = local(o);
        f.matrix = up.matrix * f.matrix;
        f.rotation = up.rotation * f.rotation;
        f.scale = {up.scale.x * f.scale.x, up.scale.y * f.scale.y, up.scale.z * f.scale.z};
        return f;
    }
    const WorldFrame& ancestor(const GameObject& o) {
        // Siblings come one after another, so the entry wanted is usually the last one.
        for (size_t i = frames_.size(); i-- > 0;)
            if (frames_[i].first == &o) return frames_[i].second;
        const GameObject* p = o.parent();
        const WorldFrame f = p ? below(ancestor(*p), o) : local(o);
        frames_.emplace_back(&o, f);
        return frames_.back().second;
    }

    std::vector<std::pair<const GameObject*, WorldFrame>> frames_;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// The world

// The Box2D world: one static body per collider, sensors only.
class Box2dPhysics final : public Physics {
public:
    Box2dPhysics();
    ~Box2dPhysics() override;
    Collider* pick(Vec2 world_point) override;
    void step(float dt_s) override;
    void pointer_hooks(const Input& input, const Camera& camera) override;
    void add(Collider& c) override;
    void remove(Collider& c) override;
    size_t collider_count() const override;

private:
    void forget(Collider& c) override;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

struct Box2dPhysics::Impl : b2ContactListener {
    // What the world holds for one collider; the cached pose avoids touching Box2D when the
    // object has not moved.
    struct Entry {
        Collider* collider;
        b2Body* body;
        b2Fixture* fixture = nullptr;  // null while the box is too small to be a shape
        Vec2 half{-1, -1};             // half extents in world units as last built
        b2Vec2 position{0, 0};
        float angle_rad = 0;
        // Rotations kept from the last sync: turning euler angles into a rotation and back costs
        // more than all the rest of a still collider's sync.
        Vec3 local_euler{kNaN, kNaN, kNaN};
        Quat local_rotation;
        Quat world_rotation{kNaN, kNaN, kNaN, kNaN};
    };
    struct PairState {
        Collider* a;
        Collider* b;
        int touching = 0;       // Box2D contacts of this pair that touch right now
        bool reported = false;  // the objects were told "enter" and not yet "exit"
        bool left = false;      // a collider of the pair left the world since the last dispatch
    };

    b2World world{b2Vec2(0, 0)};
    std::vector<Entry> entries;           // colliders in the world
    std::vector<Collider*> known;         // every collider whose physics_ points here
    std::map<PairKey, PairState> pairs;   // pairs touching or still to be told
    std::vector<PairKey> changed;         // pairs noted since the last dispatch, in order
    FrameCache frames;                    // world transforms of one sync pass
    GameObject* pressed = nullptr;        // the object under the current press
    Collider* pressed_collider = nullptr;

    Impl() {
        world.SetContactListener(this);
        world.SetContinuousPhysics(false);  // nothing here moves by velocity: no time of impact
    }

    void BeginContact(b2Contact* contact) override { note(contact, +1); }
    void EndContact(b2Contact* contact) override { note(contact, -1); }

    void note(b2Contact* contact, int delta) {
        Collider* a = collider_of(contact->GetFixtureA());
        Collider* b = collider_of(contact->GetFixtureB());
        auto [it, fresh] = pairs.try_emplace(key_of(a, b), PairState{a, b});
        // The object earlier in the tree hears of the pair first, whatever order Box2D keeps.
        if (fresh && tree_path(b->object()) < tree_path(a->object())) std::swap(it->second.a, it->second.b);
        it->second.touching += delta;
        changed.push_back(it->first);
    }

    Entry* find(const Collider& c) {
        for (Entry& e : entries)
            if (e.collider == &c) return &e;
        return nullptr;
    }

    // Moves and reshapes one body to match its object. Only touches Box2D when something changed;
    // a body that changed is woken, and one left alone falls asleep, so still colliders cost
    // Box2D nothing (a contact between two sleeping bodies is not re-tested, and nothing about it
    // can have changed).
    void sync(Entry& e, FrameCache& frames) {
        const Collider& c = *e.collider;
        const GameObject& o = c.object();
        const Vec3 euler = o.local_euler();
        if (!(euler == e.local_euler)) {
            e.local_euler = euler;
            e.local_rotation = quat_from_euler(euler);
        }
        const BoxPlacement f = frames.place(o, e.local_rotation, c.offset);
        const Vec2 half{std::fabs(c.size.x * f.scale.x) * 0.5f, std::fabs(c.size.y * f.scale.y) * 0.5f};
        const b2Vec2 position(f.centre.x, f.centre.y);
        float angle = e.angle_rad;
        if (!same(f.rotation, e.world_rotation)) {
            e.world_rotation = f.rotation;
            angle = euler_from_quat(f.rotation).z * kDegToRad;
        }
        if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(angle) ||
            !std::isfinite(half.x) || !std::isfinite(half.y)) {
            // A broken transform (an infinite scale, say) would corrupt Box2D's tree: the box
            // stays where it was last, without a shape, until its object is sane again.
            if (e.fixture) reshape(e, {0, 0});
            return;
        }
        const bool reshaped = !(half == e.half);
        if (reshaped) reshape(e, half);
        if (reshaped || position != e.position || angle != e.angle_rad) {
            e.body->SetTransform(position, angle);
            e.body->SetAwake(true);
            e.position = position;
            e.angle_rad = angle;
        }
    }

    void reshape(Entry& e, Vec2 half) {
        e.half = half;
        const bool solid = half.x * 2 >= kMinExtent && half.y * 2 >= kMinExtent;
        if (!solid) {
            if (e.fixture) e.body->DestroyFixture(e.fixture);  // ends its contacts
            e.fixture = nullptr;
            return;
        }
        if (e.fixture) {
            auto* box = static_cast<b2PolygonShape*>(e.fixture->GetShape());
            box->SetAsBox(half.x, half.y);
            box->m_radius = 0;
            return;
        }
        b2PolygonShape box;
        box.SetAsBox(half.x, half.y);
        box.m_radius = 0;
        b2FixtureDef def;
        def.shape = &box;
        def.isSensor = true;
        def.density = 0;  // no mass from the shape: a sensor box needs none
        e.fixture = e.body->CreateFixture(&def);
    }

    void sync_all() {
        frames.clear();
        for (Entry& e : entries) sync(e, frames);
    }

    void drop_records_of(const Collider& c) {
        for (auto it = pairs.begin(); it != pairs.end();) {
            if (it->second.a == &c || it->second.b == &c) it = pairs.erase(it);
            else ++it;
        }
        std::erase_if(changed, [&](const PairKey& k) { return k.first == &c || k.second == &c; });
        if (pressed_collider == &c) {
            pressed = nullptr;
            pressed_collider = nullptr;
        }
    }
};

Box2dPhysics::Box2dPhysics() : impl_(std::make_unique<Impl>()) {}

std::unique_ptr<Physics> make_box2d_physics() { return std::make_unique<Box2dPhysics>(); }

Box2dPhysics::~Box2dPhysics() {
    // Colliders normally leave before the world does; any left behind must not reach back.
    impl_->world.SetContactListener(nullptr);
    for (Collider* c : impl_->known) {
        c->body = nullptr;
        set_world_of(*c, nullptr);
    }
}

size_t Box2dPhysics::collider_count() const { return impl_->entries.size(); }

void Box2dPhysics::add(Collider& c) {
    Impl& s = *impl_;
    if (world_of(c) != this) {
        set_world_of(c, this);
        s.known.push_back(&c);
    }
    if (c.body) return;
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.gravityScale = 0;
    def.fixedRotation = true;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    b2Body* body = s.world.CreateBody(&def);
    c.body = body;
    s.entries.push_back({&c, body});
    // Placed at once, so a pick in the same frame already finds it.
    s.frames.clear();
    s.sync(s.entries.back(), s.frames);
}

void Box2dPhysics::remove(Collider& c) {
    Impl& s = *impl_;
    Impl::Entry* e = s.find(c);
    if (!e) return;
    // Box2D ends the body's touching contacts here; their exits go out in the next step. The pair
    // is marked so that leaving and coming back before then still reads as an exit and an enter.
    s.world.DestroyBody(e->body);
    for (auto& [key, pair] : s.pairs)
        if (pair.reported && (pair.a == &c || pair.b == &c)) pair.left = true;
    c.body = nullptr;
    *e = s.entries.back();
    s.entries.pop_back();
}

void Box2dPhysics::forget(Collider& c) {
    remove(c);
    impl_->drop_records_of(c);
    std::erase(impl_->known, &c);
    set_world_of(c, nullptr);
}

// ---------------------------------------------------------------------------------------------
// The step and overlap hooks

namespace {
// One overlap change goes to every component of both objects, each told about the other.
void tell_both(Collider* a, Collider* b, void (Component::*hook)(Collider&)) {
    for (auto [self, other] : {std::pair{a, b}, std::pair{b, a}}) {
        const auto& components = self->object().components();
        for (size_t i = 0; i < components.size(); ++i) (components[i].get()->*hook)(*other);
    }
}
}  // namespace

void Box2dPhysics::step(float dt_s) {
    Impl& s = *impl_;
    s.sync_all();
    // No joints or solid contacts: one iteration of each solver is all there is to do.
    s.world.Step(std::max(dt_s, 0.0f), 1, 1);

    // Hooks may deactivate objects, which notes new changes: those wait for the next step.
    std::vector<PairKey> changed;
    changed.swap(s.changed);
    struct Told {
        Collider* a;
        Collider* b;
        bool exit, enter;
    };
    std::vector<Told> told;
    for (const PairKey& key : changed) {
        auto it = s.pairs.find(key);
        if (it == s.pairs.end()) continue;
        auto& pair = it->second;
        Collider* a = pair.a;
        Collider* b = pair.b;
        const bool touching = pair.touching > 0;
        const bool exit = pair.reported && (pair.left || !touching);
        const bool enter = touching && (!pair.reported || exit);
        pair.reported = touching;
        pair.left = false;
        if (!touching) s.pairs.erase(it);
        if (exit || enter) told.push_back({a, b, exit, enter});
    }
    // Within one step every overlap that ended is told before any that began, whatever the
    // pairs' order: a box that slid off one collider onto the next within a single frame has
    // entering the next one as its latest event (the jigsaw pieces' drop rule reads it so).
    for (const Told& t : told)
        if (t.exit) tell_both(t.a, t.b, &Component::on_overlap_exit);
    for (const Told& t : told)
        if (t.enter) tell_both(t.a, t.b, &Component::on_overlap_enter);
}

// ---------------------------------------------------------------------------------------------
// The point pick

// Among several colliders under the point, the one drawn on top wins: the highest sorting order
// of the object's SpriteRenderer (0 without one), then the object latest in tree order (drawn
// last), then the collider attached last to that object.
Collider* Box2dPhysics::pick(Vec2 world_point) {
    Impl& s = *impl_;
    // Objects may have moved since the step (UI events, pointer hooks, earlier on_frame hooks).
    s.sync_all();

    struct Query : b2QueryCallback {
        b2Vec2 point;
        std::vector<Collider*> hits;
        bool ReportFixture(b2Fixture* f) override {
            if (f->TestPoint(point)) hits.push_back(collider_of(f));
            return true;
        }
    } query;
    query.point = b2Vec2(world_point.x, world_point.y);
    b2AABB box;
    box.lowerBound = query.point - b2Vec2(kPickHalfBox, kPickHalfBox);
    box.upperBound = query.point + b2Vec2(kPickHalfBox, kPickHalfBox);
    s.world.QueryAABB(&query, box);

    Collider* best = nullptr;
    int best_order = 0;
    std::vector<int> best_path;
    for (Collider* c : query.hits) {
        const int order = sorting_order_of(c->object());
        if (!best || order > best_order) {
            best = c, best_order = order, best_path = tree_path(c->object());
            continue;
        }
        if (order < best_order) continue;
        std::vector<int> path = tree_path(c->object());
        if (path > best_path || (path == best_path && component_index(*c) > component_index(*best)))
            best = c, best_path = std::move(path);
    }
    // A collider that a tap has just revealed under the finger swallows the press (it does not
    // fall through to what lies below either).
    if (best && best->runtime().just_revealed(best->object(), world_point)) return nullptr;
    return best;
}

// ---------------------------------------------------------------------------------------------
// Collider pointer hooks

namespace {
// Calls `hook` on each component of `o` while `o` stays active.
template <class Hook>
void send(GameObject& o, Hook hook) {
    const auto& components = o.components();
    for (size_t i = 0; i < components.size() && o.active_in_hierarchy(); ++i) hook(*components[i]);
}
}  // namespace

void Box2dPhysics::pointer_hooks(const Input& input, const Camera& camera) {
    Impl& s = *impl_;
    if (s.pressed && !s.pressed->active_in_hierarchy()) {
        s.pressed = nullptr;  // an object that went inactive while held is let go without hooks
        s.pressed_collider = nullptr;
    }
    auto release = [&] {
        GameObject* o = s.pressed;
        s.pressed = nullptr;
        s.pressed_collider = nullptr;
        if (o) send(*o, [](Component& c) { c.on_released(); });
    };

    // Both edges in one frame: still held at the end means the old press ended first.
    const bool release_first = input.went_up() && input.went_down() && input.held();
    if (release_first) release();

    if (input.went_down()) {
        const Vec3 p = camera.screen_to_world(input.screen_position());
        if (Collider* hit = pick({p.x, p.y})) {
            s.pressed = &hit->object();
            s.pressed_collider = hit;
            send(*s.pressed, [](Component& c) { c.on_pressed(); });
        }
    } else if (s.pressed && input.held()) {
        send(*s.pressed, [](Component& c) { c.on_dragged(); });
    }

    if (input.went_up() && !release_first) release();
}

}  // namespace tapland
