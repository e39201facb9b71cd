#include "platform/sdl/limiter.hpp"

#include <algorithm>
#include <cmath>

namespace tapland {

SoftLimiter::SoftLimiter(int channels, int rate, float ceiling, float release_s)
    : channels_(std::max(1, channels)), ceiling_(ceiling),
      // After release_s the gain has gone 1 - e^-3 (95 %) of the way back.
      recovery_(1.0f - std::exp(-3.0f / (std::max(1e-3f, release_s) * float(std::max(1, rate))))) {}

void SoftLimiter::process(float* samples, size_t frames) {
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
        if (peak * gain_ > ceiling_) gain_ = ceiling_ / peak;
        // The product can round a hair above the ceiling; the clamp keeps the promise exact.
        for (int c = 0; c < channels_; ++c) frame[c] = std::clamp(frame[c] * gain_, -ceiling_, ceiling_);
        gain_ += (1.0f - gain_) * recovery_;
    }
}

}  // namespace tapland
