/*
 * Turns pages by switching children of the page container on and off, and answers taps with a
 * pulse and a sound. Activation puts the book on page 1; on_frame then passes a tap on an object
 * with a descriptor to pulse_tapped and lock_and_say_page, while both buttons go through
 * turn_page. The page number is kept twice: page belongs to this book, shown_page to the run's
 * shared state, which the sound lookup and on_deactivated read, so the two must change together.
 */
#include "boards/learn/picture_book.hpp"

#include "boards/learn/pulse.hpp"
#include "platform/core/runtime_services.hpp"
#include "platform/core/type_builder.hpp"
#include "shell/game_controller.hpp"
#include "shell/item_property.hpp"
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

PictureBook::PictureBook() {
    // Entry 0 is filler, as pages count from 1. The loop below relies on exactly five entries
    // here: its first push, "6", has to land at index 5.
    page_sounds = {"", "apple", "bat and ball", "dog", "elephant"};
    for (int n = 5; n < kPages; ++n) page_sounds.push_back(std::to_string(n + 1));
}

const ComponentType& PictureBook::describe() {
    using field_codec::Codec;
    static const ComponentType t =
        TypeBuilder<PictureBook>("LevelChange")
            .field("abc_container", &PictureBook::pages)
            .field("next_btn", &PictureBook::next_button)
            .field("prev_btn", &PictureBook::previous_button)
            .field("cnt", &PictureBook::page)
            .shared_field<int32_t>("current_num", [](const PictureBook& b) { return b.shared().shown_page; },
                                   [](PictureBook& b, int32_t n) { b.shared().shown_page = n; })
            .readonly("Global", &PictureBook::controller_)
            .readonly("abc_arr", &PictureBook::page_sounds)
            .readonly("mclip", &PictureBook::last_hit)
            .readonly("mclip1", [](const PictureBook& b) { return Codec<GameObject*>::print(b.shared().pulsing); })
            .readonly("scale_Sequence", &PictureBook::pulse)
            .op("next_level", &PictureBook::next_page)
            .op("prev_level", &PictureBook::previous_page)
            .build();
    return t;
}

PictureBook::Shared& PictureBook::shared() const { return run_state<Shared>(*this); }

std::string PictureBook::page_sound(int32_t n) const {
    // The table has 26 entries, 0 to 25, so page 26 fails the size test and falls through to the
    // next line. Testing n >= 1 first keeps a negative n from turning into a huge index.
    if (n >= 1 && size_t(n) < page_sounds.size()) return page_sounds[size_t(n)];
    if (n == kPages) return kLastPageSound;
    return "";
}

void PictureBook::on_started() { controller_ = find_controller(*this); }

void PictureBook::on_activated() {
    input_lock(*this).open_all();
    page = 1;
    shared().shown_page = 1;
    set_page_shown(1, true);
    show_button(previous_button, "prev_btn", false);
    show_button(next_button, "next_btn", true);
}

void PictureBook::on_frame() {
    GameObject* tapped = tapped_object(*this);
    if (!tapped || !controller_) return;
    last_hit = tapped;
    if (!first_property(*tapped)) return;
    pulse_tapped();
    lock_and_say_page();
}

void PictureBook::pulse_tapped() {
    Shared& s = shared();
    // The restore comes first because start_pulse grows from the scale it finds: a picture resting
    // at 1 and tapped again at 1.1 would otherwise grow to 1.265 instead of 1.15.
    if (s.pulsing) stop_and_restore_scale(pulse, s.pulsing);
    s.pulsing = last_hit;
    pulse = start_pulse(runtime().tweens(), *last_hit);
}

void PictureBook::lock_and_say_page() {
    lock_input_for(*controller_, input_hold_, kLock_s);
    if (const std::string s = page_sound(shared().shown_page); !s.empty()) controller_->play_sound(s);
}

void PictureBook::next_page() { turn_page(+1); }
void PictureBook::previous_page() { turn_page(-1); }

void PictureBook::turn_page(int32_t step) {
    Shared& s = shared();
    if (controller_) {
        // Looked up before shown_page changes, since the sound to stop is that of the page being
        // left.
        if (const std::string sound = page_sound(s.shown_page); !sound.empty()) controller_->stop_sound(sound);
    }
    // Both buttons come back before the end tests below, so leaving page 1 brings back the
    // previous button, and a step from 25 to 26 hides only the next one.
    show_button(next_button, "next_btn", true);
    show_button(previous_button, "prev_btn", true);
    set_page_shown(page, false);
    page += step;
    s.shown_page = page;
    set_page_shown(page, true);
    if (step > 0 && page >= kPages) show_button(next_button, "next_btn", false);
    if (step < 0 && page <= 1) show_button(previous_button, "prev_btn", false);
    if (s.pulsing) stop_and_restore_scale(pulse, s.pulsing);
}

void PictureBook::on_deactivated() {
    Shared& s = shared();
    set_page_shown(s.shown_page, false);
    // The picture goes back to its resting scale: the next visit's pulse starts from the scale it
    // finds, and would grow on each visit.
    stop_and_restore_scale(pulse, s.pulsing);
    s.pulsing = nullptr;
}

// A page that does not exist is skipped: the buttons may be pressed past either end.
void PictureBook::set_page_shown(int32_t n, bool shown) {
    if (!pages) {
        report_content_error(*this, "the field abc_container is not set");
        return;
    }
    if (GameObject* p = pages->child(std::to_string(n))) p->set_active(shown);
}

void PictureBook::show_button(GameObject* button, const char* field, bool shown) {
    set_active_ref(*this, button, field, shown);
}

}  // namespace tapland
