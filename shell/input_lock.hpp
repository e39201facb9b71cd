#pragma once
// The input lock: while it is closed, boards take no taps on their items (the way out and the
// controls of the shell do not ask it). A board that animates takes a hold and keeps the handle;
// releasing the handle gives up that hold only, so a board's late reopening can never open a
// lock another board, or a newer step of its own, has closed since. The lock is open exactly
// when no hold is held.
//
// Handles are plain values: a handle whose hold has gone (released, or dropped with the whole
// lock when a board is left or a scene is loaded) releases nothing.

#include <cstdint>
#include <vector>

namespace tapland {

class InputLock {
public:
    class Hold {
    public:
        Hold() = default;
        bool empty() const { return id_ == 0; }

    private:
        friend class InputLock;
        Hold(const InputLock* lock, uint64_t id) : lock_(lock), id_(id) {}
        const InputLock* lock_ = nullptr;  // a handle releases holds of its own lock only
        uint64_t id_ = 0;
    };

    bool is_open() const { return holds_.empty(); }

    // Closes the lock with a new hold kept in `hold`; a hold `hold` had before is given up, so
    // one handle holds at most one hold.
    void close(Hold& hold);
    // Gives up the hold `hold` has, if it still exists, and empties the handle (a handle of
    // another lock is left as it is).
    void release(Hold& hold);
    // Every hold goes: a board was left, or the content opened the lock outright.
    void open_all() { holds_.clear(); }

private:
    std::vector<uint64_t> holds_;
    uint64_t next_id_ = 1;  // ids are never reused, so an old handle never matches a new hold
};

}  // namespace tapland
