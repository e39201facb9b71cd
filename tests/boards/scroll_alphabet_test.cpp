// The scrolling alphabet: entry, the slide-in of the four slots, choosing letters, the input lock
// that keeps the back controls away while the slots move, leaving and re-entering the room, and
// the check of the letter table.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "boards/scroll/scrolling_alphabet.hpp"
#include "boards/scroll/register.hpp"
#include "tests/shell/scenes/shell_scene.hpp"
#include "tests/support/input_lock.hpp"

using tapland::testing_support::lock_of;
using tapland::testing_support::lock_open;
using tapland::testing_support::set_lock;

namespace tapland::scroll_test {
namespace {

using shell_test::ShellScene;

constexpr Vec3 kNormal{0.09f, 0.17f, 0.603794f};
constexpr Vec3 kSelected{0.113679f, 0.214727f, 0.7563757f};
constexpr Vec3 kFarLeft{-1129, -55, 0};
constexpr Vec3 kFarRight{1120, -55, 0};
constexpr int kPictures = 105;  // entry 0 unused, then four for each of the 26 letters

Picture test_picture(int i) {
    auto d = std::make_shared<PictureData>();
    d->name = "pictures/p" + std::to_string(i) + ".svg";
    return Picture(d);
}
Clip test_clip(const std::string& name) {
    auto d = std::make_shared<ClipData>();
    d->name = name;
    d->duration_s = 0.5;
    return Clip(d);
}
std::string word_name(int i) { return "sounds/w" + std::to_string(i) + ".wav"; }

bool near(const Vec3& a, const Vec3& b, float tol = 1e-3f) {
    return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol;
}
// How far an angle in degrees is from upright, either way round.
float tilt(float deg) {
    const float w = std::fmod(std::fmod(deg, 360.0f) + 360.0f, 360.0f);
    return std::min(w, 360.0f - w);
}

// Activity 1 with the alphabet as class room 1: a strip of 26 letters and four hidden slots.
struct AlphabetRoom : ShellScene {
    ScrollingAlphabet* board = nullptr;
    GameObject* room = nullptr;
    GameObject* content = nullptr;
    std::array<GameObject*, 4> slots{};
    std::array<Vec3, 4> home{};
    Clip slot_clip = test_clip("sounds/slot.wav");
    long long entry_frame = 0;

    AlphabetRoom() {
        register_scroll_types(registry);
        room = &at("level1/lev1");
        content = &room->add_child("Scroll View2").add_child("Viewport").add_child("Content");
        content->set_local_position({150, 0, 0});
        for (int n = 1; n <= 26; ++n) {
            GameObject& a = content->add_child("a" + std::to_string(n));
            a.set_local_position({120.0f * float(n), 0, 0});
            a.set_local_scale(kNormal);
        }
        for (int n = 1; n <= 4; ++n) {
            GameObject& s = room->add_child("show" + std::to_string(n), false);
            home[size_t(n - 1)] = {-450.0f + 300.0f * float(n - 1), 100, 0};
            s.set_local_position(home[size_t(n - 1)]);
            s.add<Image>();
            s.add<ItemProperty>();
            s.add<AudioSource>();
            slots[size_t(n - 1)] = &s;
        }
        board = &room->add<ScrollingAlphabet>();
        for (int i = 0; i < kPictures; ++i) {
            board->pictures.push_back(test_picture(i));
            board->words.push_back(test_clip(word_name(i)));
        }
        board->first_pictures.push_back(0);
        for (int k = 1; k <= 26; ++k) board->first_pictures.push_back(4 * k - 3);
        board->slot_clip = slot_clip;
    }

    // From the menu into activity 1 and its alphabet room; entry_frame is the entry's frame.
    void enter() {
        to_menu();
        global->open_activity(1);
        global->open_class_room(1);
        entry_frame = rt.frame_index();
    }
    // Steps to `seconds` after the entry (in whole frames of 1/60 s).
    void until(double seconds) {
        const long long target = entry_frame + std::llround(seconds * 60.0);
        while (rt.frame_index() < target) rt.step();
    }
    // Steps to `seconds` into the first slide-in, which starts 1 s after the entry and makes its
    // first step of a frame in the frame it starts.
    void slide(double seconds) { until(1.0 + seconds - 1.0 / 60); }
    void after(double seconds) { rt.step_frames(int(std::llround(seconds * 60.0))); }

