#pragma once
// The input lock of a test's runtime, read and set the way a test needs: closing takes a hold of
// the test's own, opening lets every hold go (as the content's MouseEnable_fun_true does).

#include "platform/core/run_state.hpp"
#include "platform/core/runtime_services.hpp"
#include "shell/game_state.hpp"

namespace tapland::testing_support {

inline InputLock& lock_of(RuntimeServices& rt) { return rt.run_states().get<GameState>().input_lock; }
inline bool lock_open(RuntimeServices& rt) { return lock_of(rt).is_open(); }
struct TestHold {
    InputLock::Hold hold;
};
inline void set_lock(RuntimeServices& rt, bool open) {
    if (open) lock_of(rt).open_all();
    else lock_of(rt).close(rt.run_states().get<TestHold>().hold);
}

}  // namespace tapland::testing_support
