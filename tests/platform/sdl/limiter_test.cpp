// The limiter at the end of the mix: what it lets through and what it never lets out.
#include "platform/sdl/limiter.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace tapland {
namespace {

constexpr int kRate = 44100;
// The loudest the mix ever gets: -1 dBFS, whatever sounds at once.
constexpr float kCeiling = 0.89f;

// `seconds` of a stereo sine of `amplitude` (a sum of voices may go far above 1).
std::vector<float> sine(float amplitude, double seconds, double hz = 440) {
    std::vector<float> s;
    for (int i = 0; i < int(seconds * kRate); ++i) {
        const float v = amplitude * float(std::sin(2 * M_PI * hz * i / kRate));
        s.push_back(v);
        s.push_back(v);
    }
    return s;
}

float peak(const std::vector<float>& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}

TEST(SoftLimiter, AMixUnderTheCeilingPassesUnchanged) {
    SoftLimiter limiter(2, kRate);
    std::vector<float> s = sine(0.5f, 0.5), before = s;
    limiter.process(s.data(), s.size() / 2);
    EXPECT_EQ(s, before);
}

TEST(SoftLimiter, AMixOfManyVoicesNeverPassesTheCeilingAndComesBackUpAfterwards) {
    SoftLimiter limiter(2, kRate);
    std::vector<float> loud = sine(18.0f, 0.5);  // eighteen full-scale words at once
    limiter.process(loud.data(), loud.size() / 2);
    EXPECT_LE(peak(loud), kCeiling);
    EXPECT_GT(peak(loud), 0.8f * kCeiling) << "turned down far more than needed";

    std::vector<float> quiet = sine(0.3f, 1.0);
    limiter.process(quiet.data(), quiet.size() / 2);
    const std::vector<float> tail(quiet.end() - kRate / 10 * 2, quiet.end());
    EXPECT_NEAR(peak(tail), 0.3f, 0.01f) << "the gain did not recover";

    // And all the way: a while later the mix passes untouched again, bit for bit.
    std::vector<float> later = sine(0.3f, 2.0);
    limiter.process(later.data(), later.size() / 2);
    EXPECT_EQ(limiter.gain(), 1.0f);
    std::vector<float> again = sine(0.5f, 0.1), before = again;
    limiter.process(again.data(), again.size() / 2);
    EXPECT_EQ(again, before);
}

// The quiet-block check looks at many samples at a time and then at the few left over: one
// sample over the ceiling, of either sign, or not finite, is caught at every place in a block.
TEST(SoftLimiter, OneSampleOverTheCeilingIsCaughtWhereverItLies) {
    const float ceiling = kCeiling;
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    constexpr size_t kFrames = 37;  // 74 samples: whole groups of eight and a rest
    for (const float over : {ceiling * 1.01f, -ceiling * 1.01f, 5.0f, inf, -inf, nan, -nan}) {
        for (size_t at = 0; at < 2 * kFrames; ++at) {
            SoftLimiter limiter(2, kRate);
            std::vector<float> s(2 * kFrames, 0.25f);
            s[at] = over;
            limiter.process(s.data(), kFrames);
            SCOPED_TRACE(testing::Message() << "sample " << over << " at " << at);
            EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float v) { return std::isfinite(v); }));
            EXPECT_LE(peak(s), ceiling);
        }
    }
    // At the ceiling itself, and a negative zero, nothing is touched.
    for (const float edge : {ceiling, -ceiling, -0.0f}) {
        SoftLimiter limiter(2, kRate);
        std::vector<float> s(2 * kFrames, 0.25f);
        s[2 * kFrames - 1] = edge;
        const std::vector<float> before = s;
        limiter.process(s.data(), kFrames);
        EXPECT_EQ(s, before) << edge;
        EXPECT_EQ(limiter.gain(), 1.0f) << edge;
    }
}

TEST(SoftLimiter, ANonFiniteSampleSilencesItsFrameOnly) {
    SoftLimiter limiter(2, kRate);
    std::vector<float> s{0.1f, 0.1f, std::numeric_limits<float>::quiet_NaN(), 0.2f, 0.1f, 0.1f};
    limiter.process(s.data(), 3);
    EXPECT_EQ(s, (std::vector<float>{0.1f, 0.1f, 0, 0, 0.1f, 0.1f}));
    EXPECT_EQ(limiter.gain(), 1.0f);
}

}  // namespace
}  // namespace tapland
