#include "platform/sdl/limiter.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace tapland {

SoftLimiter::SoftLimiter(int channels, int rate, float ceiling, float release_s)
    : channels_(std::max(1, channels)), ceiling_(ceiling),
      // After release_s the gain has gone 1 - e^-3 (95 %) of the way back.
      recovery_(1.0f - std::exp(-3.0f / (std::max(1e-3f, release_s) * float(std::max(1, rate))))) {}

// Whether every sample's magnitude is at most the ceiling. Compared as the bits of the magnitude
// (for floats of one sign, their bits order as their values do, and infinity and NaN lie above
// every finite value), so the test is plain integer work the compiler does many at a time: this
// runs on every device period.
bool SoftLimiter::all_under(const float* samples, size_t n) const {
    int32_t ceiling_bits;
    std::memcpy(&ceiling_bits, &ceiling_, sizeof ceiling_bits);
    const auto over = [&](size_t i) {
        int32_t bits;
        std::memcpy(&bits, samples + i, sizeof bits);
        return int32_t((bits & 0x7fffffff) > ceiling_bits);
    };
    int32_t lanes[8] = {};
    size_t i = 0;
    for (; i + 8 <= n; i += 8)  // eight at a time: a shape -O2 turns into vector code
        for (size_t k = 0; k < 8; ++k) lanes[k] |= over(i + k);
    int32_t any = 0;
    for (; i < n; ++i) any |= over(i);
    for (const int32_t lane : lanes) any |= lane;
    return any == 0;
}

void SoftLimiter::process(float* samples, size_t frames) {
    // Most of the time (the music alone, a word or two) the gain is back at 1 and the whole block
    // is under the ceiling: then there is nothing to do. NaN and infinity count as over and take
    // the frame-by-frame path, which silences them.
    if (gap_ == 0 && all_under(samples, frames * size_t(channels_))) return;
    for (size_t f = 0; f < frames; ++f) {
        float* frame = samples + f * size_t(channels_);
        float peak = 0;
        bool finite = true;
        for (int c = 0; c < channels_; ++c) {
            finite = finite && std::isfinite(frame[c]);
            peak = std::max(peak, std::fabs(frame[c]));
        }
        if (!finite) {
            std::fill(frame, frame + channels_, 0.0f);
            continue;
        }
        float gain = 1.0f - gap_;
        if (peak * gain > ceiling_) gain = ceiling_ / peak, gap_ = 1.0f - gain;
        // The product can round a hair above the ceiling; the clamp keeps the promise exact.
        for (int c = 0; c < channels_; ++c) frame[c] = std::clamp(frame[c] * gain, -ceiling_, ceiling_);
        gap_ *= 1.0f - recovery_;
        if (gap_ < 1e-6f) gap_ = 0;
    }
}

}  // namespace tapland
