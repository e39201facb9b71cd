#pragma once
// The picture book: 26 pages under the page container, one shown at a time, turned by the next
// and previous buttons. A tap on a picture of the shown page pulses it and plays the page's
// sound; turning a page stops that sound and the pulse.
//
// The shown page and the pulsing picture are shared by every picture book of a run (the content
// reads them as class-wide fields): they live in the run's state, and a new scene starts them
// afresh.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component_table.hpp"
#include "platform/core/tween.hpp"
#include "shell/input_lock.hpp"

namespace tapland {

class GameController;

class PictureBook final : public Component {
public:
    static constexpr int32_t kPages = 26;

    // What the picture books of a run share.
    struct Shared {
        GameObject* pulsing = nullptr;  // the picture pulsing now (or pulsed last); null when left ("mclip1")
        int32_t shown_page = 1;         // the shown page, always set together with `page` ("current_num")
        void new_scene() { *this = {}; }
    };

    // --- set in the content ---
    GameObject* pages = nullptr;            // the parent of the pages "1" to "26" ("abc_container")
    GameObject* next_button = nullptr;      // "next_btn"
    GameObject* previous_button = nullptr;  // "prev_btn"

    int32_t page = 1;                     // the shown page ("cnt")
    std::vector<std::string> page_sounds; // entry = page (0 to 25) ("abc_arr")
    GameObject* last_hit = nullptr;       // the object hit by the last tap ("mclip")
    TweenHandle pulse;                    // the pulse that runs now ("scale_Sequence")

    PictureBook();
    static const ComponentType& describe();

    // The state this book shares with the other picture books of its run.
    Shared& shared() const;

    // The sound of page n: page_sounds[n] for pages 1 to 25, "27" for page 26 (the table stops
    // one page short), "" (nothing to play or stop) for numbers outside the book.
    std::string page_sound(int32_t n) const;

    void on_started() override;      // finds the controller
    void on_activated() override;    // opens the lock and shows page 1 with only the next button
    void on_frame() override;        // a tap on a picture: pulse_tapped, then lock_and_say_page
    void on_deactivated() override;  // hides the shown page, stops the pulse, puts the picture at rest

    // --- the page buttons (they act whatever the input lock) ---
    void next_page();
    void previous_page();

private:
    void turn_page(int32_t step);
    // Closes the input lock for a second and plays the shown page's sound.
    void lock_and_say_page();
    void pulse_tapped();
    void set_page_shown(int32_t n, bool shown);
    void show_button(GameObject* button, const char* field, bool shown);

    GameController* controller_ = nullptr;  // found at on_started on the root object ("Global")
    InputLock::Hold input_hold_;            // this board's hold on the input lock
};

}  // namespace tapland
