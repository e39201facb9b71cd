#pragma once
// The typing board: thirty picture keys and a label. A key says its sound, adds its character to
// the label (up to 86 characters) and shrinks and grows back; backspace removes the last
// character and says "del"; the second button only says "remove". Nothing is checked: free typing.
//
// The typed text and the keys last tapped and pressed are shared by every typing board of a run
// (the content reads them as class-wide fields): they live in the run's state, and a new scene
// starts them afresh.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component_table.hpp"
#include "platform/core/tween.hpp"
#include "shell/input_lock.hpp"

namespace tapland {

class GameController;
class Text;

class TypingBoard final : public Component {
public:
    static constexpr int kKeys = 30;
    static constexpr int kMaxTypedBeforeRefusal = 85;  // typing is refused while typed_length is above this

    // What the typing boards of a run share.
    struct Shared {
        GameObject* last_key = nullptr;     // the key hit by the last accepted tap; never cleared ("mclip")
        GameObject* pressed_key = nullptr;  // the key pressed last (it may still be animating); null when left ("mclip1")
        std::string last_character;         // the character of the last typed key ("show_str")
        std::string text;                   // the typed text, always the label's text ("total_word")
        int32_t typed_length = 0;           // the text's length as of the last typed key; 0 after a backspace ("end_val")
        void new_scene() { *this = {}; }
    };

    std::vector<std::string> key_characters;  // "", "a".."z", "_", ".", ",", " " ("ans_arr")
    Text* label = nullptr;                    // the label with the typed text, set in the content ("list_name")
    TweenHandle press;                        // the press animation that runs now ("scale_Sequence")
    int32_t key_count = kKeys;                // "total_objects"

    TypingBoard();
    static const ComponentType& describe();

    // The state this board shares with the other typing boards of its run.
    Shared& shared() const;

    void on_activated() override;    // opens the input lock
    void on_started() override;      // finds the controller; fits colliders and descriptors to the keys
    void on_frame() override;        // a tap on a key: answer_tap
    void on_deactivated() override;  // empties the text, stops the press, puts its key at rest

    // --- buttons of the content (they act whatever the input lock) ---
    void type_last_key();  // appends the last tapped key's character (refused past 86 characters)
    void backspace();      // removes the last character, saying "del"; an empty text says nothing
    void say_remove();     // says "remove"

private:
    // An accepted tap on the last tapped key: its sound, its character, its press.
    void answer_tap();
    // Closes the input lock for 0.3 s and plays the key's sound.
    void lock_and_sound_key();
    void start_press();
    // The number of the last tapped key, if it is one of the keys of this board; 0 otherwise.
    int last_key_number() const;

    GameController* controller_ = nullptr;  // found at on_started on the root object ("Global")
    InputLock::Hold input_hold_;            // this board's hold on the input lock
};

}  // namespace tapland
