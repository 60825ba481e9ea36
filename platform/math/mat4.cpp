// Matrix products, inverses, transforms and projections: the parts too large to inline.
#include "platform/math/mat4.h"

#include <cmath>

namespace platform {

Mat4 Mat4::Rotate(Quat rotation) {
    const float sqrLength = Quat::Dot(rotation, rotation);
    // Epsilon is the smallest normal float, so past this test 2 / sqrLength stays finite, at most
    // about 1.7e38. A zero quaternion would divide by zero.
    if (sqrLength < mathf::Epsilon) {
        return Identity;
    }
    // Scaling the products by 2 / |q|^2 instead of 2 keeps a drifted quaternion a pure rotation.
    const float s = 2.0f / sqrLength;
    const float x = rotation.x, y = rotation.y, z = rotation.z, w = rotation.w;
    const float xx = x * x * s, yy = y * y * s, zz = z * z * s;
    const float xy = x * y * s, xz = x * z * s, yz = y * z * s;
    const float wx = w * x * s, wy = w * y * s, wz = w * z * s;
    // The arguments are columns, so each is the image of one axis. For 90 degrees about y, y = w =
    // 0.7071 and s = 2, giving yy = wy = 1: the first column is (0, 0, -1) and the third is (1, 0,
    // 0), so +z turns to +x.
    return FromColumns({1.0f - (yy + zz), xy + wz, xz - wy, 0.0f},
                       {xy - wz, 1.0f - (xx + zz), yz + wx, 0.0f},
                       {xz + wy, yz - wx, 1.0f - (xx + yy), 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f});
}

Mat4 Mat4::TRS(Vec3 position, Quat rotation, Vec3 scale) {
    const Mat4 r = Rotate(rotation);
    // Scaling the columns equals multiplying by Scale(scale) on the right, so the scale acts along
    // the local axes, before the rotation.
    return FromColumns(r.Column(0) * scale.x, r.Column(1) * scale.y, r.Column(2) * scale.z,
                       Vec4(position, 1.0f));
}

Mat4 Mat4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
    // The range test is written as a negation so that a NaN field of view is rejected too.
    if (!(fovYDegrees > 0.0f && fovYDegrees < 180.0f) || aspect == 0.0f || zNear == zFar) {
        return Identity;
    }
    const float focal = 1.0f / std::tan(fovYDegrees * mathf::Deg2Rad * 0.5f);
    const float depth = zFar - zNear;
    Mat4 m = Zero;
    m(0, 0) = focal / aspect;
    m(1, 1) = focal;
    // Clip w is the view depth; clip z / w goes from -1 at zNear to +1 at zFar.
    m(2, 2) = (zFar + zNear) / depth;
    // With zNear 1 and zFar 3, m(2, 2) is 2 and this term is -3. A point at z = 1 gets (2 - 3) / 1
    // = -1, and one at z = 3 gets (6 - 3) / 3 = 1.
    m(2, 3) = -2.0f * zFar * zNear / depth;
    m(3, 2) = 1.0f;
    return m;
}

Mat4 Mat4::Orthographic(float left, float right, float bottom, float top, float zNear, float zFar) {
    if (left == right || bottom == top || zNear == zFar) {
        return Identity;
    }
    const float width = right - left;
    const float height = top - bottom;
    const float depth = zFar - zNear;
    Mat4 m;
    m(0, 0) = 2.0f / width;
    m(1, 1) = 2.0f / height;
    m(2, 2) = 2.0f / depth;
    // The offsets move the centre of the box to 0. With left 0 and right 10 the scale is 0.2 and
    // the offset -1, so x = 0 maps to -1 and x = 10 to +1.
    m(0, 3) = -(right + left) / width;
    m(1, 3) = -(top + bottom) / height;
    m(2, 3) = -(zFar + zNear) / depth;
    return m;
}

