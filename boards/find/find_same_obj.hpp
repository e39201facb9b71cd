#pragma once
// The memory cards: six cards "b2" to "b7" and a target picture "ans1". Each deal the cards grow,
// turn face up one after another, a five-second countdown runs, they turn face down again and
// the target grows into view; the child taps the card that hides the same picture. The right
// card is always "b2" (its Property.pro is 1): the deal gives it the target and shuffles where
// the cards stand. A right tap shows the correct-click marker under it and deals anew after 3 s;
// a wrong tap shows that card for a moment and lets the child try again after 2.5 s.
//
// The input lock (GameController::mouse_enabled) is the only guard against taps while cards move: every
// pass, every tap and the start of a deal close it; only the end of a deal (through
// GameController.MouseEnable_fun_true) and moue_on open it. The back controls do not wait for it; the
// timed steps of a visit (the passes, the answer sounds, the next deal) end when the board closes.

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

class find_same_obj : public Component {
public:
    static constexpr int32_t kPictures = 36;      // images_change_arr is indexed 0 to 35
    static constexpr int32_t kFirstCodeDeal = 2;  // the first target index a code deal uses

    // --- set in the content ---
    std::vector<Picture> images_change_arr;  // the picture pool of the code deals; at least 36

    // --- class-wide ---
    static GameObject* mclip1;       // the card being judged
    static GameObject* currunt_obj;  // what the last accepted tap hit
    static GameController* global;           // the controller, taken from the root at start ("Global")

    // --- board state ---
    TweenHandle scale_Sequence;   // the face-up pass
    TweenHandle scale_Sequence1;  // the face-down pass and the turn of a tapped card
    int32_t rand_val = 1;         // index of the target in images_change_arr; never reset
    Vec3 main_clip{};             // where the correct-click marker was placed (world)
    int32_t Current_val = 0;      // the number of the last tapped card ("b5" gives 5)

    static const ComponentType& describe();

    void on_created() override;      // rand_val 1, the generator
    void on_started() override;      // finds the controller; closes the input lock
    void on_activated() override;    // hides the faces, grows the cards and starts a deal
    void on_deactivated() override;  // silences the passes, hides the target and the countdown
    void on_frame() override;        // a press while the lock is open judges the card under it

    // --- reached by delayed calls by name ---
    void open_ani();          // turns all six cards face up in turn (3.6 s)
    void close_ani();         // turns all six cards face down in turn (3.4 s)
    void cor_ans();           // "good job"
    void wrong_ans();         // "wrong"
    void open_all();          // grows "b1" to "b7" back to full size over 1 s
    void next_image_level();  // the next target, five distractors, shuffled card places
    void next_level();        // clears the table and starts the next deal
    void moue_on();           // opens the input lock

    // Memorise, count down, hide, ask: one deal from its first second. Ends with the board.
    Routine Fade();
    // Judges currunt_obj, a card just tapped.
    void find_same();
    // Clears the table after a right answer and asks for new pictures in 1.5 s.
    void suc_click();

    // Both shuffles of a deal: entry 0 stays, every other entry moves (see find::shuffle_from_one).
    void Shuffle(std::vector<int32_t>& list);
    void Shuffle_vector(std::vector<Vec3>& list);

private:
    Random& random();
    // Closes the input lock, only while the board is open (see open_ani).
    void lock_while_open();
    std::optional<Random> random_;
    // From a right tap to the next deal: the card found, and later taps are not judged (a lock
    // reopened by an earlier wrong tap's timer would otherwise let them in).
    int32_t found_card_ = 0;

private:
    InputLock::Hold input_hold_;  // this board's hold on the input lock
};

// A content check at load: the board's picture pool must hold every index a deal can use.
std::string validate_find_same_obj(const find_same_obj& board);

}  // namespace tapland
