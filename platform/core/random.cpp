/*
 * Draws numbers from half-open ranges and hands out generator seeds, either from system entropy or
 * as a repeatable series from a master seed. An empty or reversed range gives a without advancing
 * the engine.
 */
#include "platform/core/random.hpp"

namespace tapland {

int Random::range(int a, int b) {
    if (b <= a) return a;
    // The integer distribution includes both ends, so range(0, 3) draws 0, 1 or 2.
    return std::uniform_int_distribution<int>(a, b - 1)(engine_);
}

float Random::uniform(float a, float b) {
    if (b <= a) return a;
    return std::uniform_real_distribution<float>(a, b)(engine_);
}

uint64_t SeedSource::next() {
    if (!seeded_) return (uint64_t(std::random_device{}()) << 32) ^ std::random_device{}();
    // splitmix64 over the master seed: generators get distinct, reproducible streams.
    uint64_t z = master_ + 0x9E3779B97F4A7C15ull * ++counter_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace tapland
