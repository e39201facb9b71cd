/*
 * Runs a picture-finding round: one prompt, one right picture, three others, and a timed change to
 * the next prompt. on_frame passes a tap to judge_tap, which only reads the Property flag of the
 * picture hit; a right tap brings up "next". From there next_pressed, wait_for_deal and
 * deal_and_ask follow one another by delayed calls, and deal picks the new target, pictures and
 * places. current_target ties it together, as the same index selects the picture, the written
 * prompt and the clip. Those delayed calls can arrive after the board has closed, so the last
 * steps check for that.
 */
#include "boards/find/find_the_object.hpp"

#include <algorithm>
#include <cmath>

#include "boards/find/find_items.hpp"
#include "platform/core/audio.hpp"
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
constexpr int32_t kListEntries = FindTheObject::kTargets + 1;  // entry 0 is never used
// distractor_order[k + kSpareOffset] stands in for a distractor slot k whose entry is the target.
constexpr int32_t kSpareOffset = 5;

constexpr Vec3 kPulse{1.25f, 1.25f, 1.5f};
constexpr Vec3 kRest{1, 1, 1};
constexpr Vec3 kHidden{0, 0, 0};
constexpr float kPulseHalf_s = 0.5f;
constexpr float kTickBelow = 1.9f;  // world units from "b1" down to the tick
constexpr float kTickFill_s = 0.5f;
constexpr float kNextLarge = 0.009838314f;
constexpr float kNextSmall = 0.008141894f;
constexpr float kNextPulse_s = 1.0f;
constexpr float kClear_s = 1.0f;     // "next": the pictures shrink, then the deal
constexpr float kDealGrow_s = 1.0f;  // the new pictures grow
constexpr double kClearToWait_s = 1.1;  // "next" to the wait for the deal
constexpr double kWaitToDeal_s = 0.1;   // the wait to the deal

// A wrong tap shakes the picture along x, half a world unit each way, for 0.3 s; the rest are
// the usual shake settings (10 shakes a second, any direction, fading out).
constexpr Shake kWrongShake{.duration_s = 0.3f,
                            .strength = {0.5f, 0, 0},
                            .vibrato = 10,
                            .randomness_deg = 90,
                            .snapping = false,
                            .fade_out = true};

std::string slot(int32_t k) { return numbered("b", k); }
}  // namespace

// --- content check --------------------------------------------------------------------------

std::string FindTheObject::validate(const FindTheObject& b) {
    std::string problems;
    // Gathers a message for each list that is too short, joined by "; ", so one load reports both.
    // With 20 pictures and 27 clips, only the picture list is named.
    auto need = [&](const char* field, size_t have) {
        if (have >= size_t(kListEntries)) return;
        problems += (problems.empty() ? "" : "; ") + std::string(field) + " needs " + std::to_string(kListEntries) +
                    " entries (entry 0 unused, then one per prompt 1 to 26); it has " + std::to_string(have);
    };
    need("images_arr", b.pictures.size());
    need("audioSources1", b.prompt_clips.size());
    if (!problems.empty()) return problems;
    BoardNeeds needs(b);
    needs.set(b.prompt_label, "text_show")
        .numbered(b.object(), "b", 1, kSlots, "the target and the other pictures")
        .object(b.object(), "next")
        .object(b.object(), "tic");
    // This return has to stay ahead of the next line, which dereferences "b1" without a test: only
    // a passed check on the numbered objects shows that it exists.
    if (!needs.problem().empty()) return needs.problem();
    GameObject& target = *b.object().child(slot(1));
    return needs.check(first_property(target), "\"b1\" (the target) needs a Property")
        .check(target.get<AudioSource>(), "\"b1\" (the target) needs an AudioSource for the prompt")
        .problem();
}

// The position in this table is the target index, so it must stay in step with the picture and
// clip lists: entry 2 is "Find Boat", and picture 2 and clip 2 must belong to it. Inserting a text
// in the middle shifts every later prompt against its picture.
const std::array<const char*, FindTheObject::kTargets + 1>& FindTheObject::prompts() {
    static const std::array<const char*, kTargets + 1> texts{
        "",           "Find Bag",   "Find Boat",   "Find Book",    "Find Bread",   "Find Bulb",
        "Find Bus",   "Find Butterfly", "Find Cap", "Find Car",    "Find Cup",     "Find Duck",
        "Find Fish",  "Find Flower", "Find Grapes", "Find Key",    "Find Kite",    "Find Lalipop",
        "Find Mirror", "Find Radio", "Find Rose",  "Find Scissor", "Find Skatingboard", "Find Teddy",
        "Find Torch", "Find Train", "Find Truck"};
    return texts;
}

