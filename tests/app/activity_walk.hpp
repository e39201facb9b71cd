#pragma once
// The whole game, as a child who tries everything plays it: open one activity, tap everything
// in it, leave, then open every other activity and tap everything there. Whatever an activity
// left behind, a tap on a picture of the open activity reaches that activity's picture, and no
// object that is closed keeps a live collider. The activities are the registry's; the walk
// also checks that the registry and the loaded scene agree.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "boards/find/register.hpp"
#include "boards/learn/register.hpp"
#include "boards/puzzle/register.hpp"
#include "boards/registry.hpp"
#include "boards/scroll/register.hpp"
#include "platform/core/input.hpp"
#include "platform/core/physics.hpp"
#include "platform/core/runtime_control.hpp"
#include "platform/core/ui.hpp"
#include "shell/game_controller.hpp"
#include "tests/support/input_lock.hpp"

namespace tapland::walk {

inline void collect(GameObject& o, std::vector<GameObject*>& colliders, std::vector<GameObject*>& buttons) {
    if (!o.active_self()) return;
    if (o.get<Collider>()) colliders.push_back(&o);
    if (o.get<Button>()) buttons.push_back(&o);
    for (const auto& c : o.children()) collect(*c, colliders, buttons);
}

// Every component type found in the subtree of `o`, active or not.
inline void types_in(const GameObject& o, std::set<std::string>& types) {
    for (const auto& c : o.components())
        if (c->type()) types.insert(c->type()->name);
    for (const auto& child : o.children()) types_in(*child, types);
}

// The type names the game's board families register, and those `add_types` adds.
inline std::set<std::string> board_types(void (*add_types)(ComponentRegistry&) = nullptr) {
    ComponentRegistry boards;
    register_learn_types(boards);
    register_scroll_types(boards);
    register_puzzle_types(boards);
    register_find_types(boards);
    if (add_types) add_types(boards);
    const std::vector<std::string> names = boards.names();
    return {names.begin(), names.end()};
}

// What is wrong between the registry and the loaded scene, one line each (empty: they agree).
// `board_types` are the type names of the game's boards (those its board families register):
// each one the scene uses inside an activity must be on that activity's line, and each line's
// boards must be in its activity. Every activity's object and plate must be there, and every
// plate of the menu must open an activity of the registry.
inline std::vector<std::string> registry_faults(RuntimeControl& rt, const ActivityRegistry& activities,
                                                const std::set<std::string>& board_types) {
    std::vector<std::string> faults;
    for (const Activity& a : activities.activities()) {
        const GameObject* object = rt.find(a.name);
        if (!object || object->parent() != &rt.root()) {
            faults.push_back("activity " + std::to_string(a.number) + ": no object \"" + a.name + "\" under the root");
            continue;
        }
        if (const GameObject* plate = rt.find(a.menu_button); !plate || !plate->get<Button>())
            faults.push_back("activity " + std::to_string(a.number) + ": no plate \"" + a.menu_button + "\"");
        std::set<std::string> found;
        types_in(*object, found);
        std::set<std::string> listed;
        for (const BoardEntry& b : a.boards) {
            listed.insert(b.type);
            if (!found.count(b.type))
                faults.push_back(a.name + ": its board \"" + b.type + "\" is not in the scene there");
        }
        for (const std::string& t : found)
            if (board_types.count(t) && !listed.count(t))
                faults.push_back(a.name + ": the board \"" + t + "\" is missing from its line in the registry");
    }
    for (const auto& child : rt.root().children()) {
        if (child->name() != "Category1") continue;
        for (const auto& plate : child->children()) {
            const Button* b = plate->get<Button>();
            if (!b) continue;
            for (const Action& action : b->on_click)
                if (action.op == "level_fun" && std::holds_alternative<int32_t>(action.arg)) {
                    const Activity* a = activities.find(int(std::get<int32_t>(action.arg)));
                    if (!a || a->menu_button != plate->path())
                        faults.push_back("the plate \"" + plate->path() + "\" opens activity " +
                                         std::to_string(std::get<int32_t>(action.arg)) + ", which the registry does not give it");
                }
        }
    }
    return faults;
}

class ActivityWalk {
public:
    static constexpr double kBackDone_s = 0.5;  // back waits 0.3 s

