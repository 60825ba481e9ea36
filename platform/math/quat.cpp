// Quaternion construction, Euler extraction and blends: the parts too large to inline.
//
// Euler extraction works on the quaternion directly rather than on a rotation matrix, so that
// near gimbal lock the error lands in the one angle combination that no longer matters.
#include "platform/math/quat.h"

#include <cmath>

namespace platform {

namespace {

// Past this cosine two rotations are close enough that a normalised linear blend is as exact as
// a spherical one, and the spherical weights would divide by a vanishing sine.
constexpr float kSlerpLinearThreshold = 0.9995f;

// Below this (relative) size one of the half-angle pairs in EulerAngles carries no information:
// x sits at +/-90 degrees, where y and z turn about the same axis.
constexpr float kGimbalThreshold = 1e-6f;

constexpr Quat Scaled(Quat q, float s) {
    return {q.x * s, q.y * s, q.z * s, q.w * s};
}
constexpr Quat Added(Quat a, Quat b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}

// [0, 360), with -0 and values that round up to 360 folded onto 0.
float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    if (wrapped >= 360.0f || wrapped == 0.0f) {
        return 0.0f;
    }
    return wrapped;
}

// The rotation whose local x, y and z axes land on the given orthonormal directions (the columns
// of its rotation matrix), converted by the branch that divides by the largest diagonal term.
Quat FromBasis(Vec3 right, Vec3 up, Vec3 forward) {
    const float m00 = right.x, m01 = up.x, m02 = forward.x;
    const float m10 = right.y, m11 = up.y, m12 = forward.y;
    const float m20 = right.z, m21 = up.z, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    Quat q;
    if (trace > 0.0f) {
        const float s = 2.0f * std::sqrt(trace + 1.0f);
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = 2.0f * std::sqrt(1.0f + m00 - m11 - m22);
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = 2.0f * std::sqrt(1.0f + m11 - m00 - m22);
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = 2.0f * std::sqrt(1.0f + m22 - m00 - m11);
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

} // namespace

Quat Quat::Euler(float xDegrees, float yDegrees, float zDegrees) {
    const float hx = xDegrees * mathf::Deg2Rad * 0.5f;
    const float hy = yDegrees * mathf::Deg2Rad * 0.5f;
    const float hz = zDegrees * mathf::Deg2Rad * 0.5f;
    const float cx = std::cos(hx), sx = std::sin(hx);
    const float cy = std::cos(hy), sy = std::sin(hy);
    const float cz = std::cos(hz), sz = std::sin(hz);
    // qy * qx * qz multiplied out.
    return {cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
            cy * cx * cz + sy * sx * sz};
}

Vec3 Quat::EulerAngles() const {
    // With half angles (a, b, c) of (x, y, z), the product qy * qx * qz factors as
    //   p = (w - x) + i (y + z) = (cos a - sin a) e^{i (b + c)}
    //   m = (w + x) + i (y - z) = (cos a + sin a) e^{i (b - c)}
    // so |p| and |m| give x, and the arguments of p*m and p*conj(m) give y and z as full angles
    // (no 2*pi ambiguity, and the sign of q cancels). When |p| vanishes (x = 90) only b - c is
    // defined; when |m| vanishes (x = 270) only b + c is.
    const float pr = w - x, pi = y + z;
    const float mr = w + x, mi = y - z;
    const float pLength = std::hypot(pr, pi);
    const float mLength = std::hypot(mr, mi);
    const float total = pLength + mLength;

    const float pitch = 2.0f * std::atan2(mLength - pLength, total);
    float yaw = 0.0f;
    float roll = 0.0f;
    if (pLength < kGimbalThreshold * total) {
        yaw = std::atan2(2.0f * mr * mi, mr * mr - mi * mi); // arg(m^2) = y - z, with z = 0
    } else if (mLength < kGimbalThreshold * total) {
        yaw = std::atan2(2.0f * pr * pi, pr * pr - pi * pi); // arg(p^2) = y + z, with z = 0
    } else {
        yaw = std::atan2(pi * mr + pr * mi, pr * mr - pi * mi);
        roll = std::atan2(pi * mr - pr * mi, pr * mr + pi * mi);
    }
    return {WrapDegrees(pitch * mathf::Rad2Deg), WrapDegrees(yaw * mathf::Rad2Deg),
            WrapDegrees(roll * mathf::Rad2Deg)};
}

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    const Vec3 unit = axis.Normalized();
    if (unit == Vec3::Zero) {
        return Identity;
    }
    const float half = degrees * mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 f = forward.Normalized();
    if (f == Vec3::Zero) {
        return Identity;
    }
    const Vec3 right = Vec3::Cross(up.Normalized(), f);
    const float rightLength = right.Magnitude();
    // Parallel (or zero) up: the hint says nothing about the roll, so take the turn that a camera
    // tilting from Forward to `f` would make.
    if (rightLength < 1e-6f) {
        return FromToRotation(Vec3::Forward, f);
    }
    const Vec3 r = right / rightLength;
    return FromBasis(r, Vec3::Cross(f, r), f);
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
    const Vec3 f = from.Normalized();
    const Vec3 t = to.Normalized();
    if (f == Vec3::Zero || t == Vec3::Zero) {
        return Identity;
    }
    // The half-way form (f x t, 1 + f.t) computed through s = f + t: f x s == f x t and
    // |s|^2 / 2 == 1 + f.t, and both stay accurate as t approaches -f, where 1 + f.t cancels.
    const Vec3 s = f + t;
    const float halfSqr = 0.5f * s.SqrMagnitude();
    if (halfSqr < 1e-12f) {
        Vec3 axis = Vec3::ProjectOnPlane(Vec3::Up, f);
        if (axis.SqrMagnitude() < 1e-6f) {
            axis = Vec3::ProjectOnPlane(Vec3::Right, f);
        }
        axis = axis.Normalized();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    const Vec3 c = Vec3::Cross(f, s);
    return Quat{c.x, c.y, c.z, halfSqr}.Normalized();
}

float Quat::Angle(Quat a, Quat b) {
    // The relative rotation's half angle from atan2 keeps precision at small angles, where
    // acos of a dot product near 1 would not.
    const Quat delta = Inverse(a) * b;
    const float sinHalf = std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z);
    return 2.0f * std::atan2(sinHalf, std::fabs(delta.w)) * mathf::Rad2Deg;
}

Quat Quat::LerpUnclamped(Quat a, Quat b, float t) {
    if (Dot(a, b) < 0.0f) {
        b = Scaled(b, -1.0f);
    }
    return Added(a, Scaled(Added(b, Scaled(a, -1.0f)), t)).Normalized();
}

Quat Quat::Lerp(Quat a, Quat b, float t) {
    return LerpUnclamped(a, b, mathf::Clamp01(t));
}

Quat Quat::SlerpUnclamped(Quat a, Quat b, float t) {
    float cosine = Dot(a, b);
    if (cosine < 0.0f) {
        b = Scaled(b, -1.0f);
        cosine = -cosine;
    }
    if (cosine > kSlerpLinearThreshold) {
        return Added(a, Scaled(Added(b, Scaled(a, -1.0f)), t)).Normalized();
    }
    const float theta = std::acos(cosine);
    const float sine = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / sine;
    const float wb = std::sin(t * theta) / sine;
    return Added(Scaled(a, wa), Scaled(b, wb)).Normalized();
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
    return SlerpUnclamped(a, b, mathf::Clamp01(t));
}

Quat Quat::RotateTowards(Quat from, Quat to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0.0f || maxDegrees >= angle) {
        return to;
    }
    return SlerpUnclamped(from, to, maxDegrees / angle);
}

} // namespace platform
