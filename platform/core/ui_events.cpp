#include "platform/core/ui_events.hpp"

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/input.hpp"
#include "platform/core/runtime.hpp"
#include "platform/core/ui.hpp"

namespace tapland {

namespace {
// A press turns into a scroll drag once the pointer has moved this far along a scrolling axis,
// in reference pixels of the UI canvas.
constexpr float kDragThresholdRefPx = 12.0f;

// Every raycast target of an active object, in draw order (tree order).
void collect_targets(GameObject& o, std::vector<UiElement*>& out) {
    if (!o.active_self()) return;
    for (const auto& c : o.components())
        if (auto* e = dynamic_cast<UiElement*>(c.get()); e && e->raycast_target) out.push_back(e);
    for (const auto& child : o.children()) collect_targets(*child, out);
}

// The viewports of the active scroll views: what lies below one is drawn clipped to its rectangle.
void collect_viewports(GameObject& o, std::vector<const UiElement*>& out) {
    if (!o.active_self()) return;
    if (const auto* s = o.get<ScrollView>()) out.push_back(&s->viewport_rect());
    for (const auto& child : o.children()) collect_viewports(*child, out);
}

// True if `e` lies below a viewport whose rectangle does not hold the point: it is not drawn
// there, so it takes no tap there either.
bool clipped_away(const UiElement& e, const Vec3& world, const std::vector<const UiElement*>& viewports) {
    for (const GameObject* o = e.object().parent(); o; o = o->parent())
        for (const UiElement* v : viewports)
            if (&v->object() == o && !v->contains(world)) return true;
    return false;
}

// The topmost element under the point that is drawn there: the last drawn one not clipped away.
UiElement* hit_test(Runtime& rt, const Vec3& world) {
    std::vector<UiElement*> targets;
    collect_targets(rt.root(), targets);
    std::vector<const UiElement*> viewports;
    collect_viewports(rt.root(), viewports);
    for (auto it = targets.rbegin(); it != targets.rend(); ++it)
        if ((*it)->contains(world) && !clipped_away(**it, world, viewports)) return *it;
    return nullptr;
}

// Where pointer hooks go for a hit: like UI events bubbling up to their handler, a label or
// icon inside a button stands for the button's object; otherwise the hit object itself.
GameObject* pointer_target(UiElement* hit) {
    if (!hit) return nullptr;
    for (GameObject* o = &hit->object(); o; o = o->parent())
        if (o->get<Button>()) return o;
    return &hit->object();
}

// The innermost scroll view, from the hit object up, whose viewport holds the point.
ScrollView* scroll_view_under(UiElement* hit, const Vec3& world) {
    if (!hit) return nullptr;
    for (GameObject* o = &hit->object(); o; o = o->parent())
        if (auto* s = o->get<ScrollView>(); s && s->content && s->viewport_rect().contains(world)) return s;
    return nullptr;
}

struct UiPointerState {
    // Which scene the pointers below belong to (Runtime::scene_generation).
    uint64_t scene = 0;
    GameObject* pressed = nullptr;
    ScrollView* scroll = nullptr;
    Vec3 press_world{};
    bool drag_started = false;

    void forget() {
        pressed = nullptr;
        scroll = nullptr;
        drag_started = false;
    }
};

// Distance in reference pixels (the root's scale maps them to world units).
float world_to_ref_px(Runtime& rt, float world) {
    const float s = std::fabs(rt.root().local_scale().x);
    return s > 0 ? world / s : world;
}

void on_press(Runtime& rt, UiPointerState& st, const Vec3& world) {
    UiElement* hit = hit_test(rt, world);
    // What a tap has just revealed under the finger takes this press as nothing.
    if (hit && rt.just_revealed(hit->object(), {world.x, world.y})) hit = nullptr;
    st.pressed = pointer_target(hit);
    st.scroll = scroll_view_under(hit, world);
    st.press_world = world;
    st.drag_started = false;
    if (st.scroll) st.scroll->velocity = {0, 0};  // a touch stops a coasting strip
    // Index loops: a hook may attach components to its own object.
    if (GameObject* o = st.pressed)
        for (size_t i = 0; i < o->components().size() && o->active_in_hierarchy(); ++i)
            o->components()[i]->on_pointer_down();
}

void on_held(Runtime& rt, UiPointerState& st, const Vec3& world) {
    ScrollView* s = st.scroll;
    if (!s || !s->active()) return;
    if (!st.drag_started) {
        const float dx = s->horizontal ? std::fabs(world.x - st.press_world.x) : 0.0f;
        const float dy = s->vertical ? std::fabs(world.y - st.press_world.y) : 0.0f;
        if (world_to_ref_px(rt, std::max(dx, dy)) <= kDragThresholdRefPx) return;
        st.drag_started = true;
        // The drag starts where the press was, so the content does not jump by the threshold.
        s->begin_drag(st.press_world);
    }
    s->drag_to(world, rt.frame_time_s());
}

void on_release(Runtime& rt, UiPointerState& st, const Vec3& world) {
    GameObject* pressed = st.pressed;
    const bool dragged = st.drag_started;
    if (st.scroll && dragged) st.scroll->end_drag();
    st.forget();
    if (!pressed) return;
    // Pointer-up goes to the pressed element wherever the pointer is now.
    for (size_t i = 0; i < pressed->components().size() && pressed->active_in_hierarchy(); ++i)
        pressed->components()[i]->on_pointer_up();
    if (dragged || !pressed->active_in_hierarchy()) return;
    if (pointer_target(hit_test(rt, world)) != pressed) return;
    if (Button* b = pressed->get<Button>(); b && b->interactable) b->click();
}

void ui_pointer_phase(Runtime& rt, UiPointerState& st) {
    // Objects of a replaced scene are gone: never touch them again. (Within a scene objects are
    // never destroyed, so the pointers stay good.)
    if (st.scene != rt.scene_generation()) {
        st.forget();
        st.scene = rt.scene_generation();
    }
    const Input& in = rt.input();
    const Vec3 world = rt.camera().screen_to_world(in.screen_position());
    if (in.went_down()) on_press(rt, st, rt.camera().screen_to_world(in.down_position()));
    if (in.held()) on_held(rt, st, world);
    if (in.went_up()) on_release(rt, st, world);
}
}  // namespace

void bind_ui_events(Runtime& runtime) {
    auto state = std::make_shared<UiPointerState>();
    Runtime* rt = &runtime;
    runtime.ui_events = [rt, state] { ui_pointer_phase(*rt, *state); };
}

}  // namespace tapland
