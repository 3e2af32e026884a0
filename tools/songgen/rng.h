#pragma once
// A small permuted congruential generator: the same sequence on every platform for a seed.
#include <cstdint>

namespace songgen {

struct Rng {
    std::uint64_t state = 0;
    std::uint64_t increment = 1442695040888963407ull;

    explicit Rng(std::uint64_t seed) {
        state = seed + increment;
        next();
    }
    std::uint32_t next() {
        const std::uint64_t old = state;
        state = old * 6364136223846793005ull + increment;
        const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rot = static_cast<std::uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
    }
    // Uniform in [0, 1).
    double uniform() { return static_cast<double>(next() >> 8) * (1.0 / 16777216.0); }
    double range(double low, double high) { return low + (high - low) * uniform(); }
    // Uniform in [-1, 1).
    double bipolar() { return 2.0 * uniform() - 1.0; }
    int below(int n) { return static_cast<int>(uniform() * n); }
    bool chance(double p) { return uniform() < p; }
};

} // namespace songgen
