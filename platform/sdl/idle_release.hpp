#pragma once
// For caches of textures made on demand (pictures, labels): when an entry was last drawn, so
// that one off screen for a while gives its memory back. Idle time is game time, so a still
// screen that rests counts its rest, and headless runs free the same textures every time.

#include <cstddef>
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

// Erases the least recently drawn entries of `entries` (a map whose values have `drawn` and
// `bytes`), never one drawn in `frame`, with `erase(iterator)` until `bytes` (which erase
// lowers) is within `budget`. Of those last drawn in the same frame (a screen just left) the
// biggest go first: the fewest are made again when it comes back.
template <class Map, class Erase>
void keep_within_budget(Map& entries, const size_t& bytes, size_t budget, uint64_t frame, Erase erase) {
    while (bytes > budget) {
        auto oldest = entries.end();
        for (auto it = entries.begin(); it != entries.end(); ++it)
            if (it->second.drawn.frame != frame &&
                (oldest == entries.end() || it->second.drawn.frame < oldest->second.drawn.frame ||
                 (it->second.drawn.frame == oldest->second.drawn.frame && it->second.bytes > oldest->second.bytes)))
                oldest = it;
        if (oldest == entries.end()) break;  // everything held is on screen now
        erase(oldest);
    }
}

}  // namespace tapland
