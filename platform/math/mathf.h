// Scalar functions shared by every script: clamping, blending, wrapping, angles and rounding.
//
// Everything is single precision (the game computes in float; `-Wdouble-promotion` keeps doubles
// out) and relies only on <cmath>. Rounding to the nearest integer sends halves to the even
// neighbour (2.5 -> 2, 3.5 -> 4) without depending on the process floating-point rounding mode.
#pragma once

#include <cmath>
#include <limits>

namespace platform::mathf {

inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

// The smallest positive *normal* float (about 1.18e-38). The smallest denormal is not used: CPUs
// and browsers running with flush-to-zero treat it as 0, so a guard against it would not hold.
inline constexpr float Epsilon = std::numeric_limits<float>::min();

constexpr float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
}

constexpr int Clamp(int value, int min, int max) {
    return value < min ? min : (value > max ? max : value);
}

constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

// `t` is clamped to [0, 1].
constexpr float Lerp(float a, float b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

// Where `value` lies between `a` and `b`, clamped to [0, 1]; 0 when the range is empty.
constexpr float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

// Wraps `t` into [0, length], so that Repeat(-1, 360) == 359. An empty range gives 0.
inline float Repeat(float t, float length) {
    if (length == 0.0f) {
        return 0.0f;
    }
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// Bounces `t` back and forth between 0 and `length`.
inline float PingPong(float t, float length) {
    const float wrapped = Repeat(t, length * 2.0f);
    return length - std::fabs(wrapped - length);
}

// Steps `current` towards `target` by at most `maxDelta`, never overshooting. A negative
// `maxDelta` moves away from the target.
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + (target >= current ? maxDelta : -maxDelta);
}

// The shortest signed difference from angle `current` to angle `target`, in degrees, in
// (-180, 180].
inline float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

// Equal up to a relative tolerance of 1e-6, with an absolute floor for values around zero.
inline bool Approximately(float a, float b) {
    const float scale = std::fmax(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::fmax(1e-6f * scale, Epsilon * 8.0f);
}

// 1 for zero and positive values, -1 for negative ones.
constexpr float Sign(float value) {
    return value >= 0.0f ? 1.0f : -1.0f;
}

// The nearest integer value, halves to the even neighbour: 0.5 -> 0, 1.5 -> 2, -2.5 -> -2.
inline float Round(float value) {
    // std::round sends halves away from zero; on an exact half, rounding value/2 and doubling
    // lands on the even neighbour. Both steps are exact in float.
    if (std::fabs(value - std::trunc(value)) == 0.5f) {
        return 2.0f * std::round(value * 0.5f);
    }
    return std::round(value);
}

namespace detail {
// Float to int without the undefined behaviour of an out-of-range cast: saturates at the int
// limits, and NaN gives 0.
inline int SaturatingToInt(float integral) {
    // 2^31 is exactly representable; INT_MAX is not, so compare against the power of two.
    constexpr float kLimit = 2147483648.0f;
    if (std::isnan(integral)) {
        return 0;
    }
    if (integral >= kLimit) {
        return std::numeric_limits<int>::max();
    }
    if (integral < -kLimit) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(integral);
}
} // namespace detail

// Conversions to int saturate at the int range; NaN gives 0.
inline int RoundToInt(float value) {
    return detail::SaturatingToInt(Round(value));
}
inline int FloorToInt(float value) {
    return detail::SaturatingToInt(std::floor(value));
}
inline int CeilToInt(float value) {
    return detail::SaturatingToInt(std::ceil(value));
}

} // namespace platform::mathf