Mat4 Mat4::View(Vec3 position, Quat rotation) {
    // (T R)^-1 = R^-1 T^-1: rotate back, after moving the camera to the origin.
    Mat4 m = Rotate(Quat::Inverse(rotation));
    // MultiplyVector uses only the 3x3 part, which is already the inverse rotation here. An
    // unrotated camera at (0, 0, -10) gets the offset (0, 0, 10), which puts the world origin 10
    // units ahead of it.
    const Vec3 offset = m.MultiplyVector(-position);
    m(0, 3) = offset.x;
    m(1, 3) = offset.y;
    m(2, 3) = offset.z;
    return m;
}

Mat4 Mat4::LookAt(Vec3 eye, Vec3 target, Vec3 up) {
    return View(eye, Quat::LookRotation(target - eye, up));
}

Mat4 operator*(const Mat4& a, const Mat4& b) {
    // The result is built in a separate matrix, so both operands stay intact while they are read
    // and m = m * m works.
    Mat4 product = Mat4::Zero;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += a(row, k) * b(k, column);
            }
            product(row, column) = sum;
        }
    }
    return product;
}

namespace {

// The 2x2 minors shared by the determinant and the inverse: `top` from rows 0 and 1, `bottom`
// from rows 2 and 3, one for each pair of columns.
struct Minors {
    // Indices 0 to 5 stand for the column pairs 01, 02, 03, 12, 13 and 23 in both arrays. The
    // determinant and TryInverse depend on this order.
    float top[6];
    float bottom[6];
    float determinant;
};

Minors ComputeMinors(const Mat4& m) {
    Minors r{};
    r.top[0] = m(0, 0) * m(1, 1) - m(1, 0) * m(0, 1);
    r.top[1] = m(0, 0) * m(1, 2) - m(1, 0) * m(0, 2);
    r.top[2] = m(0, 0) * m(1, 3) - m(1, 0) * m(0, 3);
    r.top[3] = m(0, 1) * m(1, 2) - m(1, 1) * m(0, 2);
    r.top[4] = m(0, 1) * m(1, 3) - m(1, 1) * m(0, 3);
    r.top[5] = m(0, 2) * m(1, 3) - m(1, 2) * m(0, 3);
    r.bottom[0] = m(2, 0) * m(3, 1) - m(3, 0) * m(2, 1);
    r.bottom[1] = m(2, 0) * m(3, 2) - m(3, 0) * m(2, 2);
    r.bottom[2] = m(2, 0) * m(3, 3) - m(3, 0) * m(2, 3);
    r.bottom[3] = m(2, 1) * m(3, 2) - m(3, 1) * m(2, 2);
    r.bottom[4] = m(2, 1) * m(3, 3) - m(3, 1) * m(2, 3);
    r.bottom[5] = m(2, 2) * m(3, 3) - m(3, 2) * m(2, 3);
    // Expansion along the first two rows: each top minor meets the bottom minor of the two
    // remaining columns, so the indices add up to 5. For a diagonal matrix 2, 3, 4, 5 only top[0]
    // * bottom[5] = 6 * 20 = 120 is left.
    r.determinant = r.top[0] * r.bottom[5] - r.top[1] * r.bottom[4] + r.top[2] * r.bottom[3] +
                    r.top[3] * r.bottom[2] - r.top[4] * r.bottom[1] + r.top[5] * r.bottom[0];
    return r;
}

} // namespace

float Mat4::Determinant() const {
    return ComputeMinors(*this).determinant;
}

