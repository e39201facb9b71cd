/*
 * Runs a picture-finding board as a loop of tap, verdict, clearing and deal. The round turns on
 * rand_val, which indexes the prompt texts, the pictures and the clips alike, while "b1" stays the
 * right answer and only its picture and place change. on_frame passes the tapped object to
 * check_fun, which shakes a wrong picture or rewards the right one and brings up "next".
 * scale_change then starts a chain of delayed calls, through ani_ob to click_correct_obj, which
 * lets ran_val deal before it shows and speaks the prompt. Opening and closing the board tidy its
 * objects but do not deal.
 */
#include "boards/find/Find_correct_obj.hpp"

#include <algorithm>
#include <cmath>

#include "boards/find/find_items.hpp"
#include "platform/core/audio.hpp"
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
constexpr int32_t kListEntries = Find_correct_obj::kTargets + 1;  // entry 0 is never used
// image_rand_arr[k + kSpareOffset] stands in for a distractor slot k whose entry is the target.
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
// Must stay longer than kClear_s: the pictures reach zero scale at 1.0 s, ani_ob runs at 1.1 s and
// the deal follows at 1.2 s. A shorter wait would swap the pictures in view and let the shrinking
// and growing tweens pull at the same scale.
constexpr double kAniOb_s = 1.1;
constexpr double kDeal_s = 0.1;  // ani_ob to the deal

// The wrong-tap shake: only the amplitude and the time are the game's; the rest are the usual
// shake settings (10 shakes a second, any direction, fading out).
// A wrong tap shakes the picture along x, half a world unit each way, for 0.3 s.
constexpr Shake kWrongShake{.duration_s = 0.3f,
                            .strength = {0.5f, 0, 0},
                            .vibrato = 10,
                            .randomness_deg = 90,
                            .snapping = false,
                            .fade_out = true};

std::string slot(int32_t k) { return numbered("b", k); }
}  // namespace

// --- content check --------------------------------------------------------------------------

std::string Find_correct_obj::validate(const Find_correct_obj& b) {
    // Both list lengths are checked before anything is returned, so one message can name both. A
    // list of 26 entries fails, because target 26 is read at index 26 and that takes 27.
    std::string problems;
    auto need = [&](const char* field, size_t have) {
        if (have >= size_t(kListEntries)) return;
        problems += (problems.empty() ? "" : "; ") + std::string(field) + " needs " + std::to_string(kListEntries) +
                    " entries (entry 0 unused, then one per prompt 1 to 26); it has " + std::to_string(have);
    };
    need("images_arr", b.images_arr.size());
    need("audioSources1", b.audioSources1.size());
    if (!problems.empty()) return problems;
    BoardNeeds needs(b);
    needs.set(b.text_show, "text_show")
        .numbered(b.object(), "b", 1, kSlots, "the target and the other pictures")
        .object(b.object(), "next")
        .object(b.object(), "tic");
    if (!needs.problem().empty()) return needs.problem();
    // This dereference relies on the early return above: a missing "b1" has already been reported
    // by then.
    GameObject& target = *b.object().child(slot(1));
    return needs.check(first_property(target), "\"b1\" (the target) needs a Property")
        .check(target.get<AudioSource>(), "\"b1\" (the target) needs an AudioSource for the prompt")
        .problem();
}

// One pointer shared by all instances and not owned here. It is null until on_started and again
// after the type's reset, so each use tests it first; without a controller the board still judges
// taps, but with no sounds and no ring.
GameController* Find_correct_obj::global = nullptr;

const std::array<const char*, Find_correct_obj::kTargets + 1>& Find_correct_obj::prompts() {
    // The position in this table is the target number. Moving a text means moving the entries of
    // images_arr and audioSources1 in the content with it, or the prompt, the picture and the
    // voice no longer agree.
    static const std::array<const char*, kTargets + 1> texts{
        "",           "Find Bag",   "Find Boat",   "Find Book",    "Find Bread",   "Find Bulb",
        "Find Bus",   "Find Butterfly", "Find Cap", "Find Car",    "Find Cup",     "Find Duck",
        "Find Fish",  "Find Flower", "Find Grapes", "Find Key",    "Find Kite",    "Find Lalipop",
        "Find Mirror", "Find Radio", "Find Rose",  "Find Scissor", "Find Skatingboard", "Find Teddy",
        "Find Torch", "Find Train", "Find Truck"};
    return texts;
}

