#pragma once
// For caches that make a texture per drawn size (pictures, labels): while a thing's drawn size
// keeps changing it is drawn from a texture of a nearby size, and a new size gets its own
// texture only once it has held for a few drawn frames. This counts those frames.

#include <cstdint>
#include <string>
#include <unordered_map>

namespace tapland {

class SizeSettle {
public:
    static constexpr int kDraws = 6;  // drawn frames in a row a new size must be asked for
    // `key` (a thing at a size not made yet) is wanted in drawn frame `frame`; true once it has
    // been wanted in kDraws frames in a row, and then it is forgotten.
    bool held(const std::string& key, uint64_t frame) {
        Pending& p = pending_[key];
        if (p.draws == 0 || p.last_frame != frame) ++p.draws;
        p.last_frame = frame;
        if (p.draws < kDraws) return false;
        pending_.erase(key);
        return true;
    }
    // Ends drawn frame `frame`: a size not wanted in it was passed through, not held.
    void end_frame(uint64_t frame) {
        std::erase_if(pending_, [&](const auto& kv) { return kv.second.last_frame != frame; });
    }
    // Some size is waiting to hold: the frames that follow must be drawn for it to settle.
    bool settling() const { return !pending_.empty(); }

private:
    struct Pending {
        int draws = 0;
        uint64_t last_frame = 0;
    };
    std::unordered_map<std::string, Pending> pending_;
};

}  // namespace tapland
