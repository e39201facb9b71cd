// The spoken instruction of a board: said shortly after opening, never under a full-screen ad
// (and again once the ad has closed), once more after ten quiet seconds with a gentle pulse of
// what to do, never more often than once per idle spell; leaving stops it and leaves nothing.
#include "shell/instruction.hpp"

#include <memory>

#include "platform/core/ads.hpp"
#include "platform/core/input.hpp"
#include "platform/core/physics.hpp"
#include "tests/shell/scenes/shell_scene.hpp"
#include "tests/support/input_lock.hpp"

using tapland::testing_support::lock_open;
using tapland::testing_support::set_lock;

namespace tapland::shell_test {
namespace {

// Registry name of the test sentence. said() spells the same text out in its log pattern, so a
// change here must be made there too.
const char* const kSentence = "say it";

// The board is built inactive, so a test can still change the instruction's fields before open()
// starts it.
struct InstructionTest : ShellScene {
    GameObject* board = nullptr;
    GameObject* piece = nullptr;
    Instruction* instruction = nullptr;
    std::shared_ptr<InterstitialAd> ad;

    InstructionTest() : ShellScene(7, {{kSentence, "sounds/say_it.wav", 2.0}}) {
        board = &rt.root().add_child("board", false);
        piece = &board->add_child("piece");
        // A scale other than 1 tells a pulse that returns to the piece's own scale from one that
        // resets it to 1.
        piece->set_local_scale({2, 2, 1});
        instruction = &board->add<Instruction>();
        instruction->sound = kSentence;
        instruction->pulse = {piece};
        to_menu();
        // Opens the input lock, because time under a closed lock does not count as quiet and the
        // reminder would not come.
        set_lock(rt, true);
    }

