// `TriangleHit`: what a ray test against triangles reports, before a collider turns it into a world
// hit. Relies on the engine math only.
#pragma once

#include "platform/math/vec3.h"

namespace platform {

struct TriangleHit {
    // The ray parameter of the hit: the distance in units of the ray direction's length.
    float distance = 0.0f;
    // The triangle's number in the triangle list (its first index is at 3 × triangle); -1 for none.
    int triangle = -1;
    // The weights of the triangle's first, second and third vertex at the hit; they sum to 1.
    Vec3 barycentric;
    // The unit face normal from the winding: Cross(b - a, c - a), which in the engine's left-handed
    // space faces the side from which the corners run clockwise. Zero for a degenerate triangle.
    Vec3 normal;
};

} // namespace platform
