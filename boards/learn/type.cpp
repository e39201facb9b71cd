/*
 * Lets the player type into a label by tapping key pictures. A tap accepted in on_frame is stored
 * in mclip, and the sound, the character and the press animation then all work from that pointer.
 * The text, its length and the key pointers are statics shared by the instances, while the label
 * and the running animation belong to one board. Typing reads the label and copies it to
 * total_word; backspace goes the other way, from total_word to the label.
 */
#include "boards/learn/type.hpp"

#include "boards/learn/board_items.hpp"
#include "boards/learn/pulse.hpp"
#include "boards/learn/tap_pick.hpp"
#include "platform/core/log.hpp"
#include "platform/core/runtime_services.hpp"
#include "platform/core/type_builder.hpp"
#include "platform/core/ui.hpp"
#include "shell/game_controller.hpp"
#include "shell/Property.hpp"
#include "shell/content_errors.hpp"
#include "shell/effects.hpp"
#include "shell/game_state.hpp"

namespace tapland {

namespace {
constexpr double kLock_s = 0.3;
constexpr float kPressed = 0.836f;
constexpr float kPressStep_s = 0.5f;
}  // namespace

GameObject* type::mclip = nullptr;
GameObject* type::mclip1 = nullptr;
GameController* type::global = nullptr;
std::string type::show_str;
std::string type::total_word;
int32_t type::end_val = 0;

type::type() {
    // Entry 0 stays empty because tapped_key returns 0 for "no key". The letters take 1 to 26 and
    // the four signs 27 to 30, so key 28 types ".".
    ans_arr.emplace_back();
    for (char c = 'a'; c <= 'z'; ++c) ans_arr.emplace_back(1, c);
    for (const char* c : {"_", ".", ",", " "}) ans_arr.emplace_back(c);
}

const ComponentType& type::describe() {
    static const ComponentType t =
        TypeBuilder<type>("type")
            .field("list_name", &type::list_name)
            .field("show_str", &type::show_str)
            .field("total_word", &type::total_word)
            .field("end_val", &type::end_val)
            .readonly("Global", &type::global)
            .readonly("mclip", &type::mclip)
            .readonly("mclip1", &type::mclip1)
            .readonly("total_objects", &type::total_objects)
            .readonly("scale_Sequence", &type::scale_Sequence)
            .op("text_show", &type::text_show)
            .op("backspace", &type::backspace)
            .op("colon_sound", &type::colon_sound)
            .reset([] {
                // Statics outlive the boards, so this callback has to put each of them back to its
                // starting value.
                type::mclip = nullptr;
                type::mclip1 = nullptr;
                type::global = nullptr;
                type::show_str.clear();
                type::total_word.clear();
                type::end_val = 0;
            })
            .build();
    return t;
}

void type::on_activated() { input_lock(*this).open_all(); }

void type::on_started() {
    global = find_controller(*this);
    attach_item_parts(*this, total_objects);
}

void type::on_frame() {
    if (!input_open(*this)) return;
    GameObject* tapped = tapped_object(runtime());
    if (!tapped || !global) return;
    // Checked before mclip is set, so a tap on some other object leaves the last real key in place
    // for text_show.
    if (!board_item(*this, *tapped, total_objects)) {
        runtime().log().trace("type: tap on \"" + tapped->path() + "\" ignored, not one of its keys");
        return;
    }
    mclip = tapped;
    get_click_fun();
}

int type::tapped_key() const {
    if (!mclip) return 0;
    // total_objects and ans_arr are sized separately; the comparison keeps a key number beyond the
    // table from being used as an index.
    const std::optional<int> k = board_item(*this, *mclip, total_objects);
    return k && size_t(*k) < ans_arr.size() ? *k : 0;
}

void type::get_click_fun() {
    play_sound();
    text_show();
    pop_up();
}

void type::play_sound() {
    // Uses global and mclip without a test: on_frame has checked both before it calls
    // get_click_fun.
    lock_input_for(*global, input_hold_, kLock_s);
    global->play_sound(first_property(*mclip)->sound_name);
}

void type::text_show() {
    if (end_val > kMaxTypedBeforeRefusal) return;
    const int k = tapped_key();
    if (k == 0) return;  // no key tapped yet (a content button before any tap)
    if (!list_name) {
        report_content_error(*this, "the field list_name is not set");
        return;
    }
    show_str = ans_arr[size_t(k)];
    // The label is the source here, so text it already held becomes part of total_word and counts
    // towards end_val.
    list_name->text += show_str;
    total_word = list_name->text;
    end_val = int32_t(total_word.size());
}

void type::pop_up() {
    // The old press must end before the scale is read below. The lock lasts 0.3 s and a press 1 s,
    // so the same key can be tapped again while small, and that size would be taken for its rest
    // size.
    if (mclip1) stop_and_restore_scale(scale_Sequence, mclip1);
    mclip1 = mclip;
    const Vec3 rest = mclip->local_scale();
    scale_Sequence = runtime().tweens().sequence();
    // Shrinks to 0.836 from 0 to 0.5 s, then grows back to the scale read above from 0.5 to 1 s.
    scale_Sequence.insert(0, scale_to(*mclip, {kPressed, kPressed, kPressed}, kPressStep_s))
        .insert(kPressStep_s, scale_to(*mclip, rest, kPressStep_s));
}

void type::backspace() {
    // Zero lifts the refusal in text_show; the next typed key sets the real length again.
    end_val = 0;
    if (!total_word.empty()) {
        if (global) global->play_sound("del");
        // Removing one byte removes one whole character, since the entries of ans_arr are
        // single-byte.
        total_word.pop_back();
        if (list_name) list_name->text = total_word;
        else report_content_error(*this, "the field list_name is not set");
    }
    if (mclip1) stop_and_restore_scale(scale_Sequence, mclip1);
}

void type::colon_sound() {
    if (global) global->play_sound("remove");
}

void type::on_deactivated() {
    if (list_name) list_name->text.clear();
    total_word.clear();
    // A press cut short by leaving puts its key back at rest: the next press shrinks from the
    // scale it finds and grows back to it, so the key would stay small for good.
    stop_and_restore_scale(scale_Sequence, mclip1);
    mclip1 = nullptr;
    end_val = 0;
}

}  // namespace tapland
