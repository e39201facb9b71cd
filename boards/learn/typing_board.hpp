#pragma once
// The typing board: thirty picture keys and a label. A key says its sound, adds its character to
// the label (up to 86 characters) and shrinks and grows back; backspace removes the last
// character and says "del"; the second button only says "remove". Nothing is checked: free typing.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component_table.hpp"
#include "platform/core/tween.hpp"
#include "shell/input_lock.hpp"

namespace tapland {

class GameController;
class Text;

class type final : public Component {
public:
    static constexpr int kKeys = 30;
    static constexpr int kMaxTypedBeforeRefusal = 85;  // typing is refused while end_val is above this

    // --- class-wide state ---
    static GameObject* mclip;   // the key hit by the last accepted tap; never cleared
    static GameObject* mclip1;  // the key pressed last (it may still be animating); null when left
    static GameController* global;      // found at on_started on the root object
    static std::string show_str;    // the character of the last typed key
    static std::string total_word;  // the typed text, always the label's text
    static int32_t end_val;         // the text's length as of the last typed key; 0 after a backspace

    std::vector<std::string> ans_arr;  // the key table: "", "a".."z", "_", ".", ",", " "
    Text* list_name = nullptr;         // the label with the typed text (content)
    TweenHandle scale_Sequence;        // the press animation that runs now
    int32_t total_objects = kKeys;

    type();
    static const ComponentType& describe();

    void on_activated() override;   // opens the input lock
    void on_started() override;     // finds GameController; fits colliders and descriptors to the keys
    void on_frame() override;       // a tap on a key: get_click_fun
    void on_deactivated() override; // empties the text, stops the press, puts its key at rest

    // --- buttons of the content (they act whatever the input lock) ---
    void text_show();    // appends the last tapped key's character (refused past 86 characters)
    void backspace();    // removes the last character, saying "del"; an empty text says nothing
    void colon_sound();  // says "remove"

private:
    void get_click_fun();
    void play_sound();
    void pop_up();
    // The key number of mclip, if it is one of the keys of this board.
    int tapped_key() const;

private:
    InputLock::Hold input_hold_;  // this board's hold on the input lock
};

}  // namespace tapland
