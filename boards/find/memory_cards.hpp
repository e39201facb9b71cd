#pragma once
// The memory cards: six cards "b2" to "b7" and a target picture "ans1". Each deal the cards grow,
// turn face up one after another, a five-second countdown runs, they turn face down again and
// the target grows into view; the child taps the card that hides the same picture. The right
// card is always "b2" (its ItemProperty.flag is 1): the deal gives it the target and shuffles where
// the cards stand. A right tap shows the correct-click marker under it and deals anew after 3 s;
// a wrong tap shows that card for a moment and lets the child try again after 2.5 s.
//
// The input lock is the only guard against taps while cards move: every pass, every tap and the
// start of a deal take the board's hold on it; the end of a deal (through the controller, 1.1 s
// after the target grows) and the retry after a wrong tap release that hold. The back controls
// do not wait for it; the timed steps of a visit (the passes, the answer sounds, the next deal)
// end when the board closes.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/assets.hpp"
#include "platform/core/component_table.hpp"
#include "platform/core/random.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/tween.hpp"
#include "shell/input_lock.hpp"

namespace tapland {

class GameController;

// What the memory boards of one run share: the controller and the cards of the last tap. A new
// scene forgets them with the tree they lived in.
struct MemoryCardsShared {
    GameController* controller = nullptr;  // "Global", found at the start
    GameObject* judged_card = nullptr;     // "mclip1": the card being judged
    GameObject* tapped_card = nullptr;     // "currunt_obj": what the last accepted tap hit
    void new_scene() { *this = {}; }
};

class MemoryCards : public Component {
public:
    static constexpr int32_t kPictures = 36;      // the picture pool is indexed 0 to 35
    static constexpr int32_t kFirstCodeDeal = 2;  // the first target index a code deal uses

    // --- set in the content ---
    std::vector<Picture> pictures;  // "images_change_arr": the pool of the code deals; at least 36

    // --- board state ---
    TweenHandle face_up_pass;    // "scale_Sequence"
    TweenHandle face_down_pass;  // "scale_Sequence1": the face-down pass and the turn of a tapped card
    int32_t target_index = 1;    // "rand_val": the target's index in pictures; never reset
    Vec3 marker_position{};      // "main_clip": where the correct-click marker was placed (world)
    int32_t tapped_number = 0;   // "Current_val": the number of the last tapped card ("b5" gives 5)

    static const ComponentType& describe();

    void on_created() override;      // the first target index, the generator
    void on_started() override;      // finds the controller; closes the input lock
    void on_activated() override;    // hides the faces, grows the cards and starts a deal
    void on_deactivated() override;  // silences the passes, hides the target and the countdown
    void on_frame() override;        // a press while the lock is open judges the card under it

    // --- the steps of a deal, each also an operation of the table ---
    void turn_face_up();      // turns all six cards face up in turn (3.6 s)
    void turn_face_down();    // turns all six cards face down in turn (3.4 s)
    void praise();            // "good job"
    void say_wrong();         // "wrong"
    void grow_cards();        // grows "b1" to "b7" back to full size over 1 s
    void deal_pictures();     // the next target, five distractors, shuffled card places
    void next_deal();         // clears the table and starts the next deal
    void allow_taps_again();  // the retry after a wrong tap: releases the board's hold

    // Memorise, count down, hide, ask: one deal from its first second. Ends with the board.
    Routine play_deal();
    // Judges the card of the last accepted tap.
    void judge_card();
    // Clears the table after a right answer and asks for new pictures in 1.5 s.
    void clear_table();

    MemoryCardsShared& shared() const;
    GameController* controller() const { return shared().controller; }

private:
    Random& random();
    // Closes the input lock, only while the board is open (see turn_face_up).
    void lock_while_open();
    std::optional<Random> random_;
    // From a right tap to the next deal: the card found, and later taps are not judged (a lock
    // reopened by an earlier wrong tap's timer would otherwise let them in).
    int32_t found_card_ = 0;
    InputLock::Hold input_hold_;  // this board's hold on the input lock
};

// A content check at load: the board's picture pool must hold every index a deal can use.
std::string validate_memory_cards(const MemoryCards& board);

}  // namespace tapland