    ActivityWalk(RuntimeControl& rt, const ActivityRegistry& activities) : rt_(rt), activities_(activities) {}

    // Opens `first`, plays it and leaves, then does the same with every other activity.
    void from(const Activity& first) {
        visit(first);
        for (const Activity& other : activities_.activities())
            if (other.number != first.number) visit(other);
    }

    const std::string& trail() const { return trail_; }

private:
    GameObject& level(const Activity& a) { return *rt_.find(a.name); }

    bool on_screen(const GameObject& o) {
        const Vec2 s = rt_.camera().world_to_screen(o.world_position());
        return s.x >= 1 && s.y >= 1 && s.x < rt_.camera().width_px() - 1 && s.y < rt_.camera().height_px() - 1;
    }

    // A press and a release where `o` is on screen. The input lock is opened first, as if the
    // child waited for the answer to end: the walk is about where taps land, not about timing.
    void tap(const GameObject& o) {
        testing_support::set_lock(rt_, true);
        rt_.input().queue_press(rt_.camera().world_to_screen(o.world_position()));
        rt_.step();
        rt_.input().queue_release();
        rt_.step();
        check_activation("after a tap on \"" + o.path() + "\"");
    }

    void check_activation(const std::string& when) {
        const std::string fault = rt_.activation_fault();
        EXPECT_EQ(fault, "") << when << " (" << trail_ << ")";
    }

    // Taps every picture of the activity that is on screen and checks that the pick under it is
    // one of the activity's own.
    void tap_pictures(const Activity& a) {
        std::vector<GameObject*> colliders, buttons;
        collect(level(a), colliders, buttons);
        for (GameObject* item : colliders) {
            if (!item->active_in_hierarchy() || !on_screen(*item)) continue;
            const Vec3 at = item->world_position();
            // A picture that the last tap revealed under the finger takes no press for a moment;
            // the child taps it once that moment is over.
            while (rt_.just_revealed(*item, {at.x, at.y})) rt_.step();
            Collider* hit = rt_.physics().pick({at.x, at.y});
            const std::string got = hit ? hit->object().path() : "nothing";
            EXPECT_TRUE(hit && hit->object().is_descendant_of(level(a)))
                << "a tap on \"" << item->path() << "\" reaches " << got << " (" << trail_ << ")";
            tap(*item);
        }
    }

    // Everything in the activity: its pictures, then each of its own buttons (page turns, number
    // choices, class rooms, the song's play and stop) followed by the pictures they bring.
    void play(const Activity& a) {
        tap_pictures(a);
        std::vector<GameObject*> colliders, buttons;
        collect(level(a), colliders, buttons);
        for (GameObject* b : buttons) {
            if (!b->active_in_hierarchy() || !on_screen(*b)) continue;
            tap(*b);
            tap_pictures(a);
        }
    }

    void visit(const Activity& a) {
        trail_ += " " + std::to_string(a.number);
        ASSERT_TRUE(rt_.find(a.name)) << "no activity \"" << a.name << "\"";
        const GameObject* plate = rt_.find(a.menu_button);
        ASSERT_TRUE(plate) << "no plate \"" << a.menu_button << "\"";
        tap(*plate);
        ASSERT_TRUE(level(a).active_in_hierarchy()) << "the menu did not open activity " << a.number;
        play(a);
        testing_support::set_lock(rt_, true);
        rt_.call(*rt_.root().get<GameController>(), "back_level");
        rt_.step_seconds(kBackDone_s);
        check_activation("after leaving activity " + std::to_string(a.number));
    }

    RuntimeControl& rt_;
    const ActivityRegistry& activities_;
    std::string trail_ = "visited:";
};

}  // namespace tapland::walk
