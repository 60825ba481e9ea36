// A 4D vector of floats: homogeneous coordinates and matrix columns.
//
// Only what matrix code needs: arithmetic, a dot product and conversion from a Vec3 with an
// explicit w (1 for a point, 0 for a direction). Equality is exact. Relies on vec3.h.
#pragma once

#include "platform/math/vec3.h"

namespace platform {

struct Vec4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vec4() = default;
    constexpr Vec4(float xValue, float yValue, float zValue, float wValue)
        : x(xValue), y(yValue), z(zValue), w(wValue) {}
    constexpr Vec4(Vec3 v, float wValue) : x(v.x), y(v.y), z(v.z), w(wValue) {}

    // The first three components; w is dropped, not divided by.
    constexpr Vec3 XYZ() const { return {x, y, z}; }

    friend constexpr Vec4 operator+(Vec4 a, Vec4 b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    friend constexpr Vec4 operator-(Vec4 a, Vec4 b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    }
    friend constexpr Vec4 operator-(Vec4 v) { return {-v.x, -v.y, -v.z, -v.w}; }
    friend constexpr Vec4 operator*(Vec4 v, float s) {
        return {v.x * s, v.y * s, v.z * s, v.w * s};
    }
    friend constexpr Vec4 operator*(float s, Vec4 v) {
        return {v.x * s, v.y * s, v.z * s, v.w * s};
    }
    friend constexpr Vec4 operator/(Vec4 v, float s) {
        return {v.x / s, v.y / s, v.z / s, v.w / s};
    }
    friend constexpr bool operator==(const Vec4&, const Vec4&) = default;

    static constexpr float Dot(Vec4 a, Vec4 b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
};

} // namespace platform
