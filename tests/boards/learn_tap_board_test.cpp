// The seven tap boards: what each member does with a tap (its sound, the input lock, the pulse),
// what it puts back when left, and the extras of touch, traceObj and number1.
#include <algorithm>
#include <cmath>
#include <optional>

#include "boards/learn/tap_board.hpp"
#include "tests/boards/scenes/learn_scene.hpp"
#include "tests/support/input_lock.hpp"

using tapland::testing_support::lock_open;
using tapland::testing_support::set_lock;

namespace tapland::learn_test {
namespace {

constexpr float kItemScale = 0.8f;
constexpr float kItemZ = 0.3f;  // restoring puts z back to 0
// The shake's strength is (0.1, 0.1, 0) world units: it reaches at most its length.
const float kShakeReach = std::sqrt(0.02f) + 1e-4f;
const char* const kNumberSounds[] = {"", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"};

struct TapBoardScene : LearnScene {
    GameObject* container = nullptr;
    GameObject* board = nullptr;
    TapBoard* component = nullptr;

    // A container with a board of `items` sprite items; `content_parts` gives each item its own
    // collider and descriptor (RaimsAlpha's items come so), `sounds` names each item's sound in a
    // content descriptor (number's items).
    void build(const std::string& type_name, int items, bool content_parts = false, bool sounds = false) {
        container = &level("level4");
        board = &container->add_child("board");
        for (int k = 1; k <= items; ++k) {
            GameObject& item = picture(*board, "b" + std::to_string(k), -6.0f + 1.2f * float(k - 1), 0,
                                       {kItemScale, kItemScale, 1});
            item.set_local_position({item.local_position().x, 0, kItemZ});
            if (sounds) item.add<ItemProperty>().sound_name = kNumberSounds[k % 11];
            if (content_parts) {
                item.add<Collider>();
                if (!sounds) item.add<ItemProperty>();
            }
            if (type_name == "number1") {
                auto& player = item.add<AnimationPlayer>();
                player.clip = {Keyframe{0, {0, 0, 0}}, Keyframe{0.4f, {0, 0.5f, 0}}, Keyframe{0.8f, {0, 0, 0}}};
            }
        }
        component = static_cast<TapBoard*>(&board->attach(registry.create(type_name)));
    }
    void enter() {
        container->set_active(true);
        rt.step();
        forget_log();
    }
    void leave() { container->set_active(false); }
    GameObject& item(int k) { return at("level4/board/b" + std::to_string(k)); }
};

// --- the member table ----------------------------------------------------------------------------

struct MemberCase {
    const char* type;
    int items;
    bool content_parts;   // the content gives the items their colliders and descriptors
    int tapped;           // the item tapped
    const char* sound;    // what that tap plays
    const char* log_line; // the debug line it writes, or null
    double lock_s;        // how long the tap closes the input lock; 0: it does not
    bool gated;           // taps count only while the input lock is open
    bool pulses;
    std::optional<Vec3> end_scale;  // the pulse's second stop; empty: the scale at the tap
    bool opens_lock_on_entry;       // a closed lock is open once the board has been entered
    bool opens_lock_on_reentry;
    bool opens_lock_on_leave;
    bool restores_items;
};

const Vec3 kOne{1, 1, 1};
const Vec3 kUpperRest{0.7022398f, 0.7022398f, 0.7022398f};

const MemberCase kMembers[] = {
    // type          items parts tap  sound           log      lock gated  pulse  end           entry  reentry leave  restores
    {"number",       10, false,  7, "seven",        nullptr, 0.5, true,  true,  std::nullopt, true,  false,  false, true},
    {"number1",      10, false,  4, "4",            "4",     0.5, true,  false, std::nullopt, true,  true,   false, true},
    {"RaimsAlpha",   26, true,  26, "26",           "26",    0.0, false, true,  std::nullopt, true,  true,   false, false},
    {"Sound_level",  10, false, 10, "j",            nullptr, 0.5, true,  true,  kOne,         true,  true,   false, true},
    {"upperCase",    26, false, 26, "z",            nullptr, 0.5, true,  true,  kUpperRest,   true,  true,   false, true},
    {"touch",         4, false,  1, "a",            "a",     0.0, false, true,  std::nullopt, false, false,  true,  true},
    {"traceObj",      4, false,  2, "bat and ball", nullptr, 1.0, true,  true,  std::nullopt, false, false,  true,  true},
};

void PrintTo(const MemberCase& c, std::ostream* os) { *os << c.type; }

class TapMember : public TapBoardScene, public ::testing::WithParamInterface<MemberCase> {
protected:
    void SetUp() override {
        const MemberCase& c = GetParam();
        build(c.type, c.items, c.content_parts, std::string(c.type) == "number");
        if (std::string(c.type) == "traceObj") {
            GameObject& label = container->add_child("label");
            component->word_label = &label.add<Text>();
        }
    }
};

TEST_P(TapMember, PlaysTheItemsSoundAndWritesItsLogLine) {
    const MemberCase& c = GetParam();
    enter();
    tap(item(c.tapped));
    EXPECT_EQ(take_sounds(), std::vector<std::string>{c.sound});
    if (c.log_line) EXPECT_EQ(info_lines(), std::vector<std::string>{c.log_line});
    else EXPECT_TRUE(info_lines().empty());
}

TEST_P(TapMember, ClosesTheInputLockForItsTimeAndIgnoresTapsMeanwhileOnlyIfGated) {
    const MemberCase& c = GetParam();
    enter();
    press(item(c.tapped));
    const int lock_frames = int(c.lock_s * 60 + 0.5);
    if (c.lock_s == 0) {
        EXPECT_TRUE(lock_open(rt));
    } else {
        EXPECT_FALSE(lock_open(rt));
        rt.step_frames(lock_frames - 2);
        EXPECT_FALSE(lock_open(rt)) << "still locked just before " << c.lock_s << " s";
    }
    // A second tap inside the lock time: taken by the members that the lock does not gate.
    forget_log();
    tap(item(c.tapped == 1 ? 2 : 1));
    EXPECT_EQ(take_sounds().size(), c.lock_s == 0 ? 1u : 0u);
    rt.step_frames(3);
    EXPECT_TRUE(lock_open(rt));
}

TEST_P(TapMember, PulsesFromTheScaleAtTheTapTo115PercentAndOnToItsEndScale) {
    const MemberCase& c = GetParam();
    enter();
    GameObject& it = item(c.tapped);
    press(it);  // the pulse has run one frame
    rt.step_frames(29);
    if (!c.pulses) {
        expect_scale(it, {kItemScale, kItemScale, 1}, "no pulse at 0.5 s");
        EXPECT_TRUE(it.get<AnimationPlayer>()->playing());
        return;
    }
    const float grown = kItemScale * 115.0f / 100.0f;
    expect_scale(it, {grown, grown, 1}, "at 0.5 s");
    rt.step_frames(30);
    expect_scale(it, c.end_scale.value_or(Vec3{kItemScale, kItemScale, 1}), "at 1.0 s");
    rt.step_frames(30);
    expect_scale(it, {grown, grown, 1}, "back at 1.5 s");
}

TEST_P(TapMember, TakesTapsWhileSomethingElseHoldsTheLockOnlyIfNotGated) {
    const MemberCase& c = GetParam();
    enter();
    set_lock(rt, false);  // another board's answer is still playing
    tap(item(c.tapped));
    EXPECT_EQ(take_sounds().size(), c.gated ? 0u : 1u);
}

TEST_P(TapMember, OpensTheInputLockWhereItsRowSays) {
    const MemberCase& c = GetParam();
    set_lock(rt, false);
    enter();
    EXPECT_EQ(lock_open(rt), c.opens_lock_on_entry);
    set_lock(rt, false);
    leave();
    EXPECT_EQ(lock_open(rt), c.opens_lock_on_leave);
    set_lock(rt, false);
    enter();
    EXPECT_EQ(lock_open(rt), c.opens_lock_on_reentry);
}

TEST_P(TapMember, LeavingMidPulseStopsItAndPutsTheItemsBackWhereTheRowSays) {
    const MemberCase& c = GetParam();
    enter();
    GameObject& it = item(c.tapped);
    const Vec3 moved{it.local_position().x + 0.01f, 0.02f, kItemZ};  // moved by play
    it.set_local_position(moved);
    press(it);
    rt.step_frames(14);
    leave();
    rt.step_frames(30);
    EXPECT_FALSE(component->pulse.alive());
    EXPECT_EQ(component->shared().pulsing, nullptr);
    // Every member puts the pulsing item back at its resting scale, or the next visit's pulse
    // would start from where this one stopped.
    EXPECT_EQ(it.local_scale(), (Vec3{kItemScale, kItemScale, 0}));
    if (c.restores_items) {
        EXPECT_EQ(it.local_position(), (Vec3{-6.0f + 1.2f * float(c.tapped - 1), 0, 0}));
    } else {
        EXPECT_EQ(it.local_position(), moved) << "nothing else is put back";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryMember, TapMember, ::testing::ValuesIn(kMembers),
                         [](const auto& info) { return std::string(info.param.type); });

// --- the pulse and the items ---------------------------------------------------------------------

using TapBoardTest = TapBoardScene;

TEST_F(TapBoardTest, ATapOnAnotherItemMovesThePulseAndPutsTheFirstBackToItsRecordedScale) {
    build("RaimsAlpha", 3, true);
    enter();
    press(item(1));
    rt.step_frames(10);
    press(item(2));
    EXPECT_EQ(item(1).local_scale(), (Vec3{kItemScale, kItemScale, 0}));
    EXPECT_EQ(component->shared().pulsing, &item(2));
    rt.step_frames(29);
    const float grown = kItemScale * 115.0f / 100.0f;
    expect_scale(item(2), {grown, grown, 1});
    expect_scale(item(1), {kItemScale, kItemScale, 0}, "the first stays put");
}

TEST_F(TapBoardTest, TappingThePulsingItemAgainRestartsItFromItsRecordedScale) {
    build("RaimsAlpha", 2, true);
    enter();
    press(item(1));
    rt.step_frames(20);
    press(item(1));  // the new pulse starts from the recorded (0.8, 0.8, 0)
    rt.step_frames(29);
    const float grown = kItemScale * 115.0f / 100.0f;
    expect_scale(item(1), {grown, grown, 0});
}

TEST_F(TapBoardTest, TheAttachedColliderCoversTheWholePictureOfAnItem) {
    build("Sound_level", 10);
    item(3).get<SpriteRenderer>()->size = {1, 3};  // a tall picture
    enter();
    tap_at(item(3).world_position() + Vec3{0, 1.1f, 0});  // well above the centre, inside the picture
    EXPECT_EQ(take_sounds(), std::vector<std::string>{"c"});
}

TEST_F(TapBoardTest, SoundLevelGivesCollidersToTenItemsOnlyWhichSayAToJ) {
    build("Sound_level", 11);
    enter();
    EXPECT_EQ(item(11).get<Collider>(), nullptr);
    std::vector<std::string> said;
    for (int k = 1; k <= 11; ++k) {
        tap(item(k));
        rt.step_seconds(0.5);
        for (const std::string& s : take_sounds()) said.push_back(s);
        forget_log();
    }
    EXPECT_EQ(said, (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}));
}

// A counting tile that said anything but its number (tile 4 once said "drum") reads as a
// mistake to a parent.
TEST_F(TapBoardTest, Number1TilesEachSayTheirOwnNumber) {
    build("number1", 10);
    enter();
    std::vector<std::string> said, numbers;
    for (int k = 1; k <= 10; ++k) {
        tap(item(k));
        rt.step_seconds(0.6);
        for (const std::string& s : take_sounds()) said.push_back(s);
        forget_log();
        numbers.push_back(std::to_string(k));
    }
    EXPECT_EQ(said, numbers);
}

// A collider the board does not know: no descriptor, a name without a number, a number past the
// word table or the item count, an item of another board. Each is ignored and nothing is read
// past a table.
struct StrayCase {
    const char* type;
    const char* name;
    bool with_property;
    bool under_board;
};

class StrayTap : public TapBoardScene, public ::testing::WithParamInterface<StrayCase> {};

TEST_P(StrayTap, IsIgnoredWithoutSoundLockOrPulse) {
    const StrayCase& c = GetParam();
    const bool raims = std::string(c.type) == "RaimsAlpha";
    build(c.type, 4, raims, std::string(c.type) == "number");
    GameObject& stray = picture(c.under_board ? *board : *container, c.name, 3, 3);
    stray.add<Collider>();
    if (c.with_property) stray.add<ItemProperty>().sound_name = "moo";
    enter();
    tap(stray);
    EXPECT_TRUE(take_sounds().empty());
    EXPECT_TRUE(info_lines().empty());
    EXPECT_TRUE(lock_open(rt));
    EXPECT_EQ(component->shared().last_tapped, nullptr);
    EXPECT_EQ(component->shared().pulsing, nullptr);
    EXPECT_EQ(errors(), 0);
    // The board still answers its own items afterwards, and leaving is safe.
    tap(item(1));
    EXPECT_EQ(take_sounds().size(), 1u);
    leave();
}

const StrayCase kStrays[] = {
    {"RaimsAlpha", "c27", true, true},       // past the word table
    {"RaimsAlpha", "c0", true, true},        // entry 0 is no item
    {"RaimsAlpha", "cx", true, true},        // no number
    {"RaimsAlpha", "c", true, true},         // nothing after the first character
    {"RaimsAlpha", "c99999999999", true, true},  // does not fit an integer
    {"RaimsAlpha", "c5", false, true},       // no descriptor
    {"touch", "b5", true, true},             // past the item count
    {"traceObj", "b9", true, true},          // past the word table and the item count
    {"number", "b11", true, true},
    {"number", "b3x", true, true},
    {"number1", "b2", true, false},          // named like an item, but not one of this board's
    {"upperCase", "frame", false, true},
};

INSTANTIATE_TEST_SUITE_P(Strays, StrayTap, ::testing::ValuesIn(kStrays), [](const auto& info) {
    std::string n = std::string(info.param.type) + "_" + info.param.name + (info.param.under_board ? "" : "_elsewhere");
    return n;
});

// --- what a member shares ------------------------------------------------------------------------

// Each member keeps its own last tapped item: leaving the counting pictures stops the word of
// their own last item only, never that of an item another member's board was tapped on.
TEST_F(TapBoardTest, EachMemberKeepsItsOwnLastTappedItem) {
    build("touch", 4);
    enter();
    tap(item(3));
    leave();
    GameObject& counting_level = level("level5");
    GameObject& counting_object = counting_level.add_child("board");
    row_of_items(counting_object, 10);
    auto& counting = static_cast<TapBoard&>(counting_object.attach(registry.create("number1")));
    counting_level.set_active(true);
    rt.step();
    forget_log();
    counting_level.set_active(false);
    EXPECT_TRUE(take_sounds("stop").empty());
    EXPECT_EQ(counting.shared().last_tapped, nullptr);
    EXPECT_EQ(table_get(counting, "mclip"), "none");
    EXPECT_EQ(table_get(*component, "mclip"), item(3).path());
}

// The shared items point into the scene's tree: a new scene starts them afresh rather than
// keeping objects that have gone with the old tree.
TEST_F(TapBoardTest, ANewSceneStartsTheSharedItemsAfresh) {
    build("touch", 4);
    enter();
    tap(item(2));
    ASSERT_EQ(table_get(*component, "mclip1"), item(2).path());
    rt.reset_scene();
    auto& fresh = static_cast<TapBoard&>(rt.root().add_child("board").attach(registry.create("touch")));
    EXPECT_EQ(table_get(fresh, "mclip"), "none");
    EXPECT_EQ(table_get(fresh, "mclip1"), "none");
}

// --- touch ---------------------------------------------------------------------------------------

TEST_F(TapBoardTest, TouchSaysAForTheRightItemAndNoWithAShakeForAWrongOneBothPulsing) {
    build("touch", 4);
    board->set_local_position({1, 2, 0});
    enter();
    const float grown = kItemScale * 115.0f / 100.0f;

    press(item(1));
    EXPECT_EQ(take_sounds(), std::vector<std::string>{"a"});
    rt.step_frames(29);
    expect_scale(item(1), {grown, grown, 1});
    EXPECT_EQ(board->local_position(), (Vec3{1, 2, 0})) << "no shake for the right item";

    forget_log();
    press(item(3));
    EXPECT_EQ(take_sounds(), std::vector<std::string>{"no"});
    EXPECT_EQ(info_lines(), std::vector<std::string>{"c"});
    rt.step_frames(5);
    const Vec3 off = board->local_position() - Vec3{1, 2, 0};
    EXPECT_GT(off.length(), 0.001f) << "the board shakes";
    EXPECT_LE(off.length(), kShakeReach);
    EXPECT_EQ(off.z, 0.0f);
    rt.step_frames(24);
    expect_scale(item(3), {grown, grown, 1});
    rt.step_frames(2);
    EXPECT_EQ(board->local_position(), (Vec3{1, 2, 0})) << "the shake ends where it started";
}

TEST_F(TapBoardTest, TouchWrongTapsInQuickSuccessionLeaveTheBoardWhereItStood) {
    build("touch", 4);
    board->set_local_position({1, 2, 0});
    enter();
    for (int k : {2, 3, 4, 2}) {
        press(item(k));
        rt.step_frames(7);
    }
    rt.step_seconds(0.6);
    EXPECT_EQ(board->local_position(), (Vec3{1, 2, 0}));
}

TEST_F(TapBoardTest, TouchShakesTheBoardAsFarOnScreenUnderTheScaledCanvasAsAtTheRoot) {
    build("touch", 4);
    const float canvas = 10.0f / 1080.0f;
    container->set_local_scale({canvas, canvas, canvas});
    for (int k = 1; k <= 4; ++k) item(k).set_local_position({(-300.0f + 200.0f * float(k)), 0, 0});
    enter();
    const Vec3 home = board->world_position();
    press(item(2));
    float furthest = 0;
    for (int f = 0; f < 29; ++f) {
        rt.step();
        const Vec3 off = board->world_position() - home;
        EXPECT_LE(off.length(), kShakeReach);
        furthest = std::max(furthest, off.length());
    }
    EXPECT_GT(furthest, 0.05f) << "a shake the child can see";
    rt.step_frames(2);
    EXPECT_NEAR((board->world_position() - home).length(), 0, 1e-5f);
}

// --- traceObj ------------------------------------------------------------------------------------

TEST_F(TapBoardTest, TraceObjShowsTheWordLocksForOneSecondAndEmptiesTheLabelWhenLeft) {
    build("traceObj", 4);
    Text& label = container->add_child("label").add<Text>();
    component->word_label = &label;
    enter();
    press(item(3));
    EXPECT_EQ(label.text, "dog");
    rt.step_frames(50);
    press(item(1));  // 0.85 s after: still locked
    EXPECT_EQ(label.text, "dog");
    rt.step_frames(10);
    press(item(1));
    EXPECT_EQ(label.text, "apple");
    EXPECT_EQ(take_sounds(), (std::vector<std::string>{"dog", "apple"}));
    leave();
    EXPECT_EQ(label.text, "");
    EXPECT_TRUE(lock_open(rt));
}

// --- number1 -------------------------------------------------------------------------------------

TEST_F(TapBoardTest, Number1PlaysTheItemsAnimationAndStopsItsLastSoundWhenLeft) {
    build("number1", 10);
    enter();
    leave();
    EXPECT_TRUE(take_sounds("stop").empty()) << "nothing tapped yet: nothing to stop";
    enter();
    tap(item(2));
    rt.step_seconds(0.6);
    press(item(4));
    EXPECT_TRUE(item(4).get<AnimationPlayer>()->playing());
    EXPECT_FALSE(component->pulse.alive());
    rt.step_frames(12);
    EXPECT_GT(item(4).local_position().y, 0.1f) << "the clip moves the item";
    leave();
    EXPECT_EQ(take_sounds("stop"), std::vector<std::string>{"4"});
    EXPECT_EQ(item(4).local_position(), (Vec3{-6.0f + 1.2f * 3, 0, 0}));
}

TEST_F(TapBoardTest, NumberPlaysTheContentsSoundNameEvenWithTheAttachedDescriptorSecond) {
    build("number", 10, false, true);
    enter();
    ASSERT_NE(item(5).components().size(), 0u);
    tap(item(5));
    EXPECT_EQ(take_sounds(), std::vector<std::string>{"five"});
}

}  // namespace
}  // namespace tapland::learn_test
