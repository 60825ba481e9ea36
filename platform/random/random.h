// The shared, seedable random generator.
//
// A PCG32 generator with our own range mappings, so that a seed gives the same sequence on every
// standard library (the desktop and browser builds differ there) and a replay is reproducible.
// Integer ranges exclude the upper bound; float ranges include both bounds.
#pragma once

#include <cstdint>

namespace platform {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }

    void Seed(std::uint64_t seed);

    std::uint32_t NextU32();

    // An integer in [min, max). When max <= min the range is empty and min is returned.
    int Range(int min, int max);

    // A float in [min, max], both bounds reachable. Reversed bounds are swapped.
    float Range(float min, float max);

    // A float in [0, 1], both bounds reachable.
    float Value();

private:
    std::uint64_t m_state = 0;
    std::uint64_t m_increment = 0;
};

} // namespace platform
