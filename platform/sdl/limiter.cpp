#include "platform/sdl/limiter.hpp"

#include <algorithm>
#include <cmath>

namespace tapland {

SoftLimiter::SoftLimiter(int channels, int rate, float ceiling, float release_s)
    : channels_(std::max(1, channels)), ceiling_(ceiling),
      // After release_s the gain has gone 1 - e^-3 (95 %) of the way back.
      recovery_(1.0f - std::exp(-3.0f / (std::max(1e-3f, release_s) * float(std::max(1, rate))))) {}

void SoftLimiter::process(float* samples, size_t frames) {
    // Most of the time (the music alone, a word or two) the gain is back at 1 and the whole block
    // is under the ceiling: then there is nothing to do. NaN fails the comparison and takes the
    // frame-by-frame path, which silences it.
    if (gap_ == 0) {
        const size_t n = frames * size_t(channels_);
        bool under = true;
        for (size_t i = 0; i < n; ++i) under &= std::fabs(samples[i]) <= ceiling_;
        if (under) return;
    }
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
