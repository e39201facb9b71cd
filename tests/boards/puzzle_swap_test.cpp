// The swap puzzle: selection and its pulse, the cancel on a piece that is no neighbour, the swap
// with its glide, val exchange and log lines, the win that leaves the input lock closed, and
// the arrangement kept between visits.
#include "boards/puzzle/swap_puzzle_board.hpp"
#include "tests/boards/scenes/puzzle_scene.hpp"
#include "tests/support/input_lock.hpp"

using tapland::testing_support::lock_of;
using tapland::testing_support::lock_open;
using tapland::testing_support::set_lock;

namespace tapland::puzzle_test {
namespace {

constexpr float kCell = 1.2f;  // world units between cell centres

struct SwapPuzzle : PuzzleScene {
    GameObject* container = nullptr;
    GameObject* board = nullptr;

    SwapPuzzle() {
        container = &level("level12");
        board = &container->add_child("board");
        for (int k = 1; k <= 9; ++k)
            sprite(*board, "b" + std::to_string(k), float((k - 1) % 3 - 1) * kCell, float(1 - (k - 1) / 3) * kCell);
        board->add_child("success", false);
        board->add<SwapPuzzleBoard>();
        container->set_active(true);
        rt.step();
        forget_log();
    }
    GameObject& piece(int k) { return at("level12/board/b" + std::to_string(k)); }
    GameObject* selected() { return board->get<SwapPuzzleBoard>()->selected_piece(); }
    int val(int k) { return first_property(piece(k))->value; }
    int order(int k) { return piece(k).get<SpriteRenderer>()->sorting_order; }
    Vec3 cell_centre(int c) { return {float((c - 1) % 3 - 1) * kCell, float(1 - (c - 1) / 3) * kCell, 0}; }
    // Taps piece a, then piece b, and waits until the swap (if any) has been checked.
    void swap(int a, int b) {
        tap(piece(a));
        tap(piece(b));
        rt.step_seconds(0.4);
    }
    std::string vals() {
        std::string s;
        for (int k = 1; k <= 9; ++k) s += std::to_string(val(k)) + ",";
        return s;
    }
};

TEST_F(SwapPuzzle, EveryPieceStartsInItsOwnCellWithACollider) {
    for (int k = 1; k <= 9; ++k) {
        EXPECT_EQ(val(k), k);
        ASSERT_NE(piece(k).get<Collider>(), nullptr);
        EXPECT_FLOAT_EQ(piece(k).get<Collider>()->size.x, 1.0f);
    }
    EXPECT_EQ(errors(), 0);
}

TEST_F(SwapPuzzle, ASelectedPiecePulsesAboveTheOthersAndATapOnItAgainChangesNothing) {
    tap(piece(5));
    EXPECT_EQ(selected(), &piece(5));
    EXPECT_EQ(order(5), 5);
    rt.step_seconds(0.5);
    EXPECT_GT(piece(5).local_scale().x, 1.1f);  // near the 115 % top of the pulse
    tap(piece(5));
    EXPECT_EQ(selected(), &piece(5));
    EXPECT_TRUE(lock_open(rt));
    rt.step_seconds(1.0);
    EXPECT_GT(piece(5).local_scale().x, 1.0f);  // still pulsing
}

TEST_F(SwapPuzzle, APieceThatIsNoNeighbourCancelsTheSelectionAndSwapsNothing) {
    for (int other : {1, 9, 3}) {  // the corners are all diagonal to the middle cell
        tap(piece(5));
        rt.step_seconds(0.3);
        tap(piece(other));
        EXPECT_EQ(selected(), nullptr) << other;
        EXPECT_TRUE(lock_open(rt)) << other;
        const Vec3 s = piece(5).local_scale();
        EXPECT_FLOAT_EQ(s.x, 1.0f) << other;
        EXPECT_FLOAT_EQ(s.z, 0.0f) << other;  // restored to (recorded x, recorded y, 0)
        rt.step_seconds(0.5);
        EXPECT_FLOAT_EQ(piece(5).local_scale().x, 1.0f) << "the pulse was stopped";
        EXPECT_EQ(val(5), 5);
        EXPECT_EQ(val(other), other);
    }
    // Two in the same row but not side by side are no neighbours either.
    tap(piece(1));
    tap(piece(3));
    EXPECT_EQ(selected(), nullptr);
    expect_near3(piece(1).local_position(), cell_centre(1), 1e-5f, "b1 stays");
    // The next tap selects anew.
    tap(piece(2));
    EXPECT_EQ(selected(), &piece(2));
}

TEST_F(SwapPuzzle, SwappingNeighboursGlidesThemOverAndLogsTheCount) {
    tap(piece(1));
    tap(piece(4));
    EXPECT_FALSE(lock_open(rt)) << "closed while the two pieces move";
    EXPECT_EQ(order(4), 5);
    rt.step_seconds(0.15);
    EXPECT_GT(piece(1).local_position().y, cell_centre(4).y + 0.05f) << "gliding, not jumping";
    tap(piece(7));  // ignored while the lock is closed
    rt.step_seconds(0.2);
    expect_near3(piece(1).local_position(), cell_centre(4), 1e-4f, "b1 in cell 4");
    expect_near3(piece(4).local_position(), cell_centre(1), 1e-4f, "b4 in cell 1");
    EXPECT_EQ(vals(), "4,2,3,1,5,6,7,8,9,");
    EXPECT_EQ(info_lines(), (std::vector<std::string>{"4,2,3,1,5,6,7,8,9,", "cnt...4", "wrong"}));
    EXPECT_TRUE(lock_open(rt));
    EXPECT_EQ(order(1), 0);
    EXPECT_EQ(order(4), 0);
    EXPECT_EQ(selected(), nullptr);
}

TEST_F(SwapPuzzle, SwappingAPieceOutOfItsPlaceLowersTheCountAgain) {
    swap(1, 4);  // b4 now in place (cell 1): count 4
    forget_log();
    swap(4, 2);  // b4 leaves cell 1 again
    EXPECT_EQ(info_lines().at(1), "cnt...3");
}

TEST_F(SwapPuzzle, TheLastSwapShowsSuccessAndLeavesTheLockClosed) {
    swap(1, 4);
    swap(1, 7);
    swap(5, 8);
    forget_log();
    swap(2, 8);
    EXPECT_EQ(vals(), "7,5,3,1,8,6,4,2,9,");
    EXPECT_EQ(info_lines(), (std::vector<std::string>{"7,5,3,1,8,6,4,2,9,", "cnt...9", "succues"}));
    EXPECT_TRUE(at("level12/board/success").active_self());
    EXPECT_FALSE(lock_open(rt));
    tap(piece(1));
    EXPECT_EQ(selected(), nullptr) << "taps stay ignored after the win";
}

TEST_F(SwapPuzzle, LeavingAndComingBackKeepsTheArrangementAndForgetsTheSelection) {
    swap(1, 4);
    tap(piece(2));
    rt.step_seconds(0.4);
    container->set_active(false);
    EXPECT_EQ(selected(), nullptr);
    rt.step_seconds(1.0);
    EXPECT_FLOAT_EQ(piece(2).local_scale().x, 1.0f) << "a piece left selected stops pulsing at its size";
    EXPECT_EQ(order(2), 0);
    container->set_active(true);
    rt.step();
    EXPECT_EQ(vals(), "4,2,3,1,5,6,7,8,9,");
    expect_near3(piece(1).local_position(), cell_centre(4), 1e-4f, "b1 still in cell 4");
}

TEST_F(SwapPuzzle, ASwapStillGlidingWhenTheBoardClosesFinishesAndOpensTheLock) {
    tap(piece(4));
    tap(piece(7));
    rt.step_seconds(0.1);
    container->set_active(false);  // the back control's wait ended mid-glide
    rt.step_seconds(0.4);
    EXPECT_TRUE(lock_open(rt)) << "the menu must answer";
    EXPECT_EQ(vals(), "1,2,3,7,5,6,4,8,9,") << "the cells follow the pieces that glided over";
    EXPECT_EQ(order(4), 0);
    EXPECT_EQ(order(7), 0);
    container->set_active(true);
    rt.step();
    expect_near3(piece(4).local_position(), cell_centre(7), 1e-4f, "b4 in cell 7");
    swap(4, 8);  // cell 7 and cell 8 are neighbours
    EXPECT_EQ(vals(), "1,2,3,8,5,6,4,7,9,");
}

// A swap's end gives up the swap's own hold only: a lock another part of the game closed while
// the pieces glided (the back control's wait, say) stays closed until that part opens it, on
// the board and on the menu the board was left for.
TEST_F(SwapPuzzle, ASwapEndingUnderAnotherHoldLeavesThatHoldsLockClosed) {
    struct Case {
        int a, b;
        bool leave;
        const char* vals;
    };
    for (const Case& c : {Case{1, 4, false, "4,2,3,1,5,6,7,8,9,"}, Case{2, 5, true, "4,5,3,1,2,6,7,8,9,"}}) {
        tap(piece(c.a));
        tap(piece(c.b));
        rt.step_seconds(0.1);
        InputLock::Hold other;
        lock_of(rt).close(other);
        if (c.leave) container->set_active(false);
        rt.step_seconds(0.4);
        EXPECT_EQ(vals(), c.vals) << c.leave;
        EXPECT_FALSE(lock_open(rt)) << "the other hold is still held; left: " << c.leave;
        lock_of(rt).release(other);
        EXPECT_TRUE(lock_open(rt)) << "the swap's own hold went with its end; left: " << c.leave;
        if (c.leave) {
            container->set_active(true);
            rt.step();
        }
    }
}

TEST_F(SwapPuzzle, TheWinningSwapFinishedAfterTheBoardClosedLeavesTheMenuAnswering) {
    swap(1, 4);
    swap(1, 7);
    swap(5, 8);
    tap(piece(2));
    tap(piece(8));
    container->set_active(false);
    rt.step_seconds(0.4);
    EXPECT_EQ(vals(), "7,5,3,1,8,6,4,2,9,");
    EXPECT_TRUE(at("level12/board/success").active_self()) << "shown on the next visit";
    EXPECT_TRUE(lock_open(rt));
}

}  // namespace
}  // namespace tapland::puzzle_test
