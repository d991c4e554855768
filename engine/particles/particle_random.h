#pragma once

#include <cstdint>

namespace engine {

// A small seedable random source (splitmix64): the same seed gives the same particles on every
// platform, which the standard distributions do not promise.
class ParticleRandom {
public:
    explicit ParticleRandom(uint64_t seed = 1) : state_(seed) {}

    void seed(uint64_t s) { state_ = s; }

    uint64_t next()
    {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    float unit() { return float(next() >> 40) * (1.0f / 16777216.0f); }
    // Uniform in [−1, 1).
    float signedUnit() { return unit() * 2.0f - 1.0f; }

private:
    uint64_t state_;
};

} // namespace engine
