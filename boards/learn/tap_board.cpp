#include "boards/learn/tap_board.hpp"

#include "boards/learn/board_items.hpp"
#include "boards/learn/pulse.hpp"
#include "boards/learn/tap_pick.hpp"
#include "platform/core/log.hpp"
#include "platform/core/runtime_services.hpp"
#include "platform/core/ui.hpp"
#include "shell/game_controller.hpp"
#include "shell/Property.hpp"
#include "shell/content_errors.hpp"
#include "shell/effects.hpp"
#include "shell/game_state.hpp"

namespace tapland {

namespace {
const std::string kNoWord;
}  // namespace

TapBoard::TapBoard(const TapTraits& traits, ClassWide& shared)
    : ans_arr(traits.words), total_objects(traits.item_count), traits_(traits), shared_(shared) {}

void TapBoard::on_created() {
    if (traits_.sound == TapTraits::Sound::RightOrNo) random_.emplace(runtime().make_random());
}

void TapBoard::on_activated() {
    if (traits_.lock_opens == TapTraits::LockOpens::AtEachActivation) input_lock(*this).open_all();
}

void TapBoard::on_started() {
    shared_.global = find_controller(*this);
    if (traits_.lock_opens == TapTraits::LockOpens::AtStart) input_lock(*this).open_all();
    if (traits_.owns_items) attach_item_parts(*this, total_objects);
}

void TapBoard::on_frame() {
    if (traits_.gated && !input_open(*this)) return;
    GameObject* tapped = tapped_object(runtime());
    if (!tapped || !shared_.global) return;
    const std::optional<int> k = accepted_item(*tapped);
    if (!k) {
        runtime().log().trace(std::string(traits_.type_name) + ": tap on \"" + tapped->path() +
                              "\" ignored, not one of its items");
        return;
    }
    shared_.mclip = tapped;
    get_click_fun(*k);
}

std::optional<int> TapBoard::accepted_item(GameObject& tapped) const {
    std::optional<int> k;
    if (traits_.item_count > 0) {
        k = board_item(*this, tapped, total_objects);
    } else if (first_property(tapped)) {
        // The content gives these items their own colliders wherever it puts them.
        k = item_number(tapped.name());
        if (k && *k < 1) k.reset();
    }
    if (k && traits_.sound != TapTraits::Sound::Descriptor && size_t(*k) >= ans_arr.size()) k.reset();
    return k;
}

const std::string& TapBoard::word(int k) const {
    return k >= 0 && size_t(k) < ans_arr.size() ? ans_arr[size_t(k)] : kNoWord;
}

void TapBoard::get_click_fun(int k) {
    play_sound(k);
    if (traits_.shows_word) text_show(k);
    pop_up();
}

void TapBoard::play_sound(int k) {
    GameController& global = *shared_.global;
    if (traits_.lock_s > 0) lock_input_for(global, input_hold_, traits_.lock_s);
    switch (traits_.sound) {
        case TapTraits::Sound::Descriptor:
            global.play_sound(first_property(*shared_.mclip)->sound_name);
            break;
        case TapTraits::Sound::Word:
            global.play_sound(word(k));
            break;
        case TapTraits::Sound::RightOrNo:
            if (word(k) == "a") {
                global.play_sound("a");
            } else {
                global.play_sound("no");
                shake_eff();
            }
            break;
    }
    if (traits_.logs_word) runtime().log().info(word(k));
}

void TapBoard::text_show(int k) {
    if (!list_name) {
        report_content_error(*this, "the field list_name is not set");
        return;
    }
    list_name->text = word(k);
}

void TapBoard::pop_up() {
    GameObject& item = *shared_.mclip;
    if (traits_.animates) {
        if (auto* player = item.get<AnimationPlayer>()) player->play();
        else report_content_error(*this, "\"" + item.path() + "\" has no AnimationPlayer");
        return;
    }
    if (shared_.mclip1) stop_and_restore_scale(scale_Sequence, shared_.mclip1);
    shared_.mclip1 = &item;
    scale_Sequence = start_pulse(runtime().tweens(), item, traits_.pulse_end);
}

void TapBoard::shake_eff() {
    // A new shake starts from where the last one left the board: stop it at home first, or
    // quick wrong taps would leave the board off its place for good.
    if (shake_.alive()) {
        shake_.kill();
        object().set_local_position(shake_home_);
    }
    shake_home_ = object().local_position();
    // touch's shake is the controller's canvas shake without the vibration. It moves the local
    // position, but the board sits under the scaled canvas where 0.1 local units is a tenth of a
    // reference pixel: the strength is turned into the parent's units so the board moves as far
    // on screen as the canvas does.
    shake_ = runtime().tweens().play(shake_position(object(), shake_in_world_units(object(), kCanvasShake), *random_));
}

void TapBoard::on_deactivated() {
    if (traits_.lock_opens == TapTraits::LockOpens::AtEachLeave) input_lock(*this).open_all();
    if (traits_.owns_items) restore_items(*this, total_objects);
    if (traits_.shows_word) {
        if (list_name) list_name->text.clear();
        else report_content_error(*this, "the field list_name is not set");
    }
    // The pulsing item goes back to its resting scale, in the members that put nothing else back
    // too: the next visit's pulse starts from the scale it finds, and would grow on each visit.
    stop_and_restore_scale(scale_Sequence, shared_.mclip1);
    shared_.mclip1 = nullptr;
    if (traits_.stops_last_sound && shared_.mclip && shared_.global) {
        if (const std::optional<int> k = item_number(shared_.mclip->name()))
            shared_.global->stop_sound(word(*k));
    }
}

}  // namespace tapland
