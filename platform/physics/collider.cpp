// Colliders entering and leaving the world, and the checks every shape shares.
#include "platform/physics/collider.h"

#include "platform/physics/physics_world.h"
#include "platform/scene/scene_node.h"

#include <cmath>

namespace platform {

// Vets the ray and the collider's state, then hands a unit-direction ray to the shape's CastRay
// and adds the collider and node handles to what comes back. The enable and disable hooks keep the
// world's membership in step, and shapes use NormalToWorld to bring their local normals out.
bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
    const float length = ray.direction.Magnitude();
    if (!IsActiveAndEnabled() || !(length > 0.0f) || !std::isfinite(length) ||
        !(maxDistance >= 0.0f)) {
        return false;
    }
    // A scratch result keeps the caller's `hit` untouched when the shape misses.
    RaycastHit found;
    if (!CastRay(Ray{ray.origin, ray.direction / length}, maxDistance, found)) {
        return false;
    }
    found.collider = Handle<Collider>(this);
    found.node = Handle<SceneNode>(&Node());
    hit = found;
    return true;
}

void Collider::OnEnabled() {
    PhysicsWorld::Current().Add(*this);
}

void Collider::OnDisabled() {
    // Existing, unlike Current, doesn't make a world just to leave it.
    if (PhysicsWorld* world = PhysicsWorld::Existing()) {
        world->Remove(*this);
    }
}

Vec3 Collider::NormalToWorld(const Mat4& worldToLocal, const Vec3& localNormal,
                             const Vec3& direction) {
    // Reading the matrix by columns applies its transpose, which keeps normals perpendicular under
    // uneven scale: with x scaled by 2, m(0, 0) is 0.5 and local (1, 1, 0) becomes (0.5, 1, 0)
    // before normalising.
    const Mat4& m = worldToLocal;
    const Vec3 n{m(0, 0) * localNormal.x + m(1, 0) * localNormal.y + m(2, 0) * localNormal.z,
                 m(0, 1) * localNormal.x + m(1, 1) * localNormal.y + m(2, 1) * localNormal.z,
                 m(0, 2) * localNormal.x + m(1, 2) * localNormal.y + m(2, 2) * localNormal.z};
    const float length = n.Magnitude();
    if (!(length > 0.0f) || !std::isfinite(length)) {
        return -direction;
    }
    const Vec3 unit = n / length;
    return Vec3::Dot(unit, direction) > 0.0f ? -unit : unit;
}

} // namespace platform
