#include "boards/learn/tap_board.hpp"

#include <map>
#include <string_view>

#include "boards/learn/board_items.hpp"
#include "boards/learn/pulse.hpp"
#include "platform/core/log.hpp"
#include "platform/core/runtime_services.hpp"
#include "platform/core/ui.hpp"
#include "shell/game_controller.hpp"
#include "shell/item_property.hpp"
#include "shell/content_errors.hpp"
#include "shell/effects.hpp"
#include "shell/game_state.hpp"

namespace tapland {

namespace {
const std::string kNoWord;

// The shared state of every member, by its type name, for one run.
struct TapBoardsShared {
    std::map<std::string_view, TapBoard::Shared> by_member;
    void new_scene() { by_member.clear(); }
};
}  // namespace

TapBoard::TapBoard(const TapTraits& traits) : words(traits.words), item_count(traits.item_count), traits_(traits) {}

TapBoard::Shared& TapBoard::shared() const { return run_state<TapBoardsShared>(*this).by_member[traits_.type_name]; }

void TapBoard::on_created() {
    if (traits_.sound == TapTraits::Sound::RightOrNo) random_.emplace(runtime().make_random());
}

void TapBoard::on_activated() {
    if (traits_.lock_opens == TapTraits::LockOpens::AtEachActivation) input_lock(*this).open_all();
}

void TapBoard::on_started() {
    controller_ = find_controller(*this);
    if (traits_.lock_opens == TapTraits::LockOpens::AtStart) input_lock(*this).open_all();
    if (traits_.owns_items) attach_item_parts(*this, item_count);
}

void TapBoard::on_frame() {
    if (traits_.gated && !input_open(*this)) return;
    GameObject* tapped = object_under_new_press(*this);
    if (!tapped || !controller_) return;
    const std::optional<int> k = accepted_item(*tapped);
    if (!k) {
        runtime().log().trace(std::string(traits_.type_name) + ": tap on \"" + tapped->path() +
                              "\" ignored, not one of its items");
        return;
    }
    shared().last_tapped = tapped;
    answer_tap(*k);
}

std::optional<int> TapBoard::accepted_item(GameObject& tapped) const {
    std::optional<int> k;
    if (traits_.item_count > 0) {
        k = board_item(*this, tapped, item_count);
    } else if (first_property(tapped)) {
        // The content gives these items their own colliders wherever it puts them.
        k = item_number(tapped.name());
        if (k && *k < 1) k.reset();
    }
    if (k && traits_.sound != TapTraits::Sound::Descriptor && size_t(*k) >= words.size()) k.reset();
    return k;
}

const std::string& TapBoard::word(int k) const {
    return k >= 0 && size_t(k) < words.size() ? words[size_t(k)] : kNoWord;
}

void TapBoard::answer_tap(int k) {
    lock_and_say(k);
    if (traits_.shows_word) show_word(k);
    pulse_tapped();
}

void TapBoard::lock_and_say(int k) {
    GameController& controller = *controller_;
    if (traits_.lock_s > 0) lock_input_for(controller, input_hold_, traits_.lock_s);
    switch (traits_.sound) {
        case TapTraits::Sound::Descriptor:
            controller.play_sound(first_property(*shared().last_tapped)->sound_name);
            break;
        case TapTraits::Sound::Word:
            controller.play_sound(word(k));
            break;
        case TapTraits::Sound::RightOrNo:
            if (word(k) == "a") {
                controller.play_sound("a");
            } else {
                controller.play_sound("no");
                shake_board();
            }
            break;
    }
    if (traits_.logs_word) runtime().log().info(word(k));
}

void TapBoard::show_word(int k) {
    if (!word_label) {
        report_content_error(*this, "the field list_name is not set");
        return;
    }
    word_label->text = word(k);
}

void TapBoard::pulse_tapped() {
    Shared& s = shared();
    GameObject& item = *s.last_tapped;
    if (traits_.animates) {
        if (auto* player = item.get<AnimationPlayer>()) player->play();
        else report_content_error(*this, "\"" + item.path() + "\" has no AnimationPlayer");
        return;
    }
    if (s.pulsing) stop_and_restore_scale(pulse, s.pulsing);
    s.pulsing = &item;
    pulse = start_pulse(runtime().tweens(), item, traits_.pulse_end);
}

void TapBoard::shake_board() {
    // A new shake starts from where the last one left the board: stop it at home first, or
    // quick wrong taps would leave the board off its place for good.
    if (shake_.alive()) {
        shake_.kill();
        object().set_local_position(shake_home_);
    }
    shake_home_ = object().local_position();
    // This shake is the controller's canvas shake without the vibration. It moves the local
    // position, but the board sits under the scaled canvas where 0.1 local units is a tenth of a
    // reference pixel: the strength is turned into the parent's units so the board moves as far
    // on screen as the canvas does.
    shake_ = runtime().tweens().play(shake_position(object(), shake_in_world_units(object(), kCanvasShake), *random_));
}

void TapBoard::on_deactivated() {
    if (traits_.lock_opens == TapTraits::LockOpens::AtEachLeave) input_lock(*this).open_all();
    if (traits_.owns_items) restore_items(*this, item_count);
    if (traits_.shows_word) {
        if (word_label) word_label->text.clear();
        else report_content_error(*this, "the field list_name is not set");
    }
    // The pulsing item goes back to its resting scale, in the members that put nothing else back
    // too: the next visit's pulse starts from the scale it finds, and would grow on each visit.
    Shared& s = shared();
    stop_and_restore_scale(pulse, s.pulsing);
    s.pulsing = nullptr;
    if (traits_.stops_last_sound && s.last_tapped && controller_) {
        if (const std::optional<int> k = item_number(s.last_tapped->name())) controller_->stop_sound(word(*k));
    }
}

}  // namespace tapland