// Built once, on the first call, and shared from then on. The quoted names are the ones the
// content and calls by name use, and they differ from the C++ members, so a member can be renamed
// here but its string cannot without changing the content too. "Global" goes through a lambda
// because the controller lives in the run's shared state, not in the board.
const ComponentType& FindTheObject::describe() {
    static const ComponentType t =
        TypeBuilder<FindTheObject>("Find_correct_obj")
            .readonly("mclip", &FindTheObject::last_tapped)
            .readonly("rand_val", &FindTheObject::current_target)
            .field("images_arr", &FindTheObject::pictures)
            .field("audioSources1", &FindTheObject::prompt_clips)
            .readonly("show_text", &FindTheObject::prompt_texts)
            .field("text_show", &FindTheObject::prompt_label)
            .readonly("Global", [](const FindTheObject& b) { return field_codec::Codec<GameController*>::print(b.controller()); })
            .readonly("scale_Sequence", &FindTheObject::right_pulse)
            .readonly("scale_Sequence1", &FindTheObject::next_pulse)
            .readonly("image_rand_arr", &FindTheObject::distractor_order)
            .field("text_image", &FindTheObject::text_pictures)
            .field("audio_clip1", &FindTheObject::spare_clip)
            .op("ran_val", &FindTheObject::deal)
            .op("click_correct_obj", &FindTheObject::deal_and_ask)
            .op("scale_change", &FindTheObject::next_pressed)
            .op("ani_ob", &FindTheObject::wait_for_deal)
            .validate(&FindTheObject::validate)
            .build();
    return t;
}

// Makes the generator on first use, so a deal called by name before anything else still finds one.
Random& FindTheObject::random() {
    if (!random_) random_.emplace(runtime().make_random());
    return *random_;
}

// --- lifecycle ------------------------------------------------------------------------------

void FindTheObject::on_created() {
    random();
    // Unlike the deal generator this one has no lazy getter: shake dereferences it directly and
    // relies on creation having run.
    shake_random_.emplace(runtime().make_random());
    current_target = 1;
    prompt_texts.assign(prompts().begin(), prompts().end());
    // Holds each index from 0 to 26 once. Deals only swap entries, so it stays a permutation, and
    // deal depends on that to show four different pictures.
    distractor_order.resize(size_t(kListEntries));
    for (int32_t i = 0; i < kListEntries; ++i) distractor_order[size_t(i)] = i;
}

// Null until a board of this type has started, and again after a new scene, so the methods here
// test the result before using it.
GameController* FindTheObject::controller() const { return run_state<FindTheObjectShared>(*this).controller; }

void FindTheObject::on_started() { run_state<FindTheObjectShared>(*this).controller = find_controller(*this); }

void FindTheObject::on_activated() {
    input_lock(*this).open_all();
    GameObject* target = find_or_report(*this, object(), slot(1));
    ItemProperty* p = target ? first_property(*target) : nullptr;
    if (target && !p) report_content_error(*this, "\"" + target->path() + "\" has no Property");
    // judge_tap takes flag 1 as the right answer. The flags of "b2" to "b4" are not written in
    // this code, so the content must give them another value.
    if (p) p->flag = 1;
    if (prompt_label) prompt_label->text = prompt_texts[size_t(current_target)];
    else report_content_error(*this, "text_show is not set");
    if (p) p->audio_clip = prompt_clip(current_target);
    // At zero scale the control grows out of nothing when the first right tap starts its pulse.
    if (GameObject* next = find_or_report(*this, object(), "next")) next->set_local_scale(kHidden);
}

// Leaving does not advance the target: picture, clip and index stay together, so the board reopens
// with the same prompt unless a deal was already on its way.
void FindTheObject::on_deactivated() {
    set_sprite_at(*this, slot(1), find::picture_at(*this, pictures, "images_arr", current_target));
    if (GameObject* target = find_or_report(*this, object(), slot(1))) {
        if (ItemProperty* p = first_property(*target)) p->audio_clip = {};
        // The source holds the prompt shown when the board opens again; its instruction says it.
        if (auto* source = target->get<AudioSource>()) source->clip = prompt_clip(current_target);
        else report_content_error(*this, "\"" + target->path() + "\" has no AudioSource for the prompt");
    }
    if (GameObject* tic = find_or_report(*this, object(), "tic"))
        if (auto* image = tic->get<Image>()) image->fill_amount = 0;
    if (GameObject* next = find_or_report(*this, object(), "next")) {
        next->set_active(false);
        runtime().tweens().play(scale_to(*next, kHidden, 0));
    }
    set_active_at(*this, object(), "tic", false);
    // The pulse loops without end, so left alive it would go on writing the scale of "next" over
    // the zero just set.
    next_pulse.kill();
    // The ring around a right answer belongs to this board: left on, it would stand over the menu.
    if (GameController* game = controller()) set_active_ref(*this, game->circle_mark, "Global.circle_effect", false);
}

