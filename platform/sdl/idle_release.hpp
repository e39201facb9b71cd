#pragma once
// For caches of textures made on demand (pictures, labels): when an entry was last drawn, so
// that one off screen for a while gives its memory back. Idle time is game time, so a still
// screen that rests counts its rest, and headless runs free the same textures every time.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tapland {

// Gives the whole free pages inside the C library's heap back to the system. Pictures, labels
// and scenes let go are freed into it, and it keeps most of those pages resident (only free
// memory at its very top goes back by itself); reading an SVG leaves many small blocks freed
// among the live ones.
inline void return_free_pages() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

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
// `bytes`), never one drawn in `frame` (nor since `spared_from`, when that is earlier), with
// `erase(iterator)` until `bytes` (which erase lowers) is within `budget`. Of those last drawn
// in the same frame (a screen just left) the biggest go first: the fewest are made again when
// it comes back.
template <class Map, class Erase>
void keep_within_budget(Map& entries, const size_t& bytes, size_t budget, uint64_t frame, Erase erase,
                        uint64_t spared_from = UINT64_MAX) {
    const uint64_t from = std::min(frame, spared_from);
    while (bytes > budget) {
        auto oldest = entries.end();
        for (auto it = entries.begin(); it != entries.end(); ++it)
            if (it->second.drawn.frame < from &&
                (oldest == entries.end() || it->second.drawn.frame < oldest->second.drawn.frame ||
                 (it->second.drawn.frame == oldest->second.drawn.frame && it->second.bytes > oldest->second.bytes)))
                oldest = it;
        if (oldest == entries.end()) break;  // everything held is on screen now
        erase(oldest);
    }
}

// Erases, with `erase(iterator)`, every entry of `entries` (values with `drawn`) that
// `may_free(entry)` lets go and that has been off screen for `idle_s` by game time `now_s`,
// drawn frame or not; true when one went.
template <class Map, class MayFree, class Erase>
bool release_idle_entries(Map& entries, uint64_t next_frame, double now_s, double idle_s, MayFree may_free, Erase erase) {
    bool freed = false;
    for (auto it = entries.begin(); it != entries.end();) {
        auto next = std::next(it);
        if (may_free(it->second) && it->second.drawn.idle(next_frame, now_s, idle_s)) {
            erase(it);
            freed = true;
        }
        it = next;
    }
    return freed;
}

// The game time at which release_idle_entries will next have something to free; infinity when
// nothing held may go.
template <class Map, class MayFree>
double next_idle_release_s(const Map& entries, uint64_t next_frame, double idle_s, MayFree may_free) {
    double at = std::numeric_limits<double>::infinity();
    for (const auto& [key, e] : entries)
        if (may_free(e) && !e.drawn.on_screen(next_frame)) at = std::min(at, e.drawn.free_at(idle_s));
    return at;
}

}  // namespace tapland
