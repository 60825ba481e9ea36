// A 2D vector of floats: screen positions, touch deltas, UI sizes.
//
// Plain value type with public x, y. Equality is exact (compare with a tolerance where values
// were computed). Directions follow the engine's y-up convention: Up is (0, 1), Right is (1, 0).
// Relies on mathf.h for clamping and angle constants.
#pragma once

#include "platform/math/math_print.h"
#include "platform/math/mathf.h"

#include <cmath>

namespace platform {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

    static const Vec2 Zero;
    static const Vec2 One;
    static const Vec2 Up;
    static const Vec2 Down;
    static const Vec2 Left;
    static const Vec2 Right;

    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }

    // The unit vector in the same direction; vectors shorter than 1e-5 (including zero) give zero,
    // since their direction is noise.
    Vec2 Normalized() const;

    constexpr Vec2& operator+=(Vec2 other) {
        x += other.x;
        y += other.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 other) {
        x -= other.x;
        y -= other.y;
        return *this;
    }
    constexpr Vec2& operator*=(float scalar) {
        x *= scalar;
        y *= scalar;
        return *this;
    }
    constexpr Vec2& operator/=(float scalar) {
        x /= scalar;
        y /= scalar;
        return *this;
    }

    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec2 operator-(Vec2 v) { return {-v.x, -v.y}; }
    friend constexpr Vec2 operator*(Vec2 v, float s) { return {v.x * s, v.y * s}; }
    friend constexpr Vec2 operator*(float s, Vec2 v) { return {v.x * s, v.y * s}; }
    friend constexpr Vec2 operator/(Vec2 v, float s) { return {v.x / s, v.y / s}; }
    friend constexpr bool operator==(const Vec2&, const Vec2&) = default;

    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    // Component-wise product.
    static constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    static float Distance(Vec2 a, Vec2 b) { return (b - a).Magnitude(); }
    static constexpr Vec2 LerpUnclamped(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
    // `t` is clamped to [0, 1].
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) {
        return LerpUnclamped(a, b, mathf::Clamp01(t));
    }
    // Steps from `current` towards `target` by at most `maxDistance`, never overshooting.
    static Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDistance);
    // `v` shortened to `maxLength` if it is longer; shorter vectors are returned unchanged. A
    // negative limit counts as 0.
    static Vec2 ClampMagnitude(Vec2 v, float maxLength);
    // The unsigned angle between two directions in degrees, in [0, 180]; 0 if either is zero.
    static float Angle(Vec2 from, Vec2 to);
};

inline constexpr Vec2 Vec2::Zero{0.0f, 0.0f};
inline constexpr Vec2 Vec2::One{1.0f, 1.0f};
inline constexpr Vec2 Vec2::Up{0.0f, 1.0f};
inline constexpr Vec2 Vec2::Down{0.0f, -1.0f};
inline constexpr Vec2 Vec2::Left{-1.0f, 0.0f};
inline constexpr Vec2 Vec2::Right{1.0f, 0.0f};

namespace detail {
// Below this length a vector has no usable direction.
inline constexpr float kNormalizeThreshold = 1e-5f;
} // namespace detail

inline Vec2 Vec2::Normalized() const {
    const float length = Magnitude();
    return length > detail::kNormalizeThreshold ? *this / length : Zero;
}

inline Vec2 Vec2::MoveTowards(Vec2 current, Vec2 target, float maxDistance) {
    const Vec2 delta = target - current;
    const float sqrDistance = delta.SqrMagnitude();
    if (sqrDistance == 0.0f || (maxDistance >= 0.0f && sqrDistance <= maxDistance * maxDistance)) {
        return target;
    }
    return current + delta / std::sqrt(sqrDistance) * maxDistance;
}

inline Vec2 Vec2::ClampMagnitude(Vec2 v, float maxLength) {
    maxLength = std::fmax(maxLength, 0.0f);
    return v.SqrMagnitude() > maxLength * maxLength ? v.Normalized() * maxLength : v;
}

inline float Vec2::Angle(Vec2 from, Vec2 to) {
    // atan2 of |cross| and dot stays accurate for nearly parallel vectors, where acos does not.
    const float cross = from.x * to.y - from.y * to.x;
    return std::atan2(std::fabs(cross), Dot(from, to)) * mathf::Rad2Deg;
}

} // namespace platform
