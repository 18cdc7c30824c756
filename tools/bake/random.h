// A seeded generator for noise and patterns: the same seed gives the same numbers on every
// machine, which std's distributions do not promise.
#pragma once

#include <cstdint>

namespace bake {

struct seeded_random {
    std::uint64_t state;
    explicit seeded_random(std::uint64_t seed) : state(seed) {}

    std::uint64_t next() {  // splitmix64
        std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // Uniform in [lo, hi).
    double uniform(double lo, double hi) {
        return lo + (hi - lo) * static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
    }
};

}  // namespace bake
