// `Bounds`: an axis-aligned box given by its centre and half-size (extents), the shape every
// mesh, renderer and collider reports for culling and quick overlap tests.
//
// A box with negative extents is never produced by these functions; a default box is a point at
// the origin. Relies on vec3.h and mat4.h.
#pragma once

#include "platform/math/mat4.h"
#include "platform/math/vec3.h"

#include <span>

namespace platform {

struct Bounds {
    Vec3 center;
    Vec3 extents; // half the size on each axis

    constexpr Bounds() = default;
    constexpr Bounds(Vec3 centerValue, Vec3 size) : center(centerValue), extents(size * 0.5f) {}

    static constexpr Bounds FromMinMax(Vec3 min, Vec3 max) {
        Bounds b;
        b.SetMinMax(min, max);
        return b;
    }
    // The smallest box holding every point; a box at the origin for no points.
    static Bounds Of(std::span<const Vec3> points);

    constexpr Vec3 Min() const { return center - extents; }
    constexpr Vec3 Max() const { return center + extents; }
    constexpr Vec3 Size() const { return extents * 2.0f; }
    constexpr void SetMinMax(Vec3 min, Vec3 max) {
        center = (min + max) * 0.5f;
        extents = (max - min) * 0.5f;
    }

    // True for points inside or on the surface.
    bool Contains(Vec3 point) const;
    // True if the boxes overlap or touch.
    bool Intersects(const Bounds& other) const;
    // Grows the box to hold `point` / `other`.
    void Encapsulate(Vec3 point);
    void Encapsulate(const Bounds& other);
    // Grows each side by half of `amount` (the size grows by `amount`).
    void Expand(float amount) { extents += Vec3(amount, amount, amount) * 0.5f; }

    // The axis-aligned box of this box's 8 corners carried through `matrix` (an affine
    // transform): what a renderer reports as its world bounds.
    Bounds Transformed(const Mat4& matrix) const;

    friend constexpr bool operator==(const Bounds&, const Bounds&) = default;
};

} // namespace platform
