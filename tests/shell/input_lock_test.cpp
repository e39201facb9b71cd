#include "shell/input_lock.hpp"

#include <gtest/gtest.h>

namespace tapland {
namespace {

TEST(InputLock, IsOpenExactlyWhenNoHoldIsHeld) {
    InputLock lock;
    InputLock::Hold deal, answer;
    EXPECT_TRUE(lock.is_open());
    lock.close(deal);
    lock.close(answer);
    lock.release(deal);
    EXPECT_FALSE(lock.is_open()) << "releasing one hold opened another's";
    lock.release(answer);
    EXPECT_TRUE(lock.is_open());
    EXPECT_TRUE(deal.empty() && answer.empty());
}

// A handle that closes again keeps one hold, so its one release opens the lock.
TEST(InputLock, ClosingAgainThroughOneHandleKeepsOneHold) {
    InputLock lock;
    InputLock::Hold hold;
    lock.close(hold);
    lock.close(hold);
    lock.release(hold);
    EXPECT_TRUE(lock.is_open());
}

// Handles whose holds are gone release nothing: a copy kept by a late reopening, a handle from
// before open_all (a board was left), a handle of another lock.
TEST(InputLock, StaleHandlesReleaseNothing) {
    InputLock lock, other;
    InputLock::Hold board, late_copy, next_board, elsewhere;
    lock.close(board);
    late_copy = board;
    lock.open_all();
    lock.close(next_board);
    lock.release(late_copy);
    lock.release(board);
    EXPECT_FALSE(lock.is_open());
    other.close(elsewhere);
    lock.release(elsewhere);
    EXPECT_FALSE(lock.is_open());
    other.release(elsewhere);
    EXPECT_TRUE(other.is_open()) << "a release on the wrong lock lost the handle";
    lock.release(next_board);
    EXPECT_TRUE(lock.is_open());
}

}  // namespace
}  // namespace tapland
