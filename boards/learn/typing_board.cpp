/*
 * Runs free typing on a board of key pictures. Each frame looks for a tap, records an accepted key
 * in the shared state, and then locks input, plays the key's sound, appends its character and
 * animates it. The text, its length and the last keys come from the run's state, so boards of one
 * run continue each other's values; the label, the animation handle and the input hold are each
 * board's own. The content's buttons call the typing and backspace methods directly, without
 * passing through the tap check.
 */
#include "boards/learn/typing_board.hpp"

#include "boards/learn/board_items.hpp"
#include "boards/learn/pulse.hpp"
#include "platform/core/log.hpp"
#include "platform/core/runtime_services.hpp"
#include "platform/core/type_builder.hpp"
#include "platform/core/ui.hpp"
#include "shell/game_controller.hpp"
#include "shell/item_property.hpp"
#include "shell/content_errors.hpp"
#include "shell/effects.hpp"
#include "shell/game_state.hpp"

namespace tapland {

namespace {
constexpr double kLock_s = 0.3;
constexpr float kPressed = 0.836f;
constexpr float kPressStep_s = 0.5f;
}  // namespace

TypingBoard::TypingBoard() {
    // The index is the key number, with 0 kept for "no key": "a" is 1, "z" is 26, "_" is 27 and
    // the space is 30.
    key_characters.emplace_back();
    for (char c = 'a'; c <= 'z'; ++c) key_characters.emplace_back(1, c);
    for (const char* c : {"_", ".", ",", " "}) key_characters.emplace_back(c);
}

const ComponentType& TypingBoard::describe() {
    using field_codec::Codec;
    // The strings are the names the content uses, so they stay fixed when a member is renamed.
    // Values kept in the run's state have no member to point to and go through a getter and
    // setter; the two key pointers are only printed.
    static const ComponentType t =
        TypeBuilder<TypingBoard>("type")
            .field("list_name", &TypingBoard::label)
            .shared_field<std::string>("show_str", [](const TypingBoard& b) { return b.shared().last_character; },
                                       [](TypingBoard& b, std::string s) { b.shared().last_character = std::move(s); })
            .shared_field<std::string>("total_word", [](const TypingBoard& b) { return b.shared().text; },
                                       [](TypingBoard& b, std::string s) { b.shared().text = std::move(s); })
            .shared_field<int32_t>("end_val", [](const TypingBoard& b) { return b.shared().typed_length; },
                                   [](TypingBoard& b, int32_t n) { b.shared().typed_length = n; })
            .readonly("Global", &TypingBoard::controller_)
            .readonly("mclip", [](const TypingBoard& b) { return Codec<GameObject*>::print(b.shared().last_key); })
            .readonly("mclip1", [](const TypingBoard& b) { return Codec<GameObject*>::print(b.shared().pressed_key); })
            .readonly("total_objects", &TypingBoard::key_count)
            .readonly("scale_Sequence", &TypingBoard::press)
            .op("text_show", &TypingBoard::type_last_key)
            .op("backspace", &TypingBoard::backspace)
            .op("colon_sound", &TypingBoard::say_remove)
            .build();
    return t;
}

// A const board still hands out a writable reference, because the state belongs to the run and not
// to the board.
TypingBoard::Shared& TypingBoard::shared() const { return run_state<Shared>(*this); }

void TypingBoard::on_activated() { input_lock(*this).open_all(); }

void TypingBoard::on_started() {
    controller_ = find_controller(*this);
    attach_item_parts(*this, key_count);
}

void TypingBoard::on_frame() {
    GameObject* tapped = tapped_object(*this);
    // Without a controller no tap is answered, which is why lock_and_sound_key can use controller_
    // untested.
    if (!tapped || !controller_) return;
    if (!board_item(*this, *tapped, key_count)) {
        runtime().log().trace("type: tap on \"" + tapped->path() + "\" ignored, not one of its keys");
        return;
    }
    // Must come before answer_tap: its three steps take no argument and read the key from here.
    shared().last_key = tapped;
    answer_tap();
}

int TypingBoard::last_key_number() const {
    GameObject* key = shared().last_key;
    if (!key) return 0;
    const std::optional<int> k = board_item(*this, *key, key_count);
    // A key number past the end of key_characters counts as no key, so callers may index with any
    // result other than 0.
    return k && size_t(*k) < key_characters.size() ? *k : 0;
}

void TypingBoard::answer_tap() {
    lock_and_sound_key();
    type_last_key();
    start_press();
}

void TypingBoard::lock_and_sound_key() {
    lock_input_for(*controller_, input_hold_, kLock_s);
    controller_->play_sound(first_property(*shared().last_key)->sound_name);
}

void TypingBoard::type_last_key() {
    Shared& s = shared();
    // The length is tested before the character is added: at 85 one more is accepted, making 86,
    // and at 86 the key is refused. Its sound and press still run, as answer_tap calls them
    // separately.
    if (s.typed_length > kMaxTypedBeforeRefusal) return;
    const int k = last_key_number();
    if (k == 0) return;  // no key tapped yet (a content button before any tap)
    if (!label) {
        report_content_error(*this, "the field list_name is not set");
        return;
    }
    s.last_character = key_characters[size_t(k)];
    label->text += s.last_character;
    // Copied back from the label, so anything it held before this key is included in the shared
    // text and its length.
    s.text = label->text;
    s.typed_length = int32_t(s.text.size());
}

void TypingBoard::start_press() {
    Shared& s = shared();
    // Comes before the scale is read. A press runs for 1 s but locks input for only 0.3 s, so a
    // second tap can find the key half shrunk, and reading that as rest would leave it small.
    if (s.pressed_key) stop_and_restore_scale(press, s.pressed_key);
    s.pressed_key = s.last_key;
    GameObject& key = *s.pressed_key;
    const Vec3 rest = key.local_scale();
    press = runtime().tweens().sequence();
    // The first half second shrinks the key to 0.836, and the second half brings it back to the
    // scale read above.
    press.insert(0, scale_to(key, {kPressed, kPressed, kPressed}, kPressStep_s))
        .insert(kPressStep_s, scale_to(key, rest, kPressStep_s));
}

void TypingBoard::backspace() {
    Shared& s = shared();
    // Not the real length, only a value that lets typing go on. From 86 characters a backspace
    // leaves 85 and a 0 here; the next key is accepted and the length is 86 again.
    s.typed_length = 0;
    if (!s.text.empty()) {
        if (controller_) controller_->play_sound("del");
        // One byte is one character here, as each entry of key_characters holds at most one byte.
        s.text.pop_back();
        if (label) label->text = s.text;
        else report_content_error(*this, "the field list_name is not set");
    }
    if (s.pressed_key) stop_and_restore_scale(press, s.pressed_key);
}

void TypingBoard::say_remove() {
    if (controller_) controller_->play_sound("remove");
}

void TypingBoard::on_deactivated() {
    // last_key and last_character are left as they are, so type_last_key can still add that key's
    // character after the board is opened again.
    Shared& s = shared();
    if (label) label->text.clear();
    s.text.clear();
    // A press cut short by leaving puts its key back at rest: the next press shrinks from the
    // scale it finds and grows back to it, so the key would stay small for good.
    stop_and_restore_scale(press, s.pressed_key);
    // Null tells start_press and backspace that there is no key to put back.
    s.pressed_key = nullptr;
    s.typed_length = 0;
}

}  // namespace tapland