std::optional<Mat4> Mat4::TryInverse() const {
    const Minors minors = ComputeMinors(*this);
    const float* s = minors.top;
    const float* c = minors.bottom;
    const float scale = 1.0f / minors.determinant;
    // A determinant as small as 1e-39 has a reciprocal beyond the float range, and a NaN one gives
    // a NaN scale. The finite test rejects both.
    if (minors.determinant == 0.0f || !std::isfinite(scale)) {
        return std::nullopt;
    }
    const Mat4& m = *this;
    Mat4 inv;
    // Each element is a signed cofactor, with row and column swapped, over the determinant. The
    // first two columns leave out row 0 or 1 and so use the bottom minors; the last two leave out
    // row 2 or 3 and use the top ones. For the diagonal 2, 3, 4, 5 this element is 3 * 20 / 120 =
    // 0.5.
    inv(0, 0) = (m(1, 1) * c[5] - m(1, 2) * c[4] + m(1, 3) * c[3]) * scale;
    inv(0, 1) = (-m(0, 1) * c[5] + m(0, 2) * c[4] - m(0, 3) * c[3]) * scale;
    inv(0, 2) = (m(3, 1) * s[5] - m(3, 2) * s[4] + m(3, 3) * s[3]) * scale;
    inv(0, 3) = (-m(2, 1) * s[5] + m(2, 2) * s[4] - m(2, 3) * s[3]) * scale;
    inv(1, 0) = (-m(1, 0) * c[5] + m(1, 2) * c[2] - m(1, 3) * c[1]) * scale;
    inv(1, 1) = (m(0, 0) * c[5] - m(0, 2) * c[2] + m(0, 3) * c[1]) * scale;
    inv(1, 2) = (-m(3, 0) * s[5] + m(3, 2) * s[2] - m(3, 3) * s[1]) * scale;
    inv(1, 3) = (m(2, 0) * s[5] - m(2, 2) * s[2] + m(2, 3) * s[1]) * scale;
    inv(2, 0) = (m(1, 0) * c[4] - m(1, 1) * c[2] + m(1, 3) * c[0]) * scale;
    inv(2, 1) = (-m(0, 0) * c[4] + m(0, 1) * c[2] - m(0, 3) * c[0]) * scale;
    inv(2, 2) = (m(3, 0) * s[4] - m(3, 1) * s[2] + m(3, 3) * s[0]) * scale;
    inv(2, 3) = (-m(2, 0) * s[4] + m(2, 1) * s[2] - m(2, 3) * s[0]) * scale;
    inv(3, 0) = (-m(1, 0) * c[3] + m(1, 1) * c[1] - m(1, 2) * c[0]) * scale;
    inv(3, 1) = (m(0, 0) * c[3] - m(0, 1) * c[1] + m(0, 2) * c[0]) * scale;
    inv(3, 2) = (-m(3, 0) * s[3] + m(3, 1) * s[1] - m(3, 2) * s[0]) * scale;
    inv(3, 3) = (m(2, 0) * s[3] - m(2, 1) * s[1] + m(2, 2) * s[0]) * scale;
    return inv;
}

Mat4 Mat4::Inverse() const {
    return TryInverse().value_or(Zero);
}

Mat4 Mat4::InverseAffine() const {
    // The rows of the inverse of a 3x3 matrix with columns a, b, c are b x c, c x a and a x b
    // over its determinant a . (b x c).
    const Vec3 a = Column(0).XYZ();
    const Vec3 b = Column(1).XYZ();
    const Vec3 c = Column(2).XYZ();
    const Vec3 bc = Vec3::Cross(b, c);
    const float determinant = Vec3::Dot(a, bc);
    const float scale = 1.0f / determinant;
    if (determinant == 0.0f || !std::isfinite(scale)) {
        return Zero;
    }
    const Vec3 r0 = bc * scale;
    const Vec3 r1 = Vec3::Cross(c, a) * scale;
    const Vec3 r2 = Vec3::Cross(a, b) * scale;
    const Vec3 t = Translation();
    // FromColumns takes columns, so the rows r0, r1 and r2 are spread across its arguments. The
    // last column undoes the translation after the inverse 3x3 part is applied: with scale 2 and
    // translation (4, 0, 0), r0 is (0.5, 0, 0) and the x offset is -2, which takes x = 4 back to
    // 0.
    return FromColumns({r0.x, r1.x, r2.x, 0.0f}, {r0.y, r1.y, r2.y, 0.0f}, {r0.z, r1.z, r2.z, 0.0f},
                       {-Vec3::Dot(r0, t), -Vec3::Dot(r1, t), -Vec3::Dot(r2, t), 1.0f});
}

Mat4 Mat4::Transpose() const {
    return FromColumns(Row(0), Row(1), Row(2), Row(3));
}

Vec3 Mat4::MultiplyPoint(Vec3 point) const {
    const Vec4 clip = *this * Vec4(point, 1.0f);
    // For an affine matrix w is 1, so the division changes nothing and MultiplyPoint3x4 gives the
    // same point for less work.
    return clip.XYZ() / clip.w;
}

} // namespace platform
