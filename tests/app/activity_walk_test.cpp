// The whole game, as a child who tries everything plays it: open one activity, tap everything
// in it, leave, then open every other activity and tap everything there. Whatever an activity
// left behind, a tap on a picture of the open activity reaches that activity's picture, and no
// object that is closed keeps a live collider.
#include <string>
#include <vector>

#include "platform/core/input.hpp"
#include "platform/core/physics.hpp"
#include "platform/core/ui.hpp"
#include "shell/game_controller.hpp"
#include "tests/app/game_fixture.hpp"
#include "tests/support/input_lock.hpp"

using tapland::testing_support::lock_open;
using tapland::testing_support::set_lock;

namespace tapland {
namespace {

constexpr double kBackDone_s = 0.5;  // back waits 0.3 s

void collect(GameObject& o, std::vector<GameObject*>& colliders, std::vector<GameObject*>& buttons) {
    if (!o.active_self()) return;
    if (o.get<Collider>()) colliders.push_back(&o);
    if (o.get<Button>()) buttons.push_back(&o);
    for (const auto& c : o.children()) collect(*c, colliders, buttons);
}

struct ActivityWalk : GameOnMenu {
    ActivityWalk() {
        for (int n = 1; rt->find("level" + std::to_string(n)); ++n) activities.push_back(n);
    }

    GameObject& level(int n) { return *rt->find("level" + std::to_string(n)); }

    bool on_screen(const GameObject& o) {
        const Vec2 s = rt->camera().world_to_screen(o.world_position());
        return s.x >= 1 && s.y >= 1 && s.x < rt->camera().width_px() - 1 && s.y < rt->camera().height_px() - 1;
    }

    // A press and a release where `o` is on screen. The input lock is opened first, as if the
    // child waited for the answer to end: the walk is about where taps land, not about timing.
    void tap(const GameObject& o) {
        set_lock(*rt, true);
        rt->input().queue_press(rt->camera().world_to_screen(o.world_position()));
        rt->step();
        rt->input().queue_release();
        rt->step();
        check_activation("after a tap on \"" + o.path() + "\"");
    }

    void check_activation(const std::string& when) {
        const std::string fault = rt->activation_fault();
        EXPECT_EQ(fault, "") << when << " (" << trail << ")";
    }

    // Taps every picture of activity n that is on screen and checks that the pick under it is
    // one of the activity's own.
    void tap_pictures(int n) {
        std::vector<GameObject*> colliders, buttons;
        collect(level(n), colliders, buttons);
        for (GameObject* item : colliders) {
            if (!item->active_in_hierarchy() || !on_screen(*item)) continue;
            const Vec3 at = item->world_position();
            // A picture that the last tap revealed under the finger takes no press for a moment;
            // the child taps it once that moment is over.
            while (rt->just_revealed(*item, {at.x, at.y})) rt->step();
            Collider* hit = rt->physics().pick({at.x, at.y});
            const std::string got = hit ? hit->object().path() : "nothing";
            EXPECT_TRUE(hit && hit->object().is_descendant_of(level(n)))
                << "a tap on \"" << item->path() << "\" reaches " << got << " (" << trail << ")";
            tap(*item);
        }
    }

    // Everything in activity n: its pictures, then each of its own buttons (page turns, number
    // choices, class rooms, the song's play and stop) followed by the pictures they bring.
    void play(int n) {
        tap_pictures(n);
        std::vector<GameObject*> colliders, buttons;
        collect(level(n), colliders, buttons);
        for (GameObject* b : buttons) {
            if (!b->active_in_hierarchy() || !on_screen(*b)) continue;
            tap(*b);
            tap_pictures(n);
        }
    }

    void visit(int n) {
        trail += " " + std::to_string(n);
        tap(*rt->find("Category1/m" + std::to_string(n)));
        ASSERT_TRUE(level(n).active_in_hierarchy()) << "the menu did not open activity " << n;
        play(n);
        set_lock(*rt, true);
        rt->call(*rt->root().get<GameController>(), "back_level");
        rt->step_seconds(kBackDone_s);
        check_activation("after leaving activity " + std::to_string(n));
    }

    std::vector<int> activities;
    std::string trail = "visited:";
};

TEST_F(ActivityWalk, EveryTapReachesTheOpenActivityWhateverWasOpenedBefore) {
    ASSERT_GE(activities.size(), 10u);
    for (int first : activities) {
        visit(first);
        for (int other : activities)
            if (other != first) visit(other);
        if (HasFailure()) return;  // one broken walk says it all
    }
}

}  // namespace
}  // namespace tapland
