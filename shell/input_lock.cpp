/*
 * Adds and removes hold ids; close() adds the new id before releasing the old, so the lock never
 * opens in between.
 */
#include "shell/input_lock.hpp"

#include <algorithm>

namespace tapland {

void InputLock::close(Hold& hold) {
    const Hold old = hold;
    hold = Hold(this, next_id_++);
    holds_.push_back(hold.id_);
    Hold given_up = old;
    release(given_up);
}

void InputLock::release(Hold& hold) {
    if (hold.empty() || hold.lock_ != this) return;
    std::erase(holds_, hold.id_);
    hold = Hold();
}

}  // namespace tapland
