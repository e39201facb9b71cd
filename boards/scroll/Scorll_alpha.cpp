#include "boards/scroll/Scorll_alpha.hpp"

#include <algorithm>

#include "boards/scroll/strip.hpp"
#include "platform/core/audio.hpp"
#include "platform/core/runtime_services.hpp"
#include "platform/core/type_builder.hpp"
#include "platform/core/ui.hpp"
#include "shell/game_controller.hpp"
#include "shell/Property.hpp"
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

// Every letter shows this many consecutive pictures from its value_arr entry on.
constexpr int32_t kPicturesPerLetter = Scorll_alpha::kSlots;
}  // namespace

GameController* Scorll_alpha::global = nullptr;

const ComponentType& Scorll_alpha::describe() {
    using field_codec::Codec;
    static const ComponentType t =
        TypeBuilder<Scorll_alpha>("Scorll_alpha")
            .field("images_arr", &Scorll_alpha::images_arr)
            .field("value_arr", &Scorll_alpha::value_arr)
            .field("audioSources", &Scorll_alpha::audioSources)
            .field("audio_clip", &Scorll_alpha::audio_clip)
            .readonly("Global", &Scorll_alpha::global)
            .readonly("cont_pos", &Scorll_alpha::cont_pos)
            .readonly("start_pos",
                      [](const Scorll_alpha& b) {
                          return Codec<std::vector<Vec3>>::print(std::vector<Vec3>(b.start_pos.begin(), b.start_pos.end()));
                      })
            .readonly("old_click_num", &Scorll_alpha::old_click_num)
            .readonly("mySeq1", &Scorll_alpha::mySeq1)
            .op("select_images", &Scorll_alpha::select_images)
            .op("return_show", &Scorll_alpha::return_show)
            .op("reopen_lock", &Scorll_alpha::reopen_lock)
            .validate(validate_scorll_alpha)
            .reset([] { Scorll_alpha::global = nullptr; })
            .build();
    return t;
}

// --- lifecycle ------------------------------------------------------------------------------

void Scorll_alpha::on_created() { random(); }

void Scorll_alpha::on_started() {
    global = find_controller(*this);
    if (GameObject* content = find_or_report(*this, object(), kStripContent)) cont_pos = content->world_position();
    for (int32_t i = 0; i < kSlots; ++i)
        if (GameObject* s = slot(i + 1)) start_pos[size_t(i)] = s->local_position();
}

// On the very first activation on_started runs after this and before the next frame, so the
// routine's wait of one frame always finds cont_pos recorded.
void Scorll_alpha::on_activated() {
    runtime().start_routine(*this, resetScrollPos());

    if (images_arr.size() <= size_t(kSlots) || audioSources.size() <= size_t(kSlots)) {
        report_content_error(*this, "images_arr and audioSources need entries 1 to 4 to show on entry");
    } else {
        for (int32_t n = 1; n <= kSlots; ++n) show_in_slot(n, size_t(n));
    }
    for (int32_t n = 1; n <= kSlots; ++n) {
        GameObject* s = slot(n);
        if (!s) continue;
        if (auto* source = s->get<AudioSource>()) source->clip = audio_clip;
        else report_content_error(*this, "\"" + s->path() + "\" has no AudioSource");
    }

    for (int32_t n = 1; n <= kLetters; ++n) button_scales_.scale(*this, n, kLetterNormal, 0);
    button_scales_.scale(*this, 1, kLetterSelected, kButtonScale_s);

    invoke_in_visit(*this, "return_show", kFirstSlideDelay_s);
    input_lock(*this).close(input_hold_);
    ++lock_number_;  // a reopening still due from the last visit must not open this lock
}

