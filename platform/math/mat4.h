// A 4x4 float matrix for transforms, cameras and projections, stored column-major so that
// Data() can be handed to the GPU as is.
//
// Matrices multiply column vectors: M * v, and (A * B) * v == A * (B * v), so TRS(p, r, s)
// scales, then rotates, then translates. Space is the engine's left-handed, y-up, z-forward one.
// Projections map a view space that looks down +z to clip space whose NDC x, y and z all span
// [-1, 1]; depth runs from -1 at the near plane to +1 at the far plane. The view matrix of a
// camera at `position` with `rotation` is Inverse(TRS(position, rotation, One)) (see View).
// Relies on vec3.h, vec4.h and quat.h.
#pragma once

#include "platform/math/math_print.h"
#include "platform/math/quat.h"
#include "platform/math/vec3.h"
#include "platform/math/vec4.h"

#include <array>
#include <cassert>
#include <cstddef>
#include <optional>

namespace platform {

class Mat4 {
public:
    // The identity matrix.
    constexpr Mat4() = default;

    static const Mat4 Identity;
    static const Mat4 Zero;

    static constexpr Mat4 FromColumns(Vec4 c0, Vec4 c1, Vec4 c2, Vec4 c3) {
        Mat4 m;
        m.m_elements = {c0.x, c0.y, c0.z, c0.w, c1.x, c1.y, c1.z, c1.w,
                        c2.x, c2.y, c2.z, c2.w, c3.x, c3.y, c3.z, c3.w};
        return m;
    }

    static constexpr Mat4 Translate(Vec3 offset) {
        Mat4 m;
        m(0, 3) = offset.x;
        m(1, 3) = offset.y;
        m(2, 3) = offset.z;
        return m;
    }
    static constexpr Mat4 Scale(Vec3 factors) {
        Mat4 m;
        m(0, 0) = factors.x;
        m(1, 1) = factors.y;
        m(2, 2) = factors.z;
        return m;
    }
    // The rotation matrix of `rotation`. A quaternion that drifted from unit length still gives a
    // pure rotation; a zero one gives identity.
    static Mat4 Rotate(Quat rotation);
    // Translate(position) * Rotate(rotation) * Scale(scale), built directly.
    static Mat4 TRS(Vec3 position, Quat rotation, Vec3 scale);

    // Perspective projection with a vertical field of view in degrees. Degenerate parameters
    // (fov outside (0, 180), zero aspect, zNear == zFar) give identity rather than infinities.
    static Mat4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
    // Orthographic projection of the view-space box [left, right] x [bottom, top] x [zNear, zFar].
    // An empty extent on any axis gives identity.
    static Mat4 Orthographic(float left, float right, float bottom, float top, float zNear,
                             float zFar);
    // World-to-camera matrix of a camera at `position` turned by `rotation`: the inverse of its
    // TRS without scale, computed without a general inverse.
    static Mat4 View(Vec3 position, Quat rotation);
    // World-to-camera matrix of a camera at `eye` looking at `target`, rolled so that its up is
    // as close to `up` as possible (see Quat::LookRotation).
    static Mat4 LookAt(Vec3 eye, Vec3 target, Vec3 up = Vec3::Up);

    // Element at `row` and `column`, both in [0, 3].
    constexpr float operator()(int row, int column) const { return m_elements[Index(row, column)]; }
    constexpr float& operator()(int row, int column) { return m_elements[Index(row, column)]; }
    constexpr Vec4 Column(int column) const {
        return {(*this)(0, column), (*this)(1, column), (*this)(2, column), (*this)(3, column)};
    }
    constexpr Vec4 Row(int row) const {
        return {(*this)(row, 0), (*this)(row, 1), (*this)(row, 2), (*this)(row, 3)};
    }
    // The 16 elements, column after column.
    constexpr const float* Data() const { return m_elements.data(); }
    // The translation part (the last column's x, y, z).
    constexpr Vec3 Translation() const { return {(*this)(0, 3), (*this)(1, 3), (*this)(2, 3)}; }

    float Determinant() const;
    // The inverse, or nullopt when the matrix is singular (or so close that the inverse would
    // not be finite).
    std::optional<Mat4> TryInverse() const;
    // The inverse, or Zero for a singular matrix.
    Mat4 Inverse() const;
    // The inverse of a matrix whose last row is (0, 0, 0, 1) - any TRS - cheaper than Inverse().
    // Zero when the 3x3 part is singular (a zero scale).
    Mat4 InverseAffine() const;
    Mat4 Transpose() const;

    // Transforms a point, dividing by the resulting w: the projection of a point. A point on the
    // camera plane (w == 0) has no projection and comes out infinite.
    Vec3 MultiplyPoint(Vec3 point) const;
    // Transforms a point by an affine matrix (the last row is ignored): no division.
    constexpr Vec3 MultiplyPoint3x4(Vec3 point) const {
        return MultiplyVector(point) + Translation();
    }
    // Transforms a direction: no translation, no division.
    constexpr Vec3 MultiplyVector(Vec3 v) const {
        const Mat4& m = *this;
        return {m(0, 0) * v.x + m(0, 1) * v.y + m(0, 2) * v.z,
                m(1, 0) * v.x + m(1, 1) * v.y + m(1, 2) * v.z,
                m(2, 0) * v.x + m(2, 1) * v.y + m(2, 2) * v.z};
    }

    friend Mat4 operator*(const Mat4& a, const Mat4& b);
    friend constexpr Vec4 operator*(const Mat4& m, Vec4 v) {
        return {Vec4::Dot(m.Row(0), v), Vec4::Dot(m.Row(1), v), Vec4::Dot(m.Row(2), v),
                Vec4::Dot(m.Row(3), v)};
    }
    friend constexpr bool operator==(const Mat4&, const Mat4&) = default;

private:
    static constexpr std::size_t Index(int row, int column) {
        assert(row >= 0 && row < 4 && column >= 0 && column < 4);
        return static_cast<std::size_t>(column * 4 + row);
    }

    std::array<float, 16> m_elements{1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
                                     0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
};

inline constexpr Mat4 Mat4::Identity{};
inline constexpr Mat4 Mat4::Zero = Mat4::FromColumns({}, {}, {}, {});

} // namespace platform
