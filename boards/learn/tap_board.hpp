#pragma once
// The tap board: a board of pictures where a tap plays the item's sound and pulses it until
// another item is tapped or the board is left. The seven members (number, number1, RaimsAlpha,
// Sound_level, upperCase, touch, traceObj) are one template over this class (tap_members.hpp),
// each naming its row of the traits table (tap_traits.hpp) and owning its class-wide fields.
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
    // The class-wide fields of one member class (one set per class, shared by its instances).
    struct ClassWide {
        GameController* global = nullptr;      // found at on_started on the root object
        GameObject* mclip = nullptr;   // the item hit by the last accepted tap; never cleared
        GameObject* mclip1 = nullptr;  // the item pulsing now; null when idle
    };

    std::vector<std::string> ans_arr;  // the member's word table, filled at construction
    int32_t total_objects = 0;         // the member's item count (0 for RaimsAlpha)
    TweenHandle scale_Sequence;        // the pulse that runs now
    Text* list_name = nullptr;         // the word label (traceObj only; set in the content)

    const TapTraits& traits() const { return traits_; }
    ClassWide& class_wide() const { return shared_; }

    void on_created() override;
    void on_activated() override;
    void on_started() override;
    void on_frame() override;
    void on_deactivated() override;

protected:
    TapBoard(const TapTraits& traits, ClassWide& shared);

private:
    // The tap handling for an accepted tap on item k (mclip): play_sound, text_show, pop_up.
    void get_click_fun(int k);
    void play_sound(int k);
    void text_show(int k);
    void pop_up();
    void shake_eff();
    // The item number of a tapped object if it is one of this board's items; empty otherwise.
    std::optional<int> accepted_item(GameObject& tapped) const;
    // The word of item k, "" when the table has none (only reached for items already accepted).
    const std::string& word(int k) const;

    const TapTraits& traits_;
    ClassWide& shared_;
    std::optional<Random> random_;  // touch: the directions of its shake
    TweenHandle shake_;             // touch: the shake that runs now
    Vec3 shake_home_{};             // touch: where the board stood before that shake

private:
    InputLock::Hold input_hold_;  // this board's hold on the input lock
};

}  // namespace tapland