// --- taps -----------------------------------------------------------------------------------

void FindTheObject::on_frame() {
    // Tested before the tap is looked up, so a press during the clearing is dropped, not kept for
    // the new pictures.
    if (clearing_) return;
    GameObject* hit = tapped_object(*this);
    if (!hit) return;
    last_tapped = hit;
    judge_tap();
}

void FindTheObject::judge_tap() {
    if (!last_tapped) return;
    GameObject& tapped = *last_tapped;
    const ItemProperty* p = first_property(tapped);
    if (!p) {
        report_content_error(*this, "\"" + tapped.path() + "\" has no Property");
        return;
    }
    GameController* game = controller();
    if (p->flag != 1) {
        shake(tapped);
        if (game) game->play_sound("nooo");
        return;
    }

    // Without a controller only the sounds and the ring are lost; the pulse, the tick and "next"
    // still follow, so the child can go on.
    if (game) {
        game->play_sound("corr");
        game->play_sound(p->sound_name);
        set_active_ref(*this, game->circle_mark, "Global.circle_effect", true);
        if (game->circle_mark) game->circle_mark->set_world_position(tapped.world_position());
    }
    // One second in all: up to 1.25 times the size from 0 to 0.5 s, then back to full size from
    // 0.5 to 1 s.
    right_pulse = runtime().tweens().sequence();
    right_pulse.insert(0, scale_to(tapped, kPulse, kPulseHalf_s)).insert(kPulseHalf_s, scale_to(tapped, kRest, kPulseHalf_s));

    GameObject* next = find_or_report(*this, object(), "next");
    GameObject* tic = find_or_report(*this, object(), "tic");
    GameObject* target = find_or_report(*this, object(), slot(1));
    if (next) next->set_active(true);
    if (tic) {
        tic->set_active(true);
        if (target) {
            const Vec3 below = target->world_position();
            // Placed anew at each right answer because deals move "b1" about. With the target at
            // height 2.0 the tick stands at 0.1; its depth is always 0, whatever the target's is.
            tic->set_world_position({below.x, below.y - kTickBelow, 0});
        }
        if (auto* image = tic->get<Image>())
            runtime().tweens().play(float_to([image] { return image->fill_amount; },
                                             [image](float v) { image->fill_amount = v; }, 1, kTickFill_s));
        else report_content_error(*this, "\"" + tic->path() + "\" has no Image to fill");
    }
    if (next) {
        // A second right tap starts the pulse afresh; the earlier endless one must not live on
        // beside it.
        next_pulse.kill();
        next_pulse = runtime().tweens().sequence();
        next_pulse.append(scale_to(*next, {kNextLarge, kNextLarge, kNextLarge}, kNextPulse_s))
            .append(scale_to(*next, {kNextSmall, kNextSmall, kNextSmall}, kNextPulse_s))
            .set_loops(-1, LoopType::Yoyo)
            .set_auto_kill(false);
    }
}

void FindTheObject::shake(GameObject& picture) {
    // A shake ends where it started; a second one started mid-shake would start (and end) off
    // the picture's place, so the first is stopped and the picture put back before it.
    auto it = std::find_if(shakes_.begin(), shakes_.end(), [&](const PictureShake& s) { return s.picture == &picture; });
    // The old place is put back only while its shake is still alive. After a finished shake a deal
    // may have moved the picture, and restoring the stored place then would throw it back to where
    // it stood before.
    if (it == shakes_.end()) it = shakes_.insert(shakes_.end(), PictureShake{&picture});
    else if (it->tween.alive()) {
        it->tween.kill();
        picture.set_local_position(it->rest);
    }
    it->rest = picture.local_position();
    it->tween = runtime().tweens().play(
        shake_position(picture, shake_in_world_units(picture, kWrongShake), *shake_random_));
}

// --- advancing ------------------------------------------------------------------------------

void FindTheObject::next_pressed() {
    input_lock(*this).open_all();
    clearing_ = true;
    next_pulse.set_auto_kill(true);
    if (GameObject* tic = find_or_report(*this, object(), "tic")) {
        // The fill in judge_tap runs from the current amount up to 1, so it has to be emptied here
        // or the next tick would appear full at once.
        if (auto* image = tic->get<Image>())
            runtime().tweens().play(float_to([image] { return image->fill_amount; },
                                             [image](float v) { image->fill_amount = v; }, 0, 0));
        tic->set_active(false);
    }
    if (GameObject* next = find_or_report(*this, object(), "next")) {
        runtime().tweens().play(scale_to(*next, kHidden, kClear_s));
        next->set_active(false);
    }
    for (int32_t k = 1; k <= kSlots; ++k)
        if (GameObject* s = find_or_report(*this, object(), slot(k))) runtime().tweens().play(scale_to(*s, kHidden, kClear_s));
    if (GameController* game = controller()) set_active_ref(*this, game->circle_mark, "Global.circle_effect", false);
    // The shrinking ends at 1.0 s, this call comes at 1.1 s and the deal at 1.2 s, so pictures and
    // places change while nothing is visible. A longer kClear_s needs a longer wait here.
    runtime().invoke(*this, &FindTheObject::wait_for_deal, kClearToWait_s);
}

