// `Ray`: a half-line from an origin along a direction, the query every ray cast and every camera
// pointer conversion works with. Relies on the engine math only.
#pragma once

#include "platform/math/vec3.h"

namespace platform {

struct Ray {
    Vec3 origin;
    // Ray casts through the physics world and cameras hand out unit directions; the triangle
    // hierarchy accepts any non-zero length and measures distances in units of it.
    Vec3 direction = Vec3::Forward;

    constexpr Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace platform
