/*
 * Shows one numbered child of a container at a time and steps through them, while a tap on a
 * picture pulses it and plays the sound of the current page. While the input lock is open,
 * on_frame stores the tapped object in mclip, which pop_up then reads; parent_chn follows and
 * locks input for a second. cnt and current_num move together, and the class-wide current_num
 * picks both the sound and the page hidden on closing. Each activation starts again at page 1.
 */
#include "boards/learn/LevelChange.hpp"

#include "boards/learn/board_items.hpp"
#include "boards/learn/pulse.hpp"
#include "boards/learn/tap_pick.hpp"
#include "platform/core/runtime_services.hpp"
#include "platform/core/type_builder.hpp"
#include "shell/game_controller.hpp"
#include "shell/Property.hpp"
#include "shell/content_errors.hpp"
#include "shell/effects.hpp"
#include "shell/game_state.hpp"

namespace tapland {

namespace {
constexpr double kLock_s = 1.0;
// The last page goes on counting: the number pages run 5 -> "6" up to 25 -> "26", and page 26
// shows and says "27" (it has no entry in the page table).
constexpr const char* kLastPageSound = "27";
}  // namespace

GameController* LevelChange::global = nullptr;
GameObject* LevelChange::mclip1 = nullptr;
int32_t LevelChange::current_num = 1;

// Index 0 is a filler, so a page number indexes its own sound: page 1 gives "apple", and the
// loop's first entry puts "6" at index 5.
LevelChange::LevelChange() {
    abc_arr = {"", "apple", "bat and ball", "dog", "elephant"};
    for (int page = 5; page < kPages; ++page) abc_arr.push_back(std::to_string(page + 1));
}

const ComponentType& LevelChange::describe() {
    static const ComponentType t =
        TypeBuilder<LevelChange>("LevelChange")
            .field("abc_container", &LevelChange::abc_container)
            .field("next_btn", &LevelChange::next_btn)
            .field("prev_btn", &LevelChange::prev_btn)
            .field("cnt", &LevelChange::cnt)
            .field("current_num", &LevelChange::current_num)
            .readonly("Global", &LevelChange::global)
            .readonly("abc_arr", &LevelChange::abc_arr)
            .readonly("mclip", &LevelChange::mclip)
            .readonly("mclip1", &LevelChange::mclip1)
            .readonly("scale_Sequence", &LevelChange::scale_Sequence)
            .op("next_level", &LevelChange::next_level)
            .op("prev_level", &LevelChange::prev_level)
            .reset([] {
                // Class-wide values outlive a single board, so they are cleared here rather than
                // with an instance.
                LevelChange::global = nullptr;
                LevelChange::mclip1 = nullptr;
                LevelChange::current_num = 1;
            })
            .build();
    return t;
}

// An empty result means the page has no sound; callers test for it before playing or stopping.
// Page 0 gives it, as does a page above kPages.
std::string LevelChange::page_sound(int32_t n) const {
    if (n >= 1 && size_t(n) < abc_arr.size()) return abc_arr[size_t(n)];
    if (n == kPages) return kLastPageSound;
    return "";
}

void LevelChange::on_started() { global = find_controller(*this); }

void LevelChange::on_activated() {
    input_lock(*this).open_all();
    cnt = 1;
    current_num = 1;
    set_page_shown(1, true);
    show_button(prev_btn, "prev_btn", false);
    show_button(next_btn, "next_btn", true);
}

void LevelChange::on_frame() {
    if (!input_open(*this)) return;
    GameObject* tapped = tapped_object(runtime());
    if (!tapped || !global) return;
    mclip = tapped;
    // A tap on an object without a descriptor ends here: mclip has changed, but mclip1 and its
    // pulse have not.
    if (!first_property(*tapped)) return;
    pop_up();
    parent_chn();
}

// The old pulse must end before its handle and mclip1 are overwritten. A second tap on the same
// picture therefore starts from the resting scale, not from a half-grown one.
void LevelChange::pop_up() {
    if (mclip1) stop_and_restore_scale(scale_Sequence, mclip1);
    mclip1 = mclip;
    scale_Sequence = start_pulse(runtime().tweens(), *mclip);
}

void LevelChange::parent_chn() {
    lock_input_for(*global, input_hold_, kLock_s);
    if (const std::string s = page_sound(current_num); !s.empty()) global->play_sound(s);
}

void LevelChange::next_level() { turn_page(+1); }
void LevelChange::prev_level() { turn_page(-1); }

void LevelChange::turn_page(int32_t step) {
    if (global) {
        // current_num still holds the page being left, so this has to come before the step is
        // applied.
        if (const std::string s = page_sound(current_num); !s.empty()) global->stop_sound(s);
    }
    // Both buttons are shown first, then the end that was reached hides its own: from page 2 a
    // step of -1 makes cnt 1, so prev_btn goes and next_btn stays.
    show_button(next_btn, "next_btn", true);
    show_button(prev_btn, "prev_btn", true);
    set_page_shown(cnt, false);
    cnt += step;
    current_num = cnt;
    set_page_shown(cnt, true);
    if (step > 0 && cnt >= kPages) show_button(next_btn, "next_btn", false);
    if (step < 0 && cnt <= 1) show_button(prev_btn, "prev_btn", false);
    if (mclip1) stop_and_restore_scale(scale_Sequence, mclip1);
}

void LevelChange::on_deactivated() {
    set_page_shown(current_num, false);
    // The picture goes back to its resting scale: the next visit's pulse starts from the scale it
    // finds, and would grow on each visit.
    stop_and_restore_scale(scale_Sequence, mclip1);
    mclip1 = nullptr;
}

// A page that does not exist is skipped: the buttons may be pressed past either end.
void LevelChange::set_page_shown(int32_t page, bool shown) {
    if (!abc_container) {
        report_content_error(*this, "the field abc_container is not set");
        return;
    }
    if (GameObject* p = abc_container->child(std::to_string(page))) p->set_active(shown);
}

void LevelChange::show_button(GameObject* button, const char* field, bool shown) {
    set_active_ref(*this, button, field, shown);
}

}  // namespace tapland