    // The one step lets the board start, so the waits in the tests count from a frame after
    // activation.
    void open() {
        board->set_active(true);
        rt.step();
    }
    // Counts since the fixture was built, not since the last check: 2 means the first saying and
    // one reminder.
    int said() { return log.count("sound play say it"); }
    bool saying() { return playing(kSentence); }
    // A press anywhere and its release: a tap as far as the board's quiet time goes.
    void tap() {
        // Press and release each get their own frame, so the board sees both.
        rt.input().queue_press({10, 10});
        rt.step();
        rt.input().queue_release();
        rt.step();
    }
    // Keeps the ad in the fixture so that it outlives this call. Loading takes simulated time, so
    // 0.6 s pass before the ad covers the board. A failed ASSERT here leaves only this helper, and
    // the calling test goes on.
    void show_ad() {
        ad = std::make_shared<InterstitialAd>(rt.ads(), "unit/ita");
        ad->LoadAd({});
        rt.step_seconds(0.6);
        ASSERT_TRUE(ad->IsLoaded());
        ad->Show();
        ASSERT_NE(rt.ads().showing(), nullptr);
    }
};

TEST_F(InstructionTest, SaysItsSentenceAfterTheEntryChirpAndOnceMoreAfterTenQuietSecondsOnly) {
    open();
    rt.step_seconds(Instruction::kFirstSay_s - 0.1);
    EXPECT_EQ(said(), 0) << "not over the entry chirp";
    rt.step_seconds(0.2);
    EXPECT_EQ(said(), 1);
    EXPECT_EQ(instruction->pulsing(), nullptr);
    // The sentence came about 0.1 s ago, so this wait ends 0.1 s short of the idle time counted
    // from it; the next 0.3 s end 0.2 s past it.
    rt.step_seconds(Instruction::kIdle_s - 0.2);
    EXPECT_EQ(said(), 1);
    rt.step_seconds(0.3);
    EXPECT_EQ(said(), 2);
    EXPECT_EQ(instruction->pulsing(), piece);
    rt.step_seconds(0.2);
    EXPECT_GT(piece->local_scale().x, 2.0f) << "the pulse grows the piece from its own scale";
    rt.step_seconds(60);
    EXPECT_EQ(said(), 2) << "one reminder per idle spell";
    EXPECT_EQ(piece->local_scale(), (Vec3{2, 2, 1})) << "the pulse ends where it started";
    EXPECT_EQ(lines_at(LogLevel::Error), 0);
}

// The two waits after the taps add up to 2 * kIdle_s - 1, 19 s for a spell of 10 s. A second tap
// that failed to restart the spell would therefore show as an early third saying. The last 0.6 s
// end 0.1 s past the new spell.
TEST_F(InstructionTest, ATapStopsThePulseAtOnceAndStartsANewIdleSpell) {
    open();
    rt.step_seconds(Instruction::kFirstSay_s + Instruction::kIdle_s + 0.2);
    ASSERT_EQ(instruction->pulsing(), piece);
    tap();
    EXPECT_EQ(instruction->pulsing(), nullptr);
    EXPECT_EQ(piece->local_scale(), (Vec3{2, 2, 1}));
    rt.step_seconds(Instruction::kIdle_s - 0.5);
    EXPECT_EQ(said(), 2);
    tap();  // the child plays on: the quiet time starts again
    rt.step_seconds(Instruction::kIdle_s - 0.5);
    EXPECT_EQ(said(), 2);
    rt.step_seconds(0.6);
    EXPECT_EQ(said(), 3);
}

TEST_F(InstructionTest, TimeWhileTheBoardHoldsTheInputLockIsNotIdle) {
    open();
    rt.step_seconds(Instruction::kFirstSay_s + 0.1);
    set_lock(rt, false);  // the board deals its cards
    // Longer than a whole idle spell, so a count that ran on under the lock would give a second
    // saying here.
    rt.step_seconds(15);
    EXPECT_EQ(said(), 1);
    set_lock(rt, true);
    // With the 0.1 s of quiet before the lock closed, this is still 0.1 s short of the spell, so
    // the check holds whether the count resumes or starts again.
    rt.step_seconds(Instruction::kIdle_s - 0.2);
    EXPECT_EQ(said(), 1);
    rt.step_seconds(0.3);
    EXPECT_EQ(said(), 2);
}

// The ad is up before the board opens, and the wait outlasts both the first saying and the
// reminder, so neither may slip through beneath it.
TEST_F(InstructionTest, NothingIsSaidUnderAFullScreenAdAndTheSentenceComesWhenItCloses) {
    show_ad();
    open();
    rt.step_seconds(Instruction::kIdle_s + 5);
    EXPECT_EQ(said(), 0);
    EXPECT_EQ(instruction->pulsing(), nullptr);
    ASSERT_TRUE(rt.ads().close());
    rt.step_seconds(Instruction::kAfterAd_s - 0.1);
    EXPECT_EQ(said(), 0);
    rt.step_seconds(0.2);
    EXPECT_EQ(said(), 1);
    // Ends kIdle_s + 0.1 after the moment the sentence was due, kAfterAd_s after the close.
    rt.step_seconds(Instruction::kIdle_s);
    EXPECT_EQ(said(), 2) << "the quiet time counts from the close";
}

TEST_F(InstructionTest, AnAdOverTheSentenceOrThePulseStopsBothAndTheSentenceIsSaidAgainAfterIt) {
    open();
    // 0.2 s into the reminder, when sentence and pulse both run; two sayings have been counted, so
    // the repeat after the ad is the third.
    rt.step_seconds(Instruction::kFirstSay_s + Instruction::kIdle_s + 0.2);
    ASSERT_TRUE(saying());
    ASSERT_EQ(instruction->pulsing(), piece);
    show_ad();
    rt.step();
    EXPECT_FALSE(saying());
    EXPECT_EQ(instruction->pulsing(), nullptr);
    EXPECT_EQ(piece->local_scale(), (Vec3{2, 2, 1}));
    ASSERT_TRUE(rt.ads().close());
    rt.step_seconds(Instruction::kAfterAd_s + 0.1);
    EXPECT_EQ(said(), 3);
}

TEST_F(InstructionTest, LeavingMidSentenceStopsItPutsThePulseBackAndAReturnSaysItAfresh) {
    open();
    rt.step_seconds(Instruction::kFirstSay_s + Instruction::kIdle_s + 0.2);
    ASSERT_EQ(instruction->pulsing(), piece);
    board->set_active(false);
    rt.step();
    EXPECT_FALSE(saying());
    EXPECT_EQ(instruction->pulsing(), nullptr);
    EXPECT_EQ(piece->local_scale(), (Vec3{2, 2, 1}));
    // Long enough for a reminder timer left over from the board to fire and be counted.
    rt.step_seconds(30);
    EXPECT_EQ(said(), 2) << "nothing is said over the menu";
    open();
    rt.step_seconds(Instruction::kFirstSay_s + 0.1);
    EXPECT_EQ(said(), 3);
}

// A still screen runs no frames until something is due: the reminder must be due, or a resting
// game would never say it; once it has been said nothing of it keeps the game awake.
TEST_F(InstructionTest, AStillBoardRestsOnlyUntilItsReminderIsDue) {
    open();
    const double opened = rt.time_s();
    rt.step_seconds(Instruction::kFirstSay_s + 3);
    const std::optional<double> until = rt.rest_until_s();
    ASSERT_TRUE(until) << "the test scene is not still";
    // The rest may end earlier for something else, but not later than the reminder; 1e-6 allows
    // for rounding.
    EXPECT_LE(*until, opened + Instruction::kFirstSay_s + Instruction::kIdle_s + 1e-6);
    rt.step_seconds(Instruction::kIdle_s + 1);
    ASSERT_EQ(said(), 2);
    // Taken about 4 s after the reminder, when the pulse too must be over. Either nothing is
    // scheduled at all, or it lies more than a minute away.
    const std::optional<double> after = rt.rest_until_s();
    EXPECT_TRUE(!after || *after > rt.time_s() + 60) << "nothing of the instruction is due any more";
}

TEST_F(InstructionTest, AChildTappingAwayDoesNotPileUpTimers) {
    const size_t before = rt.routine_count();
    open();
    for (int i = 0; i < 200; ++i) tap();
    // Allows one routine above the count before opening, however many taps there were; a timer
    // started per tap would add up to 200.
    EXPECT_LE(rt.routine_count(), before + 1);
    rt.step_seconds(Instruction::kIdle_s + 0.1);
    // The first sentence is one of the two, so tapping from the start does not cancel it.
    EXPECT_EQ(said(), 2) << "the reminder still comes 10 s after the last tap";
}

// Which of the named objects the reminder shows: the first that still waits for the child.
struct PulseCase {
    const char* name;
    bool first_active;
    bool first_placed;  // its collider was shrunk to nothing
    bool second_active;
    const char* pulsed;  // "first", "second" or null: nothing waits, and nothing is said again
};
// GoogleTest prints the case by its name in a failure, instead of dumping the struct's bytes.
void PrintTo(const PulseCase& c, std::ostream* os) { *os << c.name; }

struct PulseChoice : InstructionTest, ::testing::WithParamInterface<PulseCase> {};

TEST_P(PulseChoice, ShowsTheFirstObjectStillToDo) {
    const PulseCase& c = GetParam();
    GameObject& first = board->add_child("first", c.first_active);
    // A collider of zero size marks the object as done although it is still active. The second
    // object has no collider at all and still counts as waiting.
    first.add<Collider>().size = c.first_placed ? Vec2{0, 0} : Vec2{1, 1};
    GameObject& second = board->add_child("second", c.second_active);
    // Replaces the fixture's piece; the order of the list is the order of preference.
    instruction->pulse = {&first, &second};
    open();
    rt.step_seconds(Instruction::kFirstSay_s + Instruction::kIdle_s + 0.2);
    const GameObject* expected = c.pulsed == nullptr ? nullptr : std::string(c.pulsed) == "first" ? &first : &second;
    EXPECT_EQ(instruction->pulsing(), expected);
    // With nothing left to show, the spoken reminder is dropped along with the pulse, and only the
    // first saying remains.
    EXPECT_EQ(said(), expected ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Targets, PulseChoice,
                         ::testing::Values(PulseCase{"FirstWaiting", true, false, true, "first"},
                                           PulseCase{"FirstPlaced", true, true, true, "second"},
                                           PulseCase{"FirstHidden", false, false, true, "second"},
                                           PulseCase{"NothingLeftToDo", true, true, false, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

// The clip is played through the target's own AudioSource, so the log has a "clip play" line with
// its path and said() would not count it. Leaving the board must stop that source as well.
TEST_F(InstructionTest, AVoiceSaysTheClipItsSourceHoldsNow) {
    GameObject& target = board->add_child("target");
    auto& source = target.add<AudioSource>();
    source.clip = clip({"prompt", "sounds/find_cup.wav", 1.0});
    // The fixture has set a sound, and an instruction may have only one of sound and voice.
    instruction->sound.clear();
    instruction->voice = &target;
    open();
    rt.step_seconds(Instruction::kFirstSay_s + 0.1);
    EXPECT_EQ(log.count("clip play sounds/find_cup.wav"), 1);
    EXPECT_TRUE(source.is_playing());
    board->set_active(false);
    rt.step();
    EXPECT_FALSE(source.is_playing());
}

TEST_F(InstructionTest, ASentenceMissingFromTheRegistryIsReportedOnceWithTheBoard) {
    instruction->sound = "say nothing";
    open();
    // Runs past the first saying and the time of the reminder, so an error reported at each
    // attempt would show up twice.
    rt.step_seconds(Instruction::kFirstSay_s + Instruction::kIdle_s + 1);
    const std::vector<std::string> errors = texts_at(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("board"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("\"say nothing\""), std::string::npos) << errors[0];
}

struct ContentCase {
    const char* name;
    bool sound;
    bool voice;
    bool voice_has_source;
    const char* error;  // part of the message, or "" for none
};
void PrintTo(const ContentCase& c, std::ostream* os) { *os << c.name; }

// Validation is called directly on the component, so the board is never activated and no frame is
// run.
struct InstructionContent : ShellRuntime, ::testing::WithParamInterface<ContentCase> {};

TEST_P(InstructionContent, NeedsExactlyOneSentence) {
    const ContentCase& c = GetParam();
    GameObject& o = rt.root().add_child("board", false);
    GameObject& speaker = o.add_child("speaker");
    // The speaker object exists in each case; only its source is optional, which lets a voice
    // without a source be told from no voice.
    if (c.voice_has_source) speaker.add<AudioSource>();
    Instruction& i = o.add<Instruction>();
    if (c.sound) i.sound = kSentence;
    if (c.voice) i.voice = &speaker;
    const std::string error = Instruction::validate(i);
    // find("") matches any string at position 0, so a case that expects no error has to compare
    // the whole message.
    if (*c.error == '\0') EXPECT_EQ(error, "");
    else EXPECT_NE(error.find(c.error), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Fields, InstructionContent,
                         ::testing::Values(ContentCase{"Sound", true, false, false, ""},
                                           ContentCase{"Voice", false, true, true, ""},
                                           ContentCase{"Neither", false, false, false, "exactly one"},
                                           ContentCase{"Both", true, true, true, "exactly one"},
                                           ContentCase{"VoiceWithoutSource", false, true, false, "no AudioSource"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tapland::shell_test
