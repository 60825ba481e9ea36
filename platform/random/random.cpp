#include "platform/random/random.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {
constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
constexpr std::uint64_t kStream = 1442695040888963407ULL;
// 2^24 - 1: a 24-bit draw divided by it reaches both 0 and 1 and every step is a float.
constexpr float kUnitScale = 1.0f / 16777215.0f;
} // namespace

void Random::Seed(std::uint64_t seed) {
    m_state = 0;
    m_increment = kStream | 1U;
    NextU32();
    m_state += seed;
    NextU32();
}

std::uint32_t Random::NextU32() {
    const std::uint64_t old = m_state;
    m_state = old * kMultiplier + m_increment;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18U) ^ old) >> 27U);
    const auto rot = static_cast<std::uint32_t>(old >> 59U);
    return (xorshifted >> rot) | (xorshifted << ((32U - rot) & 31U));
}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection keeps every value equally likely (no modulo bias).
    const std::uint64_t limit = (std::uint64_t{1} << 32U) - ((std::uint64_t{1} << 32U) % span);
    std::uint64_t draw = NextU32();
    while (draw >= limit) {
        draw = NextU32();
    }
    return static_cast<int>(static_cast<std::int64_t>(min) +
                            static_cast<std::int64_t>(draw % span));
}

float Random::Value() {
    return static_cast<float>(NextU32() >> 8U) * kUnitScale;
}

float Random::Range(float min, float max) {
    if (max < min) {
        std::swap(min, max);
    }
    const float t = Value();
    if (t >= 1.0f) {
        return max;
    }
    // Rounding can push min + span * t past max; the clamp keeps the range closed.
    return std::clamp(min + (max - min) * t, min, max);
}

} // namespace platform