void Scorll_alpha::on_deactivated() {
    // Leaving the alphabet is leaving the class room: the back controls switch as
    // class_room_back switches them.
    if (global) {
        set_active_ref(*this, global->back_control, "Global.back", true);
        set_active_ref(*this, global->class_room_back_control, "Global.Back_Room", false);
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
        if (GameObject* s = slot(n)) runtime().tweens().play(move_local_to(*s, start_pos[size_t(n - 1)], 0));
    // The slide-in and its reopening belong to this visit and end here; the lock they held
    // goes with the board, or the list and the next board would stay deaf to taps.
    ++lock_number_;
    input_lock(*this).open_all();
}

Routine Scorll_alpha::resetScrollPos() {
    co_await next_frame();
    if (GameObject* content = find_or_report(*this, object(), kStripContent)) content->set_world_position(cont_pos);
}

// --- letters --------------------------------------------------------------------------------

// The letter buttons do not consult the input lock: a press during a slide-in cuts it short and
// starts the next one at once.
void Scorll_alpha::select_images(int32_t k) {
    if (!letter_in_range(k)) {
        report_content_error(*this, "select_images " + std::to_string(k) +
                                        ": no four pictures and words for this letter (see value_arr)");
        return;
    }
    stop_slide_in();
    input_lock(*this).close(input_hold_);
    return_show();

    button_scales_.scale(*this, 1, kLetterNormal, kButtonScale_s);
    if (old_click_num != 0) button_scales_.scale(*this, old_click_num, kLetterNormal, kButtonScale_s);
    old_click_num = k;

    // In the same frame as the slide-in starts, so the slots fly in with the new pictures.
    const size_t first = size_t(value_arr[size_t(k)]);
    for (int32_t n = 1; n <= kSlots; ++n) show_in_slot(n, first + size_t(n - 1));

    // Made after the shrinks: it replaces a shrink of the same button, so pressing the
    // selected letter again keeps it enlarged.
    button_scales_.scale(*this, k, kLetterSelected, kButtonScale_s);
}

// --- slide-in -------------------------------------------------------------------------------

void Scorll_alpha::return_show() {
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
    mySeq1 = runtime().tweens().sequence();
    for (int32_t i = 0; i < kSlots; ++i)
        if (GameObject* s = slots[size_t(i)]) mySeq1.insert(float(i) * step, move_local_to(*s, start_pos[size_t(i)], step));
    const float wobble_at = float(kSlots) * step;
    const float angles[] = {kWobble_deg, -kWobble_deg, 0};
    for (int w = 0; w < 3; ++w)
        for (GameObject* s : slots)
            if (s) mySeq1.insert(wobble_at + float(w) * step, rotate_local_to(*s, {0, 0, angles[w]}, step));

    // The lock reopens 3.8 s after the newest slide-in: the reopening of an older one, still
    // due, would cut the new one's lock short and let the back controls in while it runs.
    if (!global) {
        report_content_error(*this, "no Global to reopen the input lock");
        return;
    }
    invoke_in_visit(*this, "reopen_lock", kLockAfterSlide_s, ++lock_number_);
}

void Scorll_alpha::reopen_lock(int32_t lock_number) {
    if (lock_number == lock_number_ && global) global->open_input();
}

void Scorll_alpha::stop_slide_in() {
    mySeq1.kill();
    for (int32_t n = 1; n <= kSlots; ++n)
        if (GameObject* s = slot(n)) runtime().tweens().play(rotate_local_to(*s, {0, 0, 0}, 0));
}

// --- helpers --------------------------------------------------------------------------------

bool Scorll_alpha::letter_in_range(int32_t k) const {
    if (k < 1 || k > kLetters || size_t(k) >= value_arr.size()) return false;
    const int64_t first = value_arr[size_t(k)];
    const int64_t last = first + kPicturesPerLetter - 1;
    return first >= 0 && last < int64_t(images_arr.size()) && last < int64_t(audioSources.size());
}

GameObject* Scorll_alpha::slot(int32_t n) { return numbered_child(*this, "show", n); }

void Scorll_alpha::show_in_slot(int32_t n, size_t index) {
    GameObject* s = slot(n);
    if (!s) return;
    if (auto* image = s->get<Image>()) image->picture = images_arr[index];
    else report_content_error(*this, "\"" + s->path() + "\" has no Image");
    if (auto* p = first_property(*s)) p->audio_clip = audioSources[index];
    else report_content_error(*this, "\"" + s->path() + "\" has no Property");
}

Random& Scorll_alpha::random() {
    if (!random_) random_.emplace(runtime().make_random());
    return *random_;
}

// --- content check --------------------------------------------------------------------------

std::string validate_scorll_alpha(const Scorll_alpha& b) {
    const int64_t pictures = int64_t(b.images_arr.size());
    const int64_t words = int64_t(b.audioSources.size());
    std::string problems;
    auto note = [&problems](const std::string& p) { problems += (problems.empty() ? "" : "; ") + p; };

    if (pictures <= Scorll_alpha::kSlots)
        note("images_arr needs pictures 1 to 4 for the entry; it has " + std::to_string(pictures) + " entries");
    if (words <= Scorll_alpha::kSlots)
        note("audioSources needs words 1 to 4 for the entry; it has " + std::to_string(words) + " entries");
    if (int64_t(b.value_arr.size()) <= Scorll_alpha::kLetters)
        note("value_arr needs an entry for each letter 1 to 26 after the unused entry 0; it has " +
             std::to_string(b.value_arr.size()) + " entries");

    const int32_t known = std::min<int32_t>(Scorll_alpha::kLetters, int32_t(b.value_arr.size()) - 1);
    for (int32_t k = 1; k <= known; ++k) {
        const int64_t first = b.value_arr[size_t(k)];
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
