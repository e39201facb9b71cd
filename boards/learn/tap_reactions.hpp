#pragma once
// The tap reactions board: pictures that answer a tap with their sound, a star burst and one of
// three reactions drawn at random (a wobble, a half turn and back, a bounce). The tapped picture
// is drawn on top for the first 0.6 s and stays a little raised afterwards. No goal, no end.
//
// The last tapped object is shared by every board of this kind in a run (the content reads it as
// a class-wide field): it lives in the run's state, and a new scene starts it afresh.

#include <cstdint>
#include <optional>

#include "platform/core/component_table.hpp"
#include "platform/core/random.hpp"
#include "platform/core/tween.hpp"
#include "shell/input_lock.hpp"

namespace tapland {

class GameController;

class TapReactionsBoard final : public Component {
public:
    static constexpr double kLock_s = 0.6;
    static constexpr int32_t kRaisedWhileReacting = 51;  // added to sort_order for the first 0.6 s
    static constexpr int32_t kRaisedAfter = 4;           // added to sort_order afterwards

    // What the tap reactions boards of a run share.
    struct Shared {
        GameObject* last_tapped = nullptr;  // the object hit by the last accepted tap ("current_target")
        void new_scene() { *this = {}; }
    };

    GameObject* reacting = nullptr;  // the picture that reacts now (or reacted last) ("Aclip1")
    TweenHandle wobble_or_turn;      // the last wobble or half turn ("mySeq7")
    TweenHandle last_bounce;         // the last bounce ("mySeq8")
    Vec3 rest_scale{};               // the scale every reaction returns to: the last picture's, read at each entry ("start_size")
    int32_t picture_count = 10;      // pictures "b1" to "b"+picture_count; above 9 the half turn is a wobble ("total_obj")

    static const ComponentType& describe();

    // The state this board shares with the other boards of its kind in its run.
    Shared& shared() const;

    void on_created() override;      // takes the board's own generator
    void on_started() override;      // finds the controller
    void on_activated() override;    // opens the lock and reads rest_scale again
    void on_frame() override;        // a tap on a picture: react
    void on_deactivated() override;  // hides the star burst with the board

    // 0.6 s after each reaction starts: gives up the board's hold on the input lock and lowers
    // the picture to sort_order + 4.
    void end_reaction_lock();

private:
    // The scale a picture rests at, whatever reaction is running on it.
    static Vec3 resting_scale(const GameObject& picture);
    // Sets a reacted picture to its descriptor's order + 4, where every reaction leaves it.
    void lower_after_reaction(GameObject& picture);
    void react();
    // The reaction sequences; `at_s` offsets are absolute times in the sequence.
    TweenHandle wobble(GameObject& picture);
    TweenHandle half_turn(GameObject& picture);
    TweenHandle bounce(GameObject& picture);
    // True if the object is a picture this board can react with (descriptor and sprite).
    static bool is_picture(const GameObject& o);

    std::optional<Random> random_;
    GameController* controller_ = nullptr;  // found at on_started on the root object ("Global")
    InputLock::Hold input_hold_;            // this board's hold on the input lock
};

}  // namespace tapland
