#pragma once
// The picture book: 26 pages under abc_container, one shown at a time, turned by the next and
// previous buttons. A tap on a picture of the shown page pulses it and plays the page's sound;
// turning a page stops that sound and the pulse.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component_table.hpp"
#include "platform/core/tween.hpp"
#include "shell/input_lock.hpp"

namespace tapland {

class GameController;

class LevelChange final : public Component {
public:
    static constexpr int32_t kPages = 26;

    // --- class-wide state ---
    static GameController* global;        // found at on_started on the root object
    static GameObject* mclip1;    // the picture pulsing now (or pulsed last); null when left
    static int32_t current_num;   // the shown page, always set together with cnt

    // --- set in the content ---
    GameObject* abc_container = nullptr;  // the parent of the pages "1" to "26"
    GameObject* next_btn = nullptr;
    GameObject* prev_btn = nullptr;

    int32_t cnt = 1;                   // the shown page
    std::vector<std::string> abc_arr;  // page sounds, entry = page (0 to 25)
    GameObject* mclip = nullptr;       // the object hit by the last tap
    TweenHandle scale_Sequence;        // the pulse that runs now

    LevelChange();
    static const ComponentType& describe();

    // The sound of page n: abc_arr[n] for pages 1 to 25, "27" for page 26 (the table stops one
    // page short), "" (nothing to play or stop) for numbers outside the book.
    std::string page_sound(int32_t n) const;

    void on_started() override;     // finds GameController
    void on_activated() override;   // opens the lock and shows page 1 with only the next button
    void on_frame() override;       // a tap on a picture: pop_up, then parent_chn
    void on_deactivated() override; // hides the shown page, stops the pulse, puts the picture at rest

    // --- the page buttons (they act whatever the input lock) ---
    void next_level();
    void prev_level();

private:
    void turn_page(int32_t step);
    void parent_chn();
    void pop_up();
    void set_page_shown(int32_t page, bool shown);
    void show_button(GameObject* button, const char* field, bool shown);

private:
    InputLock::Hold input_hold_;  // this board's hold on the input lock
};

}  // namespace tapland