// The op names matter beyond the content: scale_change and ani_ob pass "ani_ob" and
// "click_correct_obj" to invoke as strings, so a renamed op must be renamed there too.
const ComponentType& Find_correct_obj::describe() {
    static const ComponentType t =
        TypeBuilder<Find_correct_obj>("Find_correct_obj")
            .readonly("mclip", &Find_correct_obj::mclip)
            .readonly("rand_val", &Find_correct_obj::rand_val)
            .field("images_arr", &Find_correct_obj::images_arr)
            .field("audioSources1", &Find_correct_obj::audioSources1)
            .readonly("show_text", &Find_correct_obj::show_text)
            .field("text_show", &Find_correct_obj::text_show)
            .readonly("Global", &Find_correct_obj::global)
            .readonly("scale_Sequence", &Find_correct_obj::scale_Sequence)
            .readonly("scale_Sequence1", &Find_correct_obj::scale_Sequence1)
            .readonly("image_rand_arr", &Find_correct_obj::image_rand_arr)
            .field("text_image", &Find_correct_obj::text_image)
            .field("audio_clip1", &Find_correct_obj::audio_clip1)
            .op("ran_val", &Find_correct_obj::ran_val)
            .op("click_correct_obj", &Find_correct_obj::click_correct_obj)
            .op("scale_change", &Find_correct_obj::scale_change)
            .op("ani_ob", &Find_correct_obj::ani_ob)
            .validate(&Find_correct_obj::validate)
            .reset([] { Find_correct_obj::global = nullptr; })
            .build();
    return t;
}

Random& Find_correct_obj::random() {
    if (!random_) random_.emplace(runtime().make_random());
    return *random_;
}

// --- lifecycle ------------------------------------------------------------------------------

void Find_correct_obj::on_created() {
    // Makes the deal generator now instead of at the first shuffle, and before the shake
    // generator, so the order in which the two are created does not depend on play.
    random();
    shake_random_.emplace(runtime().make_random());
    rand_val = 1;
    show_text.assign(prompts().begin(), prompts().end());
    image_rand_arr.resize(size_t(kListEntries));
    // Each number from 0 to 26 stands in the list once. ran_val counts on this: with a duplicate,
    // the spare entry it falls back on could be the target again.
    for (int32_t i = 0; i < kListEntries; ++i) image_rand_arr[size_t(i)] = i;
}

void Find_correct_obj::on_started() { global = find_controller(*this); }

void Find_correct_obj::on_activated() {
    input_lock(*this).open_all();
    GameObject* target = find_or_report(*this, object(), slot(1));
    Property* p = target ? first_property(*target) : nullptr;
    if (target && !p) report_content_error(*this, "\"" + target->path() + "\" has no Property");
    // check_fun judges by this mark alone, not by the picture shown, so "b1" is right whatever
    // sprite the deal gives it.
    if (p) p->pro = 1;
    if (text_show) text_show->text = show_text[size_t(rand_val)];
    else report_content_error(*this, "text_show is not set");
    if (p) p->audio_clip = clip_at(rand_val);
    if (GameObject* next = find_or_report(*this, object(), "next")) next->set_local_scale(kHidden);
}

// Leaves the board ready to reopen on the current rand_val. A deal that is still pending is not
// cancelled here; click_correct_obj copes with running while the board is closed.
void Find_correct_obj::on_deactivated() {
    set_sprite_at(*this, slot(1), find::picture_at(*this, images_arr, "images_arr", rand_val));
    if (GameObject* target = find_or_report(*this, object(), slot(1))) {
        // The Property holds no clip while the board is closed; on_activated puts the one for
        // rand_val back.
        if (Property* p = first_property(*target)) p->audio_clip = {};
        // The source holds the prompt shown when the board opens again; its instruction says it.
        if (auto* source = target->get<AudioSource>()) source->clip = clip_at(rand_val);
        else report_content_error(*this, "\"" + target->path() + "\" has no AudioSource for the prompt");
    }
    // The filling tween in check_fun starts from whatever fill it finds, so the tick has to be
    // emptied here to be drawn in again next time.
    if (GameObject* tic = find_or_report(*this, object(), "tic"))
        if (auto* image = tic->get<Image>()) image->fill_amount = 0;
    if (GameObject* next = find_or_report(*this, object(), "next")) {
        next->set_active(false);
        runtime().tweens().play(scale_to(*next, kHidden, 0));
    }
    set_active_at(*this, object(), "tic", false);
    // The pulse loops without end and would go on driving the scale of "next" after the board has
    // closed.
    scale_Sequence1.kill();
    // The ring around a right answer belongs to this board: left on, it would stand over the menu.
    if (global) set_active_ref(*this, global->circle_mark, "Global.circle_effect", false);
}

// --- taps -----------------------------------------------------------------------------------

void Find_correct_obj::on_frame() {
    if (clearing_) return;
    GameObject* hit = tapped_object(*this);
    if (!hit) return;
    mclip = hit;
    check_fun();
}

