#pragma once
// Random draws. Each component that needs draws asks the runtime for its own generator:
// unpredictable by default, all derived from one seed when the command line gives one.

#include <cstdint>
#include <random>

namespace tapland {

class Random {
public:
    explicit Random(uint64_t seed) : engine_(seed) {}
    // A uniform integer from a to b - 1 (b excluded); a when b <= a.
    int range(int a, int b);
    // A uniform float in [a, b).
    float uniform(float a, float b);

private:
    std::mt19937_64 engine_;
};

// Hands out generator seeds: from a master seed in order, or from the system's entropy.
class SeedSource {
public:
    SeedSource() = default;
    explicit SeedSource(uint64_t master) : seeded_(true), master_(master) {}
    uint64_t next();
    bool seeded() const { return seeded_; }

private:
    bool seeded_ = false;
    uint64_t master_ = 0;
    uint64_t counter_ = 0;
};

}  // namespace tapland