void FindTheObject::wait_for_deal() { runtime().invoke(*this, &FindTheObject::deal_and_ask, kWaitToDeal_s); }

// deal must come first, since it advances current_target and sets the clip on the target's
// Property; the label and the voice after it then use the new prompt.
void FindTheObject::deal_and_ask() {
    clearing_ = false;
    deal();
    if (prompt_label) prompt_label->text = prompt_texts[size_t(current_target)];
    GameObject* target = find_or_report(*this, object(), slot(1));
    if (!target) return;
    if (object().active_in_hierarchy()) {
        if (ItemProperty* p = first_property(*target)) p->play_audio();
        return;
    }
    // The child left between "next" and the deal: the prompt is not spoken over the menu but
    // when the board opens again, as the board leaves it on every exit.
    if (auto* source = target->get<AudioSource>()) source->clip = prompt_clip(current_target);
}

void FindTheObject::deal() {
    // Steps through 1 to 26 in order and wraps: 25 gives 26, and 26 gives 1. It never yields 0,
    // the unused entry.
    current_target = current_target > kTargets - 1 ? 1 : current_target + 1;
    runtime().log().info(std::to_string(current_target));

    set_sprite_at(*this, slot(1), find::picture_at(*this, pictures, "images_arr", current_target));
    if (GameObject* target = find_or_report(*this, object(), slot(1)))
        if (ItemProperty* p = first_property(*target)) p->audio_clip = prompt_clip(current_target);

    // Shuffles the order the last deal left, not a fresh 0 to 26. Entry 0 stays in front, so index
    // 0 is never drawn as a distractor.
    find::shuffle_from_one(distractor_order, random());
    for (int32_t k = 1; k < kSlots; ++k) {
        int32_t entry = distractor_order[size_t(k)];
        if (entry == current_target) {
            entry = distractor_order[size_t(k + kSpareOffset)];
            runtime().log().info(std::to_string(k) + "same..repeated" + std::to_string(entry));
        } else {
            runtime().log().info("Correct");
        }
        set_sprite_at(*this, slot(k + 1), find::picture_at(*this, pictures, "images_arr", entry));
    }

    std::vector<Vec3> places{Vec3{0, 0, 0}};
    // From here to the end of the method this local array of objects hides the member list of the
    // same name, so reads of the picture list belong above this line.
    std::array<GameObject*, kSlots> pictures{};
    for (int32_t k = 1; k <= kSlots; ++k) {
        pictures[size_t(k - 1)] = find_or_report(*this, object(), slot(k));
        // All four places are collected before any picture moves; moving inside this loop would
        // lose places not yet read.
        places.push_back(pictures[size_t(k - 1)] ? pictures[size_t(k - 1)]->local_position() : Vec3{});
    }
    find::shuffle_from_one(places, random());
    // places has an unused entry in front, hence the + 1. If the shuffle leaves places 2, 3, 4, 1
    // behind it, "b1" goes to where "b2" stood and "b4" to where "b1" stood; no picture keeps its
    // own place.
    for (size_t i = 0; i < pictures.size(); ++i)
        if (pictures[i]) pictures[i]->set_local_position(places[i + 1]);

    // A deal made while the board is closed leaves the lock to the board that is open now.
    if (active()) input_lock(*this).open_all();
    // Done even when the board is closed: neither opening nor closing it scales the pictures, so
    // after a clearing they would otherwise stay at zero size.
    for (GameObject* p : pictures)
        if (p) runtime().tweens().play(scale_to(*p, kRest, kDealGrow_s));
}

Clip FindTheObject::prompt_clip(int32_t index) {
    // The sign is tested before the cast, which would turn a negative index into a huge one. A bad
    // index costs one error line and gives an empty clip, so callers can assign the result without
    // a check.
    if (index >= 0 && size_t(index) < prompt_clips.size()) return prompt_clips[size_t(index)];
    report_content_error(*this, "audioSources1 has no entry " + std::to_string(index) + " (it has " +
                                    std::to_string(prompt_clips.size()) + ")");
    return {};
}

}  // namespace tapland
