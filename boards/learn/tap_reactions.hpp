#pragma once
// The tap reactions board: pictures that answer a tap with their sound, a star burst and one of
// three reactions drawn at random (a wobble, a half turn and back, a bounce). The tapped picture
// is drawn on top for the first 0.6 s and stays a little raised afterwards. No goal, no end.

#include <cstdint>
#include <optional>

#include "platform/core/component_table.hpp"
#include "platform/core/random.hpp"
#include "platform/core/tween.hpp"
#include "shell/input_lock.hpp"

namespace tapland {

class GameController;

class click_object final : public Component {
public:
    static constexpr double kLock_s = 0.6;
    static constexpr int32_t kRaisedWhileReacting = 51;  // added to sort_order for the first 0.6 s
    static constexpr int32_t kRaisedAfter = 4;           // added to sort_order afterwards

    // --- class-wide state ---
    static GameObject* current_target;  // the object hit by the last accepted tap
    static GameController* global;              // found at on_started on the root object

    GameObject* Aclip1 = nullptr;  // the picture that reacts now (or reacted last)
    TweenHandle mySeq7;            // the last wobble or half turn
    TweenHandle mySeq8;            // the last bounce
    Vec3 start_size{};             // the scale every reaction returns to: the last picture's
    int32_t total_obj = 10;        // pictures "b1" to "b"+total_obj; above 9 the half turn is a wobble

    static const ComponentType& describe();

    void on_created() override;     // takes the board's own generator
    void on_started() override;     // finds GameController
    void on_activated() override;   // opens the lock and reads start_size again
    void on_frame() override;       // a tap on a picture: check
    void on_deactivated() override; // hides the star burst with the board

    // Delayed call, 0.6 s after each reaction starts: opens the lock, lowers the picture to
    // sort_order + 4.
    void mouse_enb();

private:
    // The scale a picture rests at, whatever reaction is running on it.
    static Vec3 resting_scale(const GameObject& picture);
    // Sets a reacted picture to its descriptor's order + 4, where every reaction leaves it.
    void lower_after_reaction(GameObject& picture);
    void check();
    // The reaction sequences; `at_s` offsets are absolute times in the sequence.
    TweenHandle wobble(GameObject& picture);
    TweenHandle half_turn(GameObject& picture);
    TweenHandle bounce(GameObject& picture);
    // True if the object is a picture this board can react with (descriptor and sprite).
    static bool is_picture(const GameObject& o);

    std::optional<Random> random_;

private:
    InputLock::Hold input_hold_;  // this board's hold on the input lock
};

}  // namespace tapland
