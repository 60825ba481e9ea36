// The single watertight ray-triangle test, on top of the shared inline test.
#include "platform/physics/ray_triangle.h"

#include "platform/physics/watertight_triangle.h"

namespace platform {

// Prepares the ray once, copies the corners into the plain arrays the shared test takes, and fills
// `hit` only after that test succeeds. TriangleNormal supplies the face normal separately and can
// be called by itself.
bool RaycastTriangle(const Ray& ray, const Vec3& a, const Vec3& b, const Vec3& c, float maxDistance,
                     TriangleHit& hit) {
    const detail::WatertightRay prepared = detail::PrepareWatertightRay(ray);
    if (!prepared.valid) {
        return false;
    }
    const float pa[3] = {a.x, a.y, a.z};
    const float pb[3] = {b.x, b.y, b.z};
    const float pc[3] = {c.x, c.y, c.z};
    float t = 0.0f, u = 0.0f, v = 0.0f, w = 0.0f;
    if (!detail::IntersectWatertight(prepared, pa, pb, pc, maxDistance, t, u, v, w)) {
        return false;
    }
    hit.distance = t;
    hit.triangle = -1;
    hit.barycentric = Vec3(u, v, w);
    // This normal follows the corner order and is not turned towards the ray, so a back-face hit
    // reports one pointing away from the ray's origin.
    hit.normal = TriangleNormal(a, b, c);
    return true;
}

Vec3 TriangleNormal(const Vec3& a, const Vec3& b, const Vec3& c) {
    const Vec3 n = Vec3::Cross(b - a, c - a);
    const float length = n.Magnitude();
    // A zero or overflowed cross product gives a zero normal instead of a division producing NaN.
    return length > 0.0f && std::isfinite(length) ? n / length : Vec3::Zero;
}

} // namespace platform
