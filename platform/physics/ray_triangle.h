// A single watertight ray-triangle test, for callers with one or a few triangles (and for checking
// the triangle hierarchy against). Two-sided: either face of the triangle is hit. Relies on ray.h
// and triangle_hit.h; the test itself is shared with the hierarchy (watertight_triangle.h).
#pragma once

#include "platform/math/vec3.h"
#include "platform/physics/ray.h"
#include "platform/physics/triangle_hit.h"

namespace platform {

// True when `ray` meets triangle (a, b, c) at a ray parameter in [0, maxDistance]; then `hit`
// holds the parameter, the corner weights and the face normal (its `triangle` is left at -1). A
// zero or non-finite direction never hits.
bool RaycastTriangle(const Ray& ray, const Vec3& a, const Vec3& b, const Vec3& c, float maxDistance,
                     TriangleHit& hit);

// The unit normal Cross(b - a, c - a) of a triangle; zero for a degenerate one.
Vec3 TriangleNormal(const Vec3& a, const Vec3& b, const Vec3& c);

} // namespace platform
