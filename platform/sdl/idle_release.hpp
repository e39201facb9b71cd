#pragma once
// For caches of textures made on demand (pictures, labels): when an entry was last drawn, so
// that one off screen for a while gives its memory back. Idle time is game time, so a still
// screen that rests counts its rest, and headless runs free the same textures every time.

#include <cstdint>

namespace tapland {

struct LastDrawn {
    uint64_t frame = 0;  // the cache's drawn-frame number
    double time_s = 0;   // the game time of that frame

    // Drawn in the frame that `next_frame` follows: on screen now, never idle.
    bool on_screen(uint64_t next_frame) const { return frame + 1 == next_frame; }
    // When it may be freed, if it is not drawn again before then.
    double free_at(double idle_s) const { return time_s + idle_s; }
    bool idle(uint64_t next_frame, double now_s, double idle_s) const {
        return !on_screen(next_frame) && now_s >= free_at(idle_s);
    }
};

}  // namespace tapland
