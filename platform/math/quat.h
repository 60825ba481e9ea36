// A rotation as a unit quaternion (x, y, z, w), in the engine's left-handed, y-up, z-forward space.
//
// Conventions every script relies on:
// - `a * b` is the rotation that applies `b` first, then `a`; `q * v` rotates the vector `v`.
// - Euler angles are degrees applied about z, then x, then y: Euler(x, y, z) == qy * qx * qz.
//   EulerAngles() reads them back in [0, 360); x comes back in [0, 90] or [270, 360).
// - A positive angle turns clockwise as seen from the tip of the axis looking back at the origin
//   (the left-hand rule), so Euler(0, 90, 0) * Forward == Right and
//   Euler(90, 0, 0) * Forward == Down.
// - Blends (Lerp, Slerp) take the shorter arc and return unit quaternions.
// Equality is exact and per component; q and -q are the same rotation, so compare rotations with
// Angle(). The heavier functions live in quat.cpp. Relies on vec3.h.
#pragma once

#include "platform/math/vec3.h"

#include <cmath>

namespace platform {

struct Quat {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    // The identity rotation.
    constexpr Quat() = default;
    constexpr Quat(float xValue, float yValue, float zValue, float wValue)
        : x(xValue), y(yValue), z(zValue), w(wValue) {}

    static const Quat Identity;

    // Rotation from Euler angles in degrees: about z, then x, then y.
    static Quat Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quat Euler(Vec3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // The Euler angles of this rotation in degrees, each in [0, 360). At gimbal lock (x at 90 or
    // 270) only the sum or difference of y and z is defined; all of it goes to y and z is 0.
    Vec3 EulerAngles() const;

    // A rotation of `degrees` about `axis` (need not be unit length); identity for a zero axis.
    static Quat AngleAxis(float degrees, Vec3 axis);
    // The rotation whose +z axis points along `forward` and whose +y axis is as close to `up` as
    // possible. A zero (shorter than 1e-5) `forward` gives identity; a `forward` parallel to `up`
    // (or a zero `up`) gives the shortest turn from Forward to `forward`.
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up);
    // The shortest rotation turning direction `from` onto direction `to`. Opposite directions
    // have no single shortest turn: they turn half way round the axis perpendicular to them that
    // is closest to Up (to Right when they are vertical), so Forward to Back turns round Up. A
    // zero direction gives identity.
    static Quat FromToRotation(Vec3 from, Vec3 to);

    static constexpr float Dot(Quat a, Quat b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // The angle in degrees, in [0, 180], of the rotation taking `a` to `b`.
    static float Angle(Quat a, Quat b);
    // The opposite rotation. Rotations are unit quaternions, whose inverse is the conjugate.
    static constexpr Quat Inverse(Quat q) { return {-q.x, -q.y, -q.z, q.w}; }
    // The same rotation at unit length, undoing drift from repeated products; identity for zero.
    Quat Normalized() const;

    // Normalised linear blend along the shorter arc; `t` clamped to [0, 1]. Cheaper than Slerp,
    // with an uneven angular speed.
    static Quat Lerp(Quat a, Quat b, float t);
    static Quat LerpUnclamped(Quat a, Quat b, float t);
    // Constant angular speed along the shorter arc; `t` clamped to [0, 1].
    static Quat Slerp(Quat a, Quat b, float t);
    static Quat SlerpUnclamped(Quat a, Quat b, float t);
    // Turns `from` towards `to` by at most `maxDegrees`, never overshooting. A negative limit
    // turns away.
    static Quat RotateTowards(Quat from, Quat to, float maxDegrees);

    friend constexpr Quat operator*(Quat a, Quat b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
                a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }

    friend constexpr Vec3 operator*(Quat q, Vec3 v) {
        // v' = q v q^-1, expanded: t = 2 (q.xyz x v); v' = v + w t + q.xyz x t.
        const Vec3 axis{q.x, q.y, q.z};
        const Vec3 t = Vec3::Cross(axis, v) * 2.0f;
        return v + t * q.w + Vec3::Cross(axis, t);
    }

    friend constexpr bool operator==(const Quat&, const Quat&) = default;
};

inline constexpr Quat Quat::Identity{0.0f, 0.0f, 0.0f, 1.0f};

inline Quat Quat::Normalized() const {
    const float length = std::sqrt(Dot(*this, *this));
    if (length < mathf::Epsilon) {
        return Identity;
    }
    return {x / length, y / length, z / length, w / length};
}

} // namespace platform
