// The typing board: keys type their characters into the label (up to 86), backspace, the second
// button, the press animation and leaving.
#include "boards/learn/typing_board.hpp"
#include "tests/boards/scenes/learn_scene.hpp"
#include "tests/support/input_lock.hpp"

using tapland::testing_support::lock_open;
using tapland::testing_support::set_lock;

namespace tapland::learn_test {
namespace {

constexpr float kKeyScale = 0.9f;

struct TypingBoardTest : LearnScene {
    GameObject* container = nullptr;
    TypingBoard* board = nullptr;
    Text* label = nullptr;

    TypingBoardTest() {
        container = &level("level16");
        GameObject& keys = container->add_child("board");
        // Six rows of five keys, each with its content descriptor naming its sound.
        for (int k = 1; k <= TypingBoard::kKeys; ++k) {
            const int row = (k - 1) / 5, col = (k - 1) % 5;
            GameObject& key = picture(keys, "b" + std::to_string(k), -4.0f + 1.2f * float(col), 3.0f - 1.2f * float(row),
                                      {kKeyScale, kKeyScale, 1});
            key.add<ItemProperty>().sound_name = k <= 26 ? std::string(1, char('a' + k - 1)) : "key";
        }
        label = &container->add_child("label").add<Text>();
        board = &keys.add<TypingBoard>();
        board->label = label;
        container->set_active(true);
        rt.step();
        forget_log();
    }
    GameObject& key(int k) { return at("level16/board/b" + std::to_string(k)); }
    // Taps a key and waits out the 0.3 s lock.
    void type_key(int k) {
        tap(key(k));
        rt.step_seconds(0.3);
    }
};

TEST_F(TypingBoardTest, KeysTypeTheirCharactersAndSayTheirSounds) {
    for (int k : {1, 2, 30, 1}) type_key(k);
    EXPECT_EQ(label->text, "ab a");
    EXPECT_EQ(board->shared().text, "ab a");
    EXPECT_EQ(board->shared().typed_length, 4);
    EXPECT_EQ(take_sounds(), (std::vector<std::string>{"a", "b", "key", "a"}));
    forget_log();
    for (int k : {27, 28, 29}) type_key(k);
    EXPECT_EQ(label->text, "ab a_.,");
    EXPECT_EQ(board->shared().last_character, ",");
}

TEST_F(TypingBoardTest, ASecondTapWithinThreeTenthsOfASecondTypesNothing) {
    press(key(1));
    rt.step_frames(10);
    press(key(2));
    rt.step_seconds(0.3);
    EXPECT_EQ(label->text, "a");
    EXPECT_EQ(take_sounds(), std::vector<std::string>{"a"});
}

TEST_F(TypingBoardTest, TheTextStopsAt86CharactersAndOneBackspaceMakesRoomForOneMore) {
    for (int n = 0; n < 86; ++n) type_key(1 + n % 26);
    ASSERT_EQ(label->text.size(), 86u);
    const std::string full = label->text;
    forget_log();
    press(key(5));
    EXPECT_EQ(label->text, full) << "refused";
    EXPECT_EQ(take_sounds(), std::vector<std::string>{"e"}) << "but the key still sounds";
    rt.step_frames(29);
    expect_scale(key(5), {0.836f, 0.836f, 0.836f}, "and still animates");
    rt.step_seconds(0.6);

    board->backspace();
    EXPECT_EQ(label->text, full.substr(0, 85));
    EXPECT_EQ(board->shared().typed_length, 0);
    type_key(30);
    EXPECT_EQ(label->text, full.substr(0, 85) + " ");
    type_key(30);
    EXPECT_EQ(label->text.size(), 86u);
}

TEST_F(TypingBoardTest, BackspaceRemovesTheLastCharacterSayingDelAndDoesNothingOnAnEmptyText) {
    board->backspace();
    EXPECT_TRUE(take_sounds().empty());
    EXPECT_EQ(label->text, "");
    type_key(3);
    type_key(4);
    forget_log();
    board->backspace();
    EXPECT_EQ(label->text, "c");
    EXPECT_EQ(board->shared().text, "c");
    board->backspace();
    board->backspace();
    EXPECT_EQ(label->text, "");
    EXPECT_EQ(take_sounds(), (std::vector<std::string>{"del", "del"}));
}

TEST_F(TypingBoardTest, ThePressShrinksTheKeyAndGrowsItBackThenBackspaceSnapsItToItsRecordedScale) {
    press(key(7));
    rt.step_frames(29);
    expect_scale(key(7), {0.836f, 0.836f, 0.836f}, "at 0.5 s");
    rt.step_frames(30);
    expect_scale(key(7), {kKeyScale, kKeyScale, 1}, "back at 1.0 s");
    rt.step_frames(30);
    expect_scale(key(7), {kKeyScale, kKeyScale, 1}, "it plays once");

    press(key(8));
    rt.step_frames(10);
    board->backspace();
    EXPECT_EQ(key(8).local_scale(), (Vec3{kKeyScale, kKeyScale, 0}));
    rt.step_frames(20);
    EXPECT_EQ(key(8).local_scale(), (Vec3{kKeyScale, kKeyScale, 0})) << "the animation is stopped";
}

TEST_F(TypingBoardTest, ColonSoundSaysRemoveAndLeavesTheTextAlone) {
    type_key(1);
    forget_log();
    board->say_remove();
    EXPECT_EQ(take_sounds(), std::vector<std::string>{"remove"});
    EXPECT_EQ(label->text, "a");
}

TEST_F(TypingBoardTest, LeavingAndComingBackShowsAnEmptyLabelAndBackspaceThenDoesNothing) {
    type_key(1);
    type_key(2);
    container->set_active(false);
    EXPECT_EQ(label->text, "");
    EXPECT_EQ(board->shared().text, "");
    EXPECT_EQ(board->shared().typed_length, 0);
    EXPECT_EQ(board->shared().pressed_key, nullptr);
    set_lock(rt, false);
    container->set_active(true);
    EXPECT_TRUE(lock_open(rt));
    rt.step();
    forget_log();
    board->backspace();
    EXPECT_TRUE(take_sounds().empty());
    type_key(3);
    EXPECT_EQ(label->text, "c");
}

// A key pressed just before the board is left (in the back wait) is at rest on the next visit,
// and its next press grows it back to its rest, not to where the cut-short press had left it.
TEST_F(TypingBoardTest, AKeyPressedAsTheBoardIsLeftIsAtRestOnTheNextVisit) {
    press(key(4));
    rt.step_frames(6);
    ASSERT_LT(key(4).local_scale().x, kKeyScale - 0.01f);
    container->set_active(false);
    rt.step_frames(60);
    EXPECT_EQ(key(4).local_scale(), (Vec3{kKeyScale, kKeyScale, 0}));
    container->set_active(true);
    rt.step_seconds(0.3);
    press(key(4));
    rt.step_seconds(1.1);
    EXPECT_NEAR(key(4).local_scale().x, kKeyScale, 1e-4f);
    EXPECT_NEAR(key(4).local_scale().y, kKeyScale, 1e-4f);
}

// The content and the driver reach the typed text by its content names.
TEST_F(TypingBoardTest, TheTableReadsAndSetsTheTypedTextByItsContentNames) {
    type_key(1);
    type_key(27);
    EXPECT_EQ(table_get(*board, "total_word"), "\"a_\"");
    EXPECT_EQ(table_get(*board, "show_str"), "\"_\"");
    EXPECT_EQ(table_get(*board, "end_val"), "2");
    EXPECT_EQ(table_get(*board, "mclip"), key(27).path());
    EXPECT_EQ(table_get(*board, "mclip1"), key(27).path());
    table_set(*board, "end_val", 86);  // as a full text would leave it
    type_key(2);
    EXPECT_EQ(label->text, "a_") << "refused";
}

// The text belongs to one game: a second game running at the same time neither sees nor
// changes it.
TEST_F(TypingBoardTest, TwoGamesAtOnceKeepTheirOwnText) {
    type_key(1);
    type_key(2);
    struct SecondGame : TypingBoardTest {
        void TestBody() override {}
    } other;
    other.type_key(3);
    EXPECT_EQ(board->shared().text, "ab");
    EXPECT_EQ(other.board->shared().text, "c");
    board->backspace();
    EXPECT_EQ(label->text, "a");
    EXPECT_EQ(other.label->text, "c");
}

TEST_F(TypingBoardTest, ATapOnSomethingThatIsNoKeyTypesNothing) {
    GameObject& stray = picture(*container, "b5", 6, -3);  // a key's name, but not under the board
    stray.add<Collider>();
    stray.add<ItemProperty>().sound_name = "moo";
    tap(stray);
    EXPECT_EQ(label->text, "");
    EXPECT_TRUE(take_sounds().empty());
    EXPECT_TRUE(lock_open(rt));
}

}  // namespace
}  // namespace tapland::learn_test
