#pragma once
// The scrolling alphabet, a class room of activity 1: a strip of 26 letter buttons in a scroll
// view and four picture slots "show1" to "show4" that show four pictures of the chosen letter,
// each with its spoken word. Choosing a letter enlarges its button and brings the pictures in:
// the slots jump to one point far left or far right, slide home one after another and wobble,
// while the input lock stays closed for 3.8 s.
//
// The board picks nothing itself: the letter buttons call choose_letter, and each slot is a
// button of the content that calls its ItemProperty's play_audio with the word put there.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "boards/scroll/strip.hpp"
#include "platform/core/assets.hpp"
#include "platform/core/component_table.hpp"
#include "platform/core/random.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/tween.hpp"
#include "shell/input_lock.hpp"

namespace tapland {

class GameController;

// What the alphabet boards of one run share: the controller every one of them finds at its
// start. A new scene forgets it with the tree it lived in.
struct ScrollingAlphabetShared {
    GameController* controller = nullptr;  // "Global"
    void new_scene() { controller = nullptr; }
};

class ScrollingAlphabet : public Component {
public:
    static constexpr int32_t kLetters = 26;
    static constexpr int32_t kSlots = 4;

    // --- set in the content ---
    std::vector<Picture> pictures;        // "images_arr": the pool; entries 1 to 4 show on activation
    std::vector<int32_t> first_pictures;  // "value_arr": per letter 1..26 the index of its first picture; entry 0 unused
    std::vector<Clip> words;              // "audioSources": the spoken words, parallel to pictures
    Clip slot_clip;                       // "audio_clip": given to every slot's audio source on activation

    // --- board state ---
    Vec3 strip_home{};                      // "cont_pos": world position of the strip's content at the first start
    std::array<Vec3, kSlots> slot_homes{};  // "start_pos": home local positions of show1..show4
    int32_t last_letter = 0;                // "old_click_num": the letter last chosen; 0 means none yet
    TweenHandle slide_in;                   // "mySeq1": the running slide-in

    static const ComponentType& describe();

    void on_created() override;
    // Finds the controller and records where the strip and the slots stand.
    void on_started() override;
    // Scrolls back a frame later, shows pictures 1 to 4, highlights "a1", slides in after 1 s
    // and closes the input lock.
    void on_activated() override;
    // Gives the back controls back to the class-room list and puts the slots home, hidden, silent.
    void on_deactivated() override;

    // The letter button k (1..26) was pressed: a new slide-in with that letter's pictures. A
    // letter without four pictures behind it is reported and changes nothing.
    void choose_letter(int32_t k);
    // Slots to one far side, then slide home and wobble; the board's hold on the lock is released
    // 3.8 s later. A slide-in still running stops first, upright where it is.
    void start_slide_in();
    // Waits one frame, then puts the strip's content back at strip_home.
    Routine scroll_strip_back();

    // True if letter k has its four pictures and words (first_pictures k to first_pictures k + 3).
    bool letter_in_range(int32_t k) const;

    GameController* controller() const;

private:
    GameObject* slot(int32_t n);  // "show<n>", or null after an error line
    void stop_slide_in();         // kills slide_in and sets the slots upright at once
    void show_in_slot(int32_t n, size_t index);
    // The end of a slide-in's lock: releases `hold`, the board's hold as that slide-in took it.
    // A newer slide-in has taken a new one since, which this leaves alone.
    void end_slide_in_lock(InputLock::Hold hold);
    Random& random();

    std::optional<Random> random_;  // this board's own generator for the slide-in side
    scroll::StripScales button_scales_;
    InputLock::Hold input_hold_;  // this board's hold on the input lock
};

// Checks the fields content sets, once they are all set: the letter table holds entries 0..26,
// every letter's four indices lie inside the pictures and the words, and pictures and words 1 to
// 4 exist for the activation. Returns "" or what is wrong.
std::string validate_scrolling_alphabet(const ScrollingAlphabet& board);

}  // namespace tapland
