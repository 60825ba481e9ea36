// The work of one every-frame call in the frame-pass benchmarks: four different steps on a
// script's own 64-bit state, shared by the engine's scripts and the floor's objects so that both
// do exactly the same. Each step depends on the state it read, so no call can be folded away or
// merged with the next one.
#pragma once

#include <bit>
#include <cstdint>

namespace frame_bench {

inline constexpr int kWorkKinds = 4;

template <int Kind>
inline void Work(std::uint64_t& s) {
    if constexpr (Kind == 0) {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
    } else if constexpr (Kind == 1) {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
    } else if constexpr (Kind == 2) {
        s = std::rotl(s, 5) + 0x9E3779B97F4A7C15ull;
    } else {
        s ^= s >> 31;
        s *= 0xBF58476D1CE4E5B9ull;
    }
}

} // namespace frame_bench
