// A 3D vector of floats: positions, directions, scales and Euler angles.
//
// The engine's space is left-handed with y up and z forward: Right is (1, 0, 0), Up (0, 1, 0),
// Forward (0, 0, 1). The cross product uses the usual formula, so in this space
// Cross(Up, Forward) == Right. Equality is exact. Converts explicitly to and from Vec2 (z dropped,
// or z = 0). Relies on vec2.h and mathf.h.
#pragma once

#include "platform/math/mathf.h"
#include "platform/math/vec2.h"

#include <cmath>

namespace platform {

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float xValue, float yValue, float zValue) : x(xValue), y(yValue), z(zValue) {}
    constexpr explicit Vec3(Vec2 v, float zValue = 0.0f) : x(v.x), y(v.y), z(zValue) {}
    constexpr explicit operator Vec2() const { return {x, y}; }

    static const Vec3 Zero;
    static const Vec3 One;
    static const Vec3 Up;
    static const Vec3 Down;
    static const Vec3 Left;
    static const Vec3 Right;
    static const Vec3 Forward;
    static const Vec3 Back;

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }

    // The unit vector in the same direction; vectors shorter than 1e-5 (including zero) give zero,
    // since their direction is noise.
    Vec3 Normalized() const;

    constexpr Vec3& operator+=(Vec3 other) {
        x += other.x;
        y += other.y;
        z += other.z;
        return *this;
    }
    constexpr Vec3& operator-=(Vec3 other) {
        x -= other.x;
        y -= other.y;
        z -= other.z;
        return *this;
    }
    constexpr Vec3& operator*=(float scalar) {
        x *= scalar;
        y *= scalar;
        z *= scalar;
        return *this;
    }
    constexpr Vec3& operator/=(float scalar) {
        x /= scalar;
        y /= scalar;
        z /= scalar;
        return *this;
    }

    friend constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vec3 operator-(Vec3 v) { return {-v.x, -v.y, -v.z}; }
    friend constexpr Vec3 operator*(Vec3 v, float s) { return {v.x * s, v.y * s, v.z * s}; }
    friend constexpr Vec3 operator*(float s, Vec3 v) { return {v.x * s, v.y * s, v.z * s}; }
    friend constexpr Vec3 operator/(Vec3 v, float s) { return {v.x / s, v.y / s, v.z / s}; }
    friend constexpr bool operator==(const Vec3&, const Vec3&) = default;

    static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    // Component-wise product.
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vec3 a, Vec3 b) { return (b - a).Magnitude(); }
    static constexpr Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    // `t` is clamped to [0, 1].
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) {
        return LerpUnclamped(a, b, mathf::Clamp01(t));
    }
    // Steps from `current` towards `target` by at most `maxDistance`, never overshooting.
    static Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance);
    // `v` shortened to `maxLength` if it is longer; shorter vectors are returned unchanged. A
    // negative limit counts as 0.
    static Vec3 ClampMagnitude(Vec3 v, float maxLength);
    // The part of `v` along `onNormal` (which need not be unit length); zero for a zero normal.
    static Vec3 Project(Vec3 v, Vec3 onNormal);
    // The part of `v` perpendicular to `planeNormal`; `v` itself for a zero normal.
    static Vec3 ProjectOnPlane(Vec3 v, Vec3 planeNormal) { return v - Project(v, planeNormal); }
    // The unsigned angle between two directions in degrees, in [0, 180]; 0 if either is zero.
    static float Angle(Vec3 from, Vec3 to);
};

inline constexpr Vec3 Vec3::Zero{0.0f, 0.0f, 0.0f};
inline constexpr Vec3 Vec3::One{1.0f, 1.0f, 1.0f};
inline constexpr Vec3 Vec3::Up{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 Vec3::Down{0.0f, -1.0f, 0.0f};
inline constexpr Vec3 Vec3::Left{-1.0f, 0.0f, 0.0f};
inline constexpr Vec3 Vec3::Right{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 Vec3::Forward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 Vec3::Back{0.0f, 0.0f, -1.0f};

inline Vec3 Vec3::Normalized() const {
    const float length = Magnitude();
    return length > detail::kNormalizeThreshold ? *this / length : Zero;
}

inline Vec3 Vec3::MoveTowards(Vec3 current, Vec3 target, float maxDistance) {
    const Vec3 delta = target - current;
    const float sqrDistance = delta.SqrMagnitude();
    if (sqrDistance == 0.0f || (maxDistance >= 0.0f && sqrDistance <= maxDistance * maxDistance)) {
        return target;
    }
    return current + delta / std::sqrt(sqrDistance) * maxDistance;
}

inline Vec3 Vec3::ClampMagnitude(Vec3 v, float maxLength) {
    maxLength = std::fmax(maxLength, 0.0f);
    return v.SqrMagnitude() > maxLength * maxLength ? v.Normalized() * maxLength : v;
}

inline Vec3 Vec3::Project(Vec3 v, Vec3 onNormal) {
    const float sqrLength = Dot(onNormal, onNormal);
    if (sqrLength < mathf::Epsilon) {
        return Zero;
    }
    return onNormal * (Dot(v, onNormal) / sqrLength);
}

inline float Vec3::Angle(Vec3 from, Vec3 to) {
    // atan2 of |cross| and dot stays accurate for nearly parallel vectors, where acos does not.
    return std::atan2(Cross(from, to).Magnitude(), Dot(from, to)) * mathf::Rad2Deg;
}

} // namespace platform
