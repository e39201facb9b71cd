#pragma once
// The tap board: a board of pictures where a tap plays the item's sound and pulses it until
// another item is tapped or the board is left. The seven members (tap_members.hpp) are one
// template over this class, each naming its row of the traits table (tap_traits.hpp).
//
// The last tapped item and the pulsing item are shared by every board of one member (the
// content reads them as class-wide fields): they live in the run's state, one set per member,
// and a new scene starts them afresh.
//
// A tap on a collider that is not one of the board's items (no descriptor, a name whose rest is
// not an item number, a number past the item count or the word table) is ignored with a trace
// line: the board never indexes past its tables.

#include <optional>
#include <string>
#include <vector>

#include "boards/learn/tap_traits.hpp"
#include "platform/core/component_table.hpp"
#include "platform/core/random.hpp"
#include "platform/core/tween.hpp"
#include "shell/input_lock.hpp"

namespace tapland {

class GameController;
class Text;

class TapBoard : public Component {
public:
    // What the boards of one member share for the run.
    struct Shared {
        GameObject* last_tapped = nullptr;  // the item hit by the last accepted tap; never cleared ("mclip")
        GameObject* pulsing = nullptr;      // the item pulsing now; null when idle ("mclip1")
    };

    std::vector<std::string> words;  // the member's word table, filled at construction ("ans_arr")
    int32_t item_count = 0;          // items "b1" to "b"+item_count; 0 for the counting tiles ("total_objects")
    TweenHandle pulse;               // the pulse that runs now ("scale_Sequence")
    Text* word_label = nullptr;      // the word label of the word pictures, set in the content ("list_name")

    // The state this board shares with the other boards of its member, in its run.
    Shared& shared() const;
    // The game controller, found at on_started on the root object; null before.
    GameController* controller() const { return controller_; }

    void on_created() override;      // the find-the-letter board takes its own generator
    void on_activated() override;    // opens the lock where the row says so
    void on_started() override;      // finds the controller; fits colliders and descriptors to the items
    void on_frame() override;        // a tap on an item: answer_tap
    void on_deactivated() override;  // stops the pulse; puts back what the row says

protected:
    explicit TapBoard(const TapTraits& traits);

private:
    // An accepted tap on item k (the last tapped item): its sound, its word, its pulse.
    void answer_tap(int k);
    // Closes the input lock for the row's time and plays the item's sound by the row's rule.
    void lock_and_say(int k);
    void show_word(int k);
    // Moves the pulse to the last tapped item (or plays its animation, where the row says so).
    void pulse_tapped();
    void shake_board();
    // The item number of a tapped object if it is one of this board's items; empty otherwise.
    std::optional<int> accepted_item(GameObject& tapped) const;
    // The word of item k, "" when the table has none (only reached for items already accepted).
    const std::string& word(int k) const;

    const TapTraits& traits_;
    GameController* controller_ = nullptr;
    std::optional<Random> random_;  // find-the-letter: the directions of its shake
    TweenHandle shake_;             // find-the-letter: the shake that runs now
    Vec3 shake_home_{};             // find-the-letter: where the board stood before that shake
    InputLock::Hold input_hold_;    // this board's hold on the input lock
};

}  // namespace tapland
