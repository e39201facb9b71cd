#pragma once
// The last stage of the mix: however many voices sound at once, what reaches the speaker stays
// under a ceiling below full scale. Voices are mixed in float, where a sum above 1 is kept as it
// is; this stage turns the whole mix down just enough at such a moment and lets it come back
// up slowly, so a pile of taps sounds louder and denser, never cracked.
//
// A trade-off: the gain drops within one sample frame (no look-ahead, so no added latency and
// nothing ever passes the ceiling); the slow recovery keeps that from pumping audibly.

#include <cstddef>

namespace tapland {

class SoftLimiter {
public:
    // `ceiling` in full-scale units (0.89 is -1 dBFS); `release_s` how long the gain takes to
    // come most of the way back; `rate` sample frames per second.
    SoftLimiter(int channels, int rate, float ceiling = 0.89f, float release_s = 0.3f);
    // Limits `frames` interleaved frames in place. A frame with a non-finite sample is silenced.
    // Runs on the audio thread; allocates nothing.
    void process(float* samples, size_t frames);
    float gain() const { return 1.0f - gap_; }
    float ceiling() const { return ceiling_; }

private:
    bool all_under(const float* samples, size_t n) const;

    int channels_;
    float ceiling_;
    float recovery_;  // share of the way back to 1 the gain goes per frame
    // The gain's way back to 1, kept as its gap to 1: stepped as the gain itself, the way back
    // stalls a hair below 1 (near 1 the step rounds away) and the mix stays turned down for good.
    float gap_ = 0;
};

}  // namespace tapland
