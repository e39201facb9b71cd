#include "boards/scroll/scrolling_alphabet.hpp"

#include <algorithm>

#include "boards/scroll/strip.hpp"
#include "platform/core/audio.hpp"
#include "platform/core/runtime_services.hpp"
#include "platform/core/type_builder.hpp"
#include "platform/core/ui.hpp"
#include "shell/game_controller.hpp"
#include "shell/item_property.hpp"
#include "shell/content_errors.hpp"
#include "shell/effects.hpp"
#include "shell/game_state.hpp"

namespace tapland {

using scroll::kButtonScale_s;
using scroll::kStripContent;

namespace {
// Letter buttons are not uniformly scaled: the content's button art is drawn to these.
constexpr Vec3 kLetterNormal{0.09f, 0.17f, 0.603794f};
constexpr Vec3 kLetterSelected{0.113679f, 0.214727f, 0.7563757f};

constexpr double kFirstSlideDelay_s = 1.0;
// The lock reopens 0.3 s after the wobble ends (the slide-in lasts 3.5 s).
constexpr double kLockAfterSlide_s = 3.8;

// Where all four slots start a slide-in: one point far left or far right of the slots.
constexpr Vec3 kFarLeft{-1129, -55, 0};
constexpr Vec3 kFarRight{1120, -55, 0};

constexpr float kSlideStep_s = 0.5f;  // each slot's slide and each wobble step
constexpr float kWobble_deg = 20.0f;

// Every letter shows this many consecutive pictures from its first_pictures entry on.
constexpr int32_t kPicturesPerLetter = ScrollingAlphabet::kSlots;
}  // namespace

const ComponentType& ScrollingAlphabet::describe() {
    using field_codec::Codec;
    static const ComponentType t =
        TypeBuilder<ScrollingAlphabet>("Scorll_alpha")
            .field("images_arr", &ScrollingAlphabet::pictures)
            .field("value_arr", &ScrollingAlphabet::first_pictures)
            .field("audioSources", &ScrollingAlphabet::words)
            .field("audio_clip", &ScrollingAlphabet::slot_clip)
            .readonly("Global", [](const ScrollingAlphabet& b) { return Codec<GameController*>::print(b.controller()); })
            .readonly("cont_pos", &ScrollingAlphabet::strip_home)
            .readonly("start_pos",
                      [](const ScrollingAlphabet& b) {
                          return Codec<std::vector<Vec3>>::print(std::vector<Vec3>(b.slot_homes.begin(), b.slot_homes.end()));
                      })
            .readonly("old_click_num", &ScrollingAlphabet::last_letter)
            .readonly("mySeq1", &ScrollingAlphabet::slide_in)
            .op("select_images", &ScrollingAlphabet::choose_letter)
            .op("return_show", &ScrollingAlphabet::start_slide_in)
            .validate(validate_scrolling_alphabet)
            .build();
    return t;
}

// --- lifecycle ------------------------------------------------------------------------------

void ScrollingAlphabet::on_created() { random(); }

GameController* ScrollingAlphabet::controller() const { return run_state<ScrollingAlphabetShared>(*this).controller; }

void ScrollingAlphabet::on_started() {
    run_state<ScrollingAlphabetShared>(*this).controller = find_controller(*this);
    if (GameObject* content = find_or_report(*this, object(), kStripContent)) strip_home = content->world_position();
    for (int32_t i = 0; i < kSlots; ++i)
        if (GameObject* s = slot(i + 1)) slot_homes[size_t(i)] = s->local_position();
}

// On the very first activation on_started runs after this and before the next frame, so the
// routine's wait of one frame always finds strip_home recorded.
void ScrollingAlphabet::on_activated() {
    runtime().start_routine(*this, scroll_strip_back());

    if (pictures.size() <= size_t(kSlots) || words.size() <= size_t(kSlots)) {
        report_content_error(*this, "images_arr and audioSources need entries 1 to 4 to show on entry");
    } else {
        for (int32_t n = 1; n <= kSlots; ++n) show_in_slot(n, size_t(n));
    }
    for (int32_t n = 1; n <= kSlots; ++n) {
        GameObject* s = slot(n);
        if (!s) continue;
        if (auto* source = s->get<AudioSource>()) source->clip = slot_clip;
        else report_content_error(*this, "\"" + s->path() + "\" has no AudioSource");
    }

    for (int32_t n = 1; n <= kLetters; ++n) button_scales_.scale(*this, n, kLetterNormal, 0);
    button_scales_.scale(*this, 1, kLetterSelected, kButtonScale_s);

    invoke_in_visit(*this, &ScrollingAlphabet::start_slide_in, kFirstSlideDelay_s);
    input_lock(*this).close(input_hold_);
}

void ScrollingAlphabet::on_deactivated() {
    // Leaving the alphabet is leaving the class room: the back controls switch as
    // class_room_back switches them.
    if (GameController* game = controller()) {
        set_active_ref(*this, game->back_control, "Global.back", true);
        set_active_ref(*this, game->class_room_back_control, "Global.Back_Room", false);
    }
    for (int32_t n = 1; n <= kSlots; ++n) {
        GameObject* s = slot(n);
        if (!s) continue;
        if (auto* p = first_property(*s)) p->audio_clip = {};
        s->set_active(false);
        if (auto* source = s->get<AudioSource>()) source->clip = {};
    }
    // A slide-in cut short by leaving stops here: it would go on moving and turning the hidden
    // slots, and tilt them on the next visit.
    stop_slide_in();
    for (int32_t n = 1; n <= kSlots; ++n)
        if (GameObject* s = slot(n)) runtime().tweens().play(move_local_to(*s, slot_homes[size_t(n - 1)], 0));
    // The slide-in and its reopening belong to this visit and end here; the lock they held
    // goes with the board, or the list and the next board would stay deaf to taps.
    input_lock(*this).open_all();
}

Routine ScrollingAlphabet::scroll_strip_back() {
    co_await next_frame();
    if (GameObject* content = find_or_report(*this, object(), kStripContent)) content->set_world_position(strip_home);
}

// --- letters --------------------------------------------------------------------------------

// The letter buttons do not consult the input lock: a press during a slide-in cuts it short and
// starts the next one at once.
void ScrollingAlphabet::choose_letter(int32_t k) {
    if (!letter_in_range(k)) {
        report_content_error(*this, "select_images " + std::to_string(k) +
                                        ": no four pictures and words for this letter (see value_arr)");
        return;
    }
    stop_slide_in();
    input_lock(*this).close(input_hold_);
    start_slide_in();

    button_scales_.scale(*this, 1, kLetterNormal, kButtonScale_s);
    if (last_letter != 0) button_scales_.scale(*this, last_letter, kLetterNormal, kButtonScale_s);
    last_letter = k;

    // In the same frame as the slide-in starts, so the slots fly in with the new pictures.
    const size_t first = size_t(first_pictures[size_t(k)]);
    for (int32_t n = 1; n <= kSlots; ++n) show_in_slot(n, first + size_t(n - 1));

    // Made after the shrinks: it replaces a shrink of the same button, so pressing the
    // selected letter again keeps it enlarged.
    button_scales_.scale(*this, k, kLetterSelected, kButtonScale_s);
}

// --- slide-in -------------------------------------------------------------------------------

void ScrollingAlphabet::start_slide_in() {
    // The entry's slide-in comes a second after the entry even when a letter has started one
    // since: the newer one takes over, and the older one's wobble must not tilt it.
    stop_slide_in();
    const Vec3 from = random().range(1, 3) == 1 ? kFarLeft : kFarRight;
    std::array<GameObject*, kSlots> slots{};
    for (int32_t n = 1; n <= kSlots; ++n) {
        GameObject* s = slot(n);
        slots[size_t(n - 1)] = s;
        if (!s) continue;
        s->set_active(true);
        s->set_local_position(from);
    }

    const float step = kSlideStep_s;
    slide_in = runtime().tweens().sequence();
    for (int32_t i = 0; i < kSlots; ++i)
        if (GameObject* s = slots[size_t(i)]) slide_in.insert(float(i) * step, move_local_to(*s, slot_homes[size_t(i)], step));
    const float wobble_at = float(kSlots) * step;
    const float angles[] = {kWobble_deg, -kWobble_deg, 0};
    for (int w = 0; w < 3; ++w)
        for (GameObject* s : slots)
            if (s) slide_in.insert(wobble_at + float(w) * step, rotate_local_to(*s, {0, 0, angles[w]}, step));

    // The lock reopens 3.8 s after the newest slide-in: the reopening of an older one, still
    // due, would cut the new one's lock short and let the back controls in while it runs. So a
    // slide-in that starts under the lock takes the board's hold afresh, and only the reopening
    // of the hold taken last releases anything. One that starts with the lock open (something
    // opened it since) leaves it open; a closed board takes no hold it could not give back.
    if (active() && !input_open(*this)) input_lock(*this).close(input_hold_);
    invoke_in_visit(*this, &ScrollingAlphabet::end_slide_in_lock, kLockAfterSlide_s, input_hold_);
}

void ScrollingAlphabet::end_slide_in_lock(InputLock::Hold hold) { input_lock(*this).release(hold); }

void ScrollingAlphabet::stop_slide_in() {
    slide_in.kill();
    for (int32_t n = 1; n <= kSlots; ++n)
        if (GameObject* s = slot(n)) runtime().tweens().play(rotate_local_to(*s, {0, 0, 0}, 0));
}

// --- helpers --------------------------------------------------------------------------------

bool ScrollingAlphabet::letter_in_range(int32_t k) const {
    if (k < 1 || k > kLetters || size_t(k) >= first_pictures.size()) return false;
    const int64_t first = first_pictures[size_t(k)];
    const int64_t last = first + kPicturesPerLetter - 1;
    return first >= 0 && last < int64_t(pictures.size()) && last < int64_t(words.size());
}

GameObject* ScrollingAlphabet::slot(int32_t n) { return numbered_child(*this, "show", n); }

void ScrollingAlphabet::show_in_slot(int32_t n, size_t index) {
    GameObject* s = slot(n);
    if (!s) return;
    if (auto* image = s->get<Image>()) image->picture = pictures[index];
    else report_content_error(*this, "\"" + s->path() + "\" has no Image");
    if (auto* p = first_property(*s)) p->audio_clip = words[index];
    else report_content_error(*this, "\"" + s->path() + "\" has no Property");
}

Random& ScrollingAlphabet::random() {
    if (!random_) random_.emplace(runtime().make_random());
    return *random_;
}

// --- content check --------------------------------------------------------------------------

std::string validate_scrolling_alphabet(const ScrollingAlphabet& b) {
    const int64_t pictures = int64_t(b.pictures.size());
    const int64_t words = int64_t(b.words.size());
    std::string problems;
    auto note = [&problems](const std::string& p) { problems += (problems.empty() ? "" : "; ") + p; };

    if (pictures <= ScrollingAlphabet::kSlots)
        note("images_arr needs pictures 1 to 4 for the entry; it has " + std::to_string(pictures) + " entries");
    if (words <= ScrollingAlphabet::kSlots)
        note("audioSources needs words 1 to 4 for the entry; it has " + std::to_string(words) + " entries");
    if (int64_t(b.first_pictures.size()) <= ScrollingAlphabet::kLetters)
        note("value_arr needs an entry for each letter 1 to 26 after the unused entry 0; it has " +
             std::to_string(b.first_pictures.size()) + " entries");

    const int32_t known = std::min<int32_t>(ScrollingAlphabet::kLetters, int32_t(b.first_pictures.size()) - 1);
    for (int32_t k = 1; k <= known; ++k) {
        const int64_t first = b.first_pictures[size_t(k)];
        const int64_t last = first + kPicturesPerLetter - 1;
        const std::string entry = "value_arr entry " + std::to_string(k) + " is " + std::to_string(first) + ": ";
        if (first < 0 || last >= pictures)
            note(entry + "images_arr has no pictures " + std::to_string(first) + " to " + std::to_string(last) +
                 " (it has " + std::to_string(pictures) + " entries)");
        else if (last >= words)
            note(entry + "audioSources has no words " + std::to_string(first) + " to " + std::to_string(last) +
                 " (it has " + std::to_string(words) + " entries)");
    }
    return problems;
}

}  // namespace tapland
