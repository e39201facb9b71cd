#pragma once
// What the game shares across its boards for one run, owned by the runtime (run_state.hpp):
// the input lock and which activity, class room and jigsaw was opened last. A new scene starts
// all of it afresh, as a new game does.

#include <cstdint>

#include "platform/core/run_state.hpp"
#include "shell/input_lock.hpp"

namespace tapland {

struct GameState {
    InputLock input_lock;
    int32_t last_activity = 1;    // the activity last opened by the menu ("current_clk_level")
    int32_t last_class_room = 1;  // the class room last opened in activity 1 ("class_room_level")
    int32_t last_jigsaw = 1;      // the jigsaw last opened in activity 6 ("jigsaw_num_lev")

    void new_scene() {
        input_lock.open_all();  // handles of the old scene's boards release nothing after this
        last_activity = last_class_room = last_jigsaw = 1;
    }
};

inline GameState& game_state(const Component& c) { return run_state<GameState>(c); }
inline InputLock& input_lock(const Component& c) { return game_state(c).input_lock; }
inline bool input_open(const Component& c) { return input_lock(c).is_open(); }

}  // namespace tapland