void Find_correct_obj::check_fun() {
    if (!mclip) return;
    GameObject& tapped = *mclip;
    const Property* p = first_property(tapped);
    if (!p) {
        report_content_error(*this, "\"" + tapped.path() + "\" has no Property");
        return;
    }
    // Any value but 1 counts as wrong. This branch returns before the ring, the tick and "next"
    // are touched, so a wrong tap after a right one leaves the reward on show.
    if (p->pro != 1) {
        shake(tapped);
        if (global) global->play_sound("nooo");
        return;
    }

    if (global) {
        global->play_sound("corr");
        global->play_sound(p->sound_name);
        set_active_ref(*this, global->circle_mark, "Global.circle_effect", true);
        if (global->circle_mark) global->circle_mark->set_world_position(tapped.world_position());
    }
    // The two inserts lie end to end: from 0 to 0.5 s the picture grows to 1.25 times in x and y,
    // from 0.5 to 1.0 s it returns to 1.
    scale_Sequence = runtime().tweens().sequence();
    scale_Sequence.insert(0, scale_to(tapped, kPulse, kPulseHalf_s)).insert(kPulseHalf_s, scale_to(tapped, kRest, kPulseHalf_s));

    GameObject* next = find_or_report(*this, object(), "next");
    GameObject* tic = find_or_report(*this, object(), "tic");
    GameObject* target = find_or_report(*this, object(), slot(1));
    if (next) next->set_active(true);
    if (tic) {
        tic->set_active(true);
        if (target) {
            const Vec3 below = target->world_position();
            // For a target at (2, 1) the tick lands at (2, -0.9). Its z is set to 0, whatever the
            // depth of the picture.
            tic->set_world_position({below.x, below.y - kTickBelow, 0});
        }
        // The tween keeps a bare pointer to the Image, so the Image must outlive the half second
        // of filling. A second right tap finds the fill already at 1 and changes nothing visible
        // once it is full.
        if (auto* image = tic->get<Image>())
            runtime().tweens().play(float_to([image] { return image->fill_amount; },
                                             [image](float v) { image->fill_amount = v; }, 1, kTickFill_s));
        else report_content_error(*this, "\"" + tic->path() + "\" has no Image to fill");
    }
    if (next) {
        // A second right tap starts the pulse afresh; the earlier endless one must not live on
        // beside it.
        scale_Sequence1.kill();
        // One second to the larger size and one to the smaller, repeated for ever. The loop count
        // of -1 means it does not finish by itself and has to be killed.
        scale_Sequence1 = runtime().tweens().sequence();
        scale_Sequence1.append(scale_to(*next, {kNextLarge, kNextLarge, kNextLarge}, kNextPulse_s))
            .append(scale_to(*next, {kNextSmall, kNextSmall, kNextSmall}, kNextPulse_s))
            .set_loops(-1, LoopType::Yoyo)
            .set_auto_kill(false);
    }
}

void Find_correct_obj::shake(GameObject& picture) {
    // A shake ends where it started; a second one started mid-shake would start (and end) off
    // the picture's place, so the first is stopped and the picture put back before it.
    auto it = std::find_if(shakes_.begin(), shakes_.end(), [&](const PictureShake& s) { return s.picture == &picture; });
    // Each picture gets one record, added at its first wrong tap and used again later. Inserting
    // may move the vector's storage, so the iterator is taken from insert's result.
    if (it == shakes_.end()) it = shakes_.insert(shakes_.end(), PictureShake{&picture});
    else if (it->tween.alive()) {
        // The tween must stop before the position is restored, or it could move the picture again.
        it->tween.kill();
        picture.set_local_position(it->rest);
    }
    // Read only after the picture is back in place. With x at 2 and a second tap while it is at
    // 2.3, x returns to 2 first and 2 is stored, so repeated taps cannot make the picture drift.
    it->rest = picture.local_position();
    it->tween = runtime().tweens().play(
        shake_position(picture, shake_in_world_units(picture, kWrongShake), *shake_random_));
}

// --- advancing ------------------------------------------------------------------------------

void Find_correct_obj::scale_change() {
    input_lock(*this).open_all();
    // From here until click_correct_obj clears the flag, on_frame drops taps. This also means that
    // no new shake starts, and one of 0.3 s already running is over before the deal moves the
    // pictures.
    clearing_ = true;
    scale_Sequence1.set_auto_kill(true);
    if (GameObject* tic = find_or_report(*this, object(), "tic")) {
        if (auto* image = tic->get<Image>())
            runtime().tweens().play(float_to([image] { return image->fill_amount; },
                                             [image](float v) { image->fill_amount = v; }, 0, 0));
        tic->set_active(false);
    }
    if (GameObject* next = find_or_report(*this, object(), "next")) {
        runtime().tweens().play(scale_to(*next, kHidden, kClear_s));
        next->set_active(false);
    }
    // Sprites and places stay as they are while the four shrink; ran_val changes them once nothing
    // can be seen.
    for (int32_t k = 1; k <= kSlots; ++k)
        if (GameObject* s = find_or_report(*this, object(), slot(k))) runtime().tweens().play(scale_to(*s, kHidden, kClear_s));
    if (global) set_active_ref(*this, global->circle_mark, "Global.circle_effect", false);
    runtime().invoke(*this, "ani_ob", kAniOb_s);
}