    Vec3 letter_scale(int n) { return at("level1/lev1/Scroll View2/Viewport/Content/a" + std::to_string(n)).local_scale(); }
    int enlarged_letters() {
        int count = 0;
        for (int n = 1; n <= 26; ++n) count += near(letter_scale(n), kSelected);
        return count;
    }
    Picture shown_picture(int slot) { return slots[size_t(slot - 1)]->get<Image>()->picture; }
    ItemProperty& slot_property(int slot) { return *slots[size_t(slot - 1)]->get<ItemProperty>(); }
    // All four slots stand at one far point, left or right.
    bool slots_at_one_far_point() {
        const Vec3 p = slots[0]->local_position();
        if (!near(p, kFarLeft) && !near(p, kFarRight)) return false;
        for (GameObject* s : slots)
            if (!near(s->local_position(), p)) return false;
        return true;
    }
    bool slots_home() {
        for (size_t i = 0; i < 4; ++i)
            if (!near(slots[i]->local_position(), home[i])) return false;
        return true;
    }
    float max_tilt() {
        float t = 0;
        for (GameObject* s : slots) t = std::max(t, tilt(s->local_euler().z));
        return t;
    }
    // The slots show letter k's four pictures and carry its four words.
    void expect_letter_shown(int k) {
        const int first = board->first_pictures[size_t(k)];
        for (int s = 1; s <= 4; ++s) {
            SCOPED_TRACE("slot " + std::to_string(s));
            EXPECT_EQ(shown_picture(s).name(), test_picture(first + s - 1).name());
            EXPECT_EQ(slot_property(s).audio_clip.name(), word_name(first + s - 1));
        }
    }
};

// --- entry and the slide-in ---------------------------------------------------------------------

TEST_F(AlphabetRoom, EntryShowsTheFirstFourPicturesAndHighlightsTheFirstLetter) {
    enter();
    expect_letter_shown(1);
    for (GameObject* s : slots) {
        EXPECT_FALSE(s->active_self());
        EXPECT_EQ(s->get<AudioSource>()->clip, slot_clip);
    }
    EXPECT_FALSE(lock_open(rt));
    until(0.25);
    EXPECT_TRUE(near(letter_scale(1), kSelected));
    EXPECT_EQ(enlarged_letters(), 1);
    EXPECT_EQ(lines_at(LogLevel::Error), 0);
}

TEST_F(AlphabetRoom, TheSlotsJumpAsideAfterOneSecondSlideHomeOneByOneAndWobble) {
    enter();
    until(1.0 - 1.0 / 60);
    for (GameObject* s : slots) EXPECT_FALSE(s->active_self());
    until(1.0);  // the slide-in starts, and show1 makes its first step in the same frame
    for (GameObject* s : slots) EXPECT_TRUE(s->active_self());
    const Vec3 far = slots[1]->local_position();
    EXPECT_TRUE(near(far, kFarLeft) || near(far, kFarRight));
    for (size_t i = 2; i < 4; ++i) EXPECT_TRUE(near(slots[i]->local_position(), far));

    slide(0.4);  // show1 on its way, the others still waiting
    EXPECT_FALSE(near(slots[0]->local_position(), far));
    EXPECT_FALSE(near(slots[0]->local_position(), home[0]));
    for (size_t i = 1; i < 4; ++i) EXPECT_TRUE(near(slots[i]->local_position(), far));

    slide(1.9);  // three home, the last one on its way
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(near(slots[i]->local_position(), home[i]));
    EXPECT_FALSE(near(slots[3]->local_position(), home[3]));

    slide(2.0);
    EXPECT_TRUE(slots_home());
    EXPECT_LT(max_tilt(), 1e-3f);
    slide(2.5);
    for (GameObject* s : slots) EXPECT_NEAR(s->local_euler().z, 20, 1e-3);
    slide(3.0);
    for (GameObject* s : slots) EXPECT_NEAR(s->local_euler().z, 340, 1e-3);
    slide(3.5);
    EXPECT_LT(max_tilt(), 1e-3f);
    EXPECT_TRUE(slots_home());
    EXPECT_EQ(lines_at(LogLevel::Error), 0);
}

// --- choosing letters ---------------------------------------------------------------------------

TEST_F(AlphabetRoom, AChosenLetterShowsItsFourPicturesAndEachSlotSaysItsWord) {
    enter();
    until(5);
    for (int k : {3, 14, 26}) {
        SCOPED_TRACE("letter " + std::to_string(k));
        rt.call(*board, "select_images", k);
        expect_letter_shown(k);
        EXPECT_EQ(board->last_letter, k);
        after(0.25);
        EXPECT_TRUE(near(letter_scale(k), kSelected));
        EXPECT_EQ(enlarged_letters(), 1);
        const int first = board->first_pictures[size_t(k)];
        for (int s = 1; s <= 4; ++s) {
            rt.call(slot_property(s), "play_audio");
            EXPECT_TRUE(log.contains("clip play " + word_name(first + s - 1)));
        }
    }
    EXPECT_EQ(lines_at(LogLevel::Error), 0);
}

TEST_F(AlphabetRoom, ALetterPressedDuringASlideInCutsItShortAndSlidesTheNewPicturesIn) {
    enter();
    until(1.25);  // show1 half way home
    rt.call(*board, "select_images", 5);
    EXPECT_TRUE(slots_at_one_far_point());
    expect_letter_shown(5);
    EXPECT_FALSE(lock_open(rt));
    const Vec3 far = slots[0]->local_position();

    // The killed slide-in would have sent show2 off at 1.5 s; the new one sends it at 1.75 s.
    until(1.65);
    EXPECT_TRUE(near(slots[1]->local_position(), far));
    EXPECT_FALSE(near(slots[0]->local_position(), far));
    until(1.25 + 2.0);
    EXPECT_TRUE(slots_home());
}

TEST_F(AlphabetRoom, ALetterPressedDuringTheWobbleSetsTheSlotsUprightAtOnce) {
    enter();
    until(3.25);
    ASSERT_GT(max_tilt(), 5.0f);
    rt.call(*board, "select_images", 2);
    EXPECT_LT(max_tilt(), 1e-3f);
    after(0.4);  // the old wobble would be turning them towards -20 by now
    EXPECT_LT(max_tilt(), 1e-3f);
}

// The entry's slide-in comes 1 s after the entry even after an early letter; it takes over from
// the letter's, whose wobble (from 2.5 s) would tilt the slots while they still slide home.
TEST_F(AlphabetRoom, TheEntrysSlideInAfterAnEarlyLetterStopsTheLettersWobble) {
    enter();
    until(0.5);
    rt.call(*board, "select_images", 6);
    for (const double s : {2.6, 2.75, 2.9}) {
        until(s);
        EXPECT_LT(max_tilt(), 1e-3f) << s << " s after the entry";
    }
    slide(2.25);
    EXPECT_GT(max_tilt(), 5.0f) << "the entry's own wobble plays";
    expect_letter_shown(6);
}

// Leaving with a slide-in under way stops it: back in the room, the old one neither turns nor
// moves the slots of the new one.
TEST_F(AlphabetRoom, ASlideInCutShortByLeavingLeavesTheNextVisitAlone) {
    enter();
    until(1.25);
    set_lock(rt, true);  // the back controls wait for the lock; leave anyway
    rt.call(*global, "class_room_back");
    ASSERT_FALSE(room->active_in_hierarchy());
    after(0.5);
    EXPECT_TRUE(slots_home()) << "the hidden slots went on sliding";
    global->open_class_room(1);
    for (const double s : {3.1, 3.4, 3.7}) {
        until(s);
        EXPECT_LT(max_tilt(), 1e-3f) << s << " s after the first entry";
    }
}

TEST_F(AlphabetRoom, EachSlideInDrawsItsSideAfresh) {
    enter();
    until(5);
    int left = 0, right = 0;
    for (int i = 0; i < 30; ++i) {
        rt.call(*board, "select_images", 1 + i % 26);
        ASSERT_TRUE(slots_at_one_far_point());
        (near(slots[0]->local_position(), kFarLeft) ? left : right)++;
        rt.step();
    }
    EXPECT_GT(left, 0);
    EXPECT_GT(right, 0);
}

TEST_F(AlphabetRoom, TheSameLetterTwiceReplaysTheSlideInAndKeepsItsButtonEnlarged) {
    enter();
    until(5);
    rt.call(*board, "select_images", 4);
    after(0.6);
    ASSERT_FALSE(slots_at_one_far_point());
    rt.call(*board, "select_images", 4);
    EXPECT_TRUE(slots_at_one_far_point());
    after(0.25);
    EXPECT_TRUE(near(letter_scale(4), kSelected));
    EXPECT_EQ(enlarged_letters(), 1);
    expect_letter_shown(4);
}

// --- leaving and re-entering --------------------------------------------------------------------

TEST_F(AlphabetRoom, LeavingPutsTheSlotsHomeHiddenAndSilentAndGivesTheBackControlBack) {
    enter();
    until(1.25);  // leave with the slide-in under way
    set_lock(rt, true);
    rt.call(*global, "class_room_back");
    ASSERT_FALSE(room->active_in_hierarchy());
    EXPECT_TRUE(global->back_control->active_self());
    EXPECT_FALSE(global->class_room_back_control->active_self());
    for (int s = 1; s <= 4; ++s) {
        GameObject* o = slots[size_t(s - 1)];
        EXPECT_FALSE(o->active_self());
        EXPECT_FALSE(slot_property(s).audio_clip);
        EXPECT_FALSE(o->get<AudioSource>()->clip);
        EXPECT_TRUE(near(o->local_position(), home[size_t(s - 1)]));
    }
}

TEST_F(AlphabetRoom, AfterReEntryTheFirstPressShrinksTheFirstAndTheLastChosenLetter) {
    enter();
    until(5);
    rt.call(*board, "select_images", 7);
    after(3.9);
    rt.call(*global, "class_room_back");
    ASSERT_FALSE(room->active_in_hierarchy());

    global->open_class_room(1);
    expect_letter_shown(1);
    EXPECT_TRUE(near(letter_scale(7), kNormal));  // at once
    EXPECT_EQ(board->last_letter, 7);
    after(0.1);  // "a1" half grown
    rt.call(*board, "select_images", 9);
    after(0.25);
    EXPECT_TRUE(near(letter_scale(1), kNormal));
    EXPECT_TRUE(near(letter_scale(7), kNormal));
    EXPECT_TRUE(near(letter_scale(9), kSelected));
    EXPECT_EQ(enlarged_letters(), 1);
    EXPECT_EQ(lines_at(LogLevel::Error), 0);
}

TEST_F(AlphabetRoom, ReEntryScrollsTheStripBackOneFrameLater) {
    enter();
    rt.step();
    const Vec3 first = content->world_position();
    until(5);
    content->set_local_position({-900, 0, 0});  // the child scrolled the strip
    rt.call(*global, "class_room_back");
    global->open_class_room(1);
    EXPECT_FALSE(near(content->world_position(), first));
    rt.step();
    EXPECT_TRUE(near(content->world_position(), first));
}

// --- the input lock -----------------------------------------------------------------------------

// Whether the back operation took the child out of the room (back_level needs its 0.3 s).
struct BackWhileSliding : AlphabetRoom, ::testing::WithParamInterface<const char*> {
    bool back_leaves_room() {
        rt.call(*global, GetParam());
        if (room->active_in_hierarchy()) after(0.35);
        return !room->active_in_hierarchy();
    }
    // A letter pressed `press_s` after the entry: the slide-in's lock stays closed until `opens_s`
    // after the entry and opens then.
    void expect_lock_held_after_letter(double press_s, double opens_s) {
        enter();
        until(press_s);
        rt.call(*board, "select_images", 3);
        for (double s = press_s + 0.5; s < opens_s - 0.5; s += 0.5) {
            until(s);
            EXPECT_FALSE(lock_open(rt)) << "the lock opened " << s << " s after the entry";
        }
        until(opens_s - 1.0 / 60);
        EXPECT_FALSE(lock_open(rt));
        until(opens_s + 1.0 / 60);
        EXPECT_TRUE(lock_open(rt));
        EXPECT_TRUE(back_leaves_room());
    }
};

// The way out does not wait for the slide-in: at any moment of it the back controls leave, the
// lock is open for the list, and nothing of the visit left acts afterwards.
TEST_P(BackWhileSliding, LeavesAtAnyMomentOfTheSlideIn) {
    for (double at : {0.5, 1.0, 2.5, 4.7}) {
        SCOPED_TRACE("back " + std::to_string(at) + " s after the entry");
        enter();
        until(at);
        ASSERT_FALSE(lock_open(rt));
        EXPECT_TRUE(back_leaves_room());
        EXPECT_TRUE(lock_open(rt));
        after(5);  // the visit's slide-in and reopening would have come by now
        for (GameObject* o : slots) EXPECT_FALSE(o->active_self()) << o->path();
        if (GetParam() == std::string("class_room_back")) {  // from the list to the menu
            rt.call(*global, "back_level");
            after(0.35);
        }
    }
    EXPECT_EQ(lines_at(LogLevel::Error), 0);
}

// A quick re-entry gets its own slide-in only: the left visit's, still due, does not start it
// early, and its reopening does not open the new visit's lock.
TEST_F(AlphabetRoom, AQuickReEntryIsNotTakenOverByTheLeftVisitsSteps) {
    enter();
    until(0.5);
    rt.call(*global, "class_room_back");
    after(0.2);
    global->open_class_room(1);  // re-entered 0.7 s after the first entry
    until(1.2);             // the left visit's slide-in would have started at 1 s
    EXPECT_TRUE(slots_home());
    until(4.8 + 0.7 - 1.0 / 60);
    EXPECT_FALSE(lock_open(rt));
    until(4.8 + 0.7 + 1.0 / 60);
    EXPECT_TRUE(lock_open(rt));
}

// The end of a slide-in gives up the board's own hold only: a lock another board closed
// meanwhile stays closed until that board opens it.
TEST_F(AlphabetRoom, TheSlideInsReopeningLeavesALockClosedElsewhereAlone) {
    enter();
    until(2.0);
    InputLock::Hold other;  // another board's hold, taken during the slide-in
    lock_of(rt).close(other);
    until(4.8 + 1.0 / 60);
    EXPECT_FALSE(lock_open(rt));
    lock_of(rt).release(other);
    EXPECT_TRUE(lock_open(rt)) << "the board's own hold is gone";
}

// An entry's slide-in that starts with the lock already open (the content opened it in the
// entry's first second) leaves it open: the slide-in takes no hold of its own.
TEST_F(AlphabetRoom, ASlideInStartedUnderAnOpenLockLeavesItOpen) {
    enter();
    until(0.5);
    set_lock(rt, true);
    until(1.5);
    EXPECT_TRUE(slots[0]->active_self()) << "the slide-in has started";
    EXPECT_TRUE(lock_open(rt));
}

TEST_P(BackWhileSliding, TheEntrysLockOpensFourPointEightSecondsAfterEntry) {
    enter();
    until(4.8 - 1.0 / 60);
    EXPECT_FALSE(lock_open(rt));
    until(4.8 + 1.0 / 60);
    EXPECT_TRUE(lock_open(rt));
    EXPECT_TRUE(back_leaves_room());
}

TEST_P(BackWhileSliding, ALettersLockOpensThreePointEightSecondsAfterIt) {
    enter();
    until(6);
    rt.call(*board, "select_images", 12);
    const long long pressed = rt.frame_index();
    rt.step_frames(int(3.8 * 60) - 1);
    EXPECT_FALSE(lock_open(rt));
    while (rt.frame_index() < pressed + int(3.8 * 60) + 1) rt.step();
    EXPECT_TRUE(lock_open(rt));
    EXPECT_TRUE(back_leaves_room());
}

// The reopening of the slide-in a letter cut short is still due when the new one runs: it must
// not open the new one's lock early.
TEST_P(BackWhileSliding, ALetterDuringTheSlideInHoldsTheLockForThreePointEightSecondsFromThePress) {
    expect_lock_held_after_letter(3.0, 3.0 + 3.8);
}

// A letter in the entry's first second: the entry's own slide-in follows at 1 s and holds the
// lock until 4.8 s; the letter's earlier reopening must not cut it short.
TEST_P(BackWhileSliding, ALetterBeforeTheEntrysSlideInHoldsTheLockForTheEntrysFourPointEightSeconds) {
    expect_lock_held_after_letter(0.5, 4.8);
}

INSTANTIATE_TEST_SUITE_P(BackControls, BackWhileSliding, ::testing::Values("back_level", "class_room_back"));

// --- the letter table ---------------------------------------------------------------------------

struct BrokenTable {
    const char* what;
    std::function<void(ScrollingAlphabet&)> spoil;
    const char* message_part;  // what the check must say
};
void PrintTo(const BrokenTable& b, std::ostream* os) { *os << b.what; }

struct LetterTableCheck : AlphabetRoom, ::testing::WithParamInterface<BrokenTable> {};

TEST_F(AlphabetRoom, AFullLetterTablePassesTheCheck) {
    EXPECT_EQ(validate_scrolling_alphabet(*board), "");
    ASSERT_TRUE(ScrollingAlphabet::describe().validate);
    EXPECT_EQ(ScrollingAlphabet::describe().validate(*board), "");
}

TEST_P(LetterTableCheck, NamesWhatIsMissing) {
    GetParam().spoil(*board);
    const std::string message = validate_scrolling_alphabet(*board);
    EXPECT_NE(message.find(GetParam().message_part), std::string::npos) << message;
    EXPECT_EQ(ScrollingAlphabet::describe().validate(*board), message);
}

INSTANTIATE_TEST_SUITE_P(
    Broken, LetterTableCheck,
    ::testing::Values(
        BrokenTable{"a letter past the pictures", [](ScrollingAlphabet& b) { b.first_pictures[26] = 102; },
                    "value_arr entry 26 is 102: images_arr has no pictures 102 to 105"},
        BrokenTable{"a negative entry", [](ScrollingAlphabet& b) { b.first_pictures[3] = -1; }, "value_arr entry 3 is -1"},
        BrokenTable{"a table without the last letter", [](ScrollingAlphabet& b) { b.first_pictures.pop_back(); },
                    "value_arr needs an entry for each letter 1 to 26"},
        BrokenTable{"words shorter than pictures", [](ScrollingAlphabet& b) { b.words.resize(100); },
                    "value_arr entry 25 is 97: audioSources has no words 97 to 100"},
        BrokenTable{"too few pictures for the entry", [](ScrollingAlphabet& b) { b.pictures.resize(3); },
                    "images_arr needs pictures 1 to 4"}));

TEST_F(AlphabetRoom, ALetterWithoutItsPicturesIsReportedAndChangesNothing) {
    board->first_pictures[26] = 102;
    board->words.resize(100);  // letter 25 has pictures but not all its words
    enter();
    until(5);
    rt.call(*board, "select_images", 2);
    after(4);
    ASSERT_TRUE(lock_open(rt));
    log.lines.clear();
    for (int k : {26, 25, 0, 27}) {
        SCOPED_TRACE("letter " + std::to_string(k));
        rt.call(*board, "select_images", k);
        EXPECT_EQ(lines_at(LogLevel::Error), 1);
        log.lines.clear();
        EXPECT_TRUE(lock_open(rt));
        EXPECT_EQ(board->last_letter, 2);
        EXPECT_TRUE(slots_home());
        expect_letter_shown(2);
        after(0.25);
        EXPECT_TRUE(near(letter_scale(2), kSelected));
        EXPECT_EQ(enlarged_letters(), 1);
    }
}

}  // namespace
}  // namespace tapland::scroll_test