void Find_correct_obj::ani_ob() { runtime().invoke(*this, "click_correct_obj", kDeal_s); }

void Find_correct_obj::click_correct_obj() {
    // Cleared ahead of the early return below, so that taps work again even when "b1" is missing.
    clearing_ = false;
    // Has to come before the text and the voice, since it advances rand_val and puts the new clip
    // in the Property.
    ran_val();
    if (text_show) text_show->text = show_text[size_t(rand_val)];
    GameObject* target = find_or_report(*this, object(), slot(1));
    if (!target) return;
    if (object().active_in_hierarchy()) {
        if (Property* p = first_property(*target)) p->play_audio();
        return;
    }
    // The child left between "next" and the deal: the prompt is not spoken over the menu but
    // when the board opens again, as the board leaves it on every exit.
    if (auto* source = target->get<AudioSource>()) source->clip = clip_at(rand_val);
}

void Find_correct_obj::ran_val() {
    // Targets come in a fixed order: 25 gives 26, and 26 goes back to 1. Only the distractors and
    // the places are random, and as on_created sets 1, the first deal gives 2.
    rand_val = rand_val > kTargets - 1 ? 1 : rand_val + 1;
    runtime().log().info(std::to_string(rand_val));

    set_sprite_at(*this, slot(1), find::picture_at(*this, images_arr, "images_arr", rand_val));
    if (GameObject* target = find_or_report(*this, object(), slot(1)))
        if (Property* p = first_property(*target)) p->audio_clip = clip_at(rand_val);

    // Shuffles the order left by the last deal. This and the shuffle of places draw from the same
    // generator, so swapping them changes the deals of a seeded run.
    Shuffle(image_rand_arr);
    // Entries 1 to 3 go to "b2" to "b4".
    for (int32_t k = 1; k < kSlots; ++k) {
        int32_t entry = image_rand_arr[size_t(k)];
        if (entry == rand_val) {
            // With target 9 and 9 found at entry 2, "b3" takes entry 7. Spares lie at entries 6 to
            // 8, clear of entries 1 to 3, and no number occurs twice, so the spare is neither the
            // target nor another distractor.
            entry = image_rand_arr[size_t(k + kSpareOffset)];
            runtime().log().info(std::to_string(k) + "same..repeated" + std::to_string(entry));
        } else {
            runtime().log().info("Correct");
        }
        set_sprite_at(*this, slot(k + 1), find::picture_at(*this, images_arr, "images_arr", entry));
    }

    // Place 0 is a filler, so that the place of "b1" is at index 1, in step with the slot numbers.
    std::vector<Vec3> places{Vec3{0, 0, 0}};
    std::array<GameObject*, kSlots> pictures{};
    for (int32_t k = 1; k <= kSlots; ++k) {
        pictures[size_t(k - 1)] = find_or_report(*this, object(), slot(k));
        // A missing picture still adds an entry to keep the indices in step, and the shuffle may
        // then give that default place to a picture that exists.
        places.push_back(pictures[size_t(k - 1)] ? pictures[size_t(k - 1)]->local_position() : Vec3{});
    }
    Shuffle_vector(places);
    // Runs only after all four positions have been read; writing them during the first loop would
    // lose places and double others.
    for (size_t i = 0; i < pictures.size(); ++i)
        if (pictures[i]) pictures[i]->set_local_position(places[i + 1]);

    // A deal made while the board is closed leaves the lock to the board that is open now.
    if (active()) input_lock(*this).open_all();
    for (GameObject* p : pictures)
        if (p) runtime().tweens().play(scale_to(*p, kRest, kDealGrow_s));
}

void Find_correct_obj::Shuffle(std::vector<int32_t>& list) { find::shuffle_from_one(list, random()); }
void Find_correct_obj::Shuffle_vector(std::vector<Vec3>& list) { find::shuffle_from_one(list, random()); }

Clip Find_correct_obj::clip_at(int32_t index) {
    // The test for negatives comes first because the cast to size_t would turn -1 into a huge
    // number. An index outside the list is reported and yields an empty Clip, so callers can
    // assign the result without a check.
    if (index >= 0 && size_t(index) < audioSources1.size()) return audioSources1[size_t(index)];
    report_content_error(*this, "audioSources1 has no entry " + std::to_string(index) + " (it has " +
                                    std::to_string(audioSources1.size()) + ")");
    return {};
}

}  // namespace tapland
