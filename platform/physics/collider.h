// `Collider`: the base of the shapes ray casts find (box, sphere, mesh). A collider belongs to its
// node's layer and works in the node's world placement (position, rotation, scale).
//
// A collider is in its engine's physics world while it is enabled on a node active in the
// hierarchy, and out of it otherwise, so inactive and disabled colliders are never hit. Relies on
// the scene's NodeScript, ray.h and raycast_hit.h.
#pragma once

#include "platform/math/mat4.h"
#include "platform/math/mathf.h"
#include "platform/physics/ray.h"
#include "platform/physics/raycast_hit.h"
#include "platform/scene/node_script.h"

namespace platform {

class Collider : public NodeScript {
public:
    // The closest hit of this collider alone with a world-space ray, within `maxDistance` (a hit
    // exactly at it counts), whatever its layer. The direction need not be unit length: it is
    // normalised, and a zero or non-finite one never hits; nor does a collider that is disabled
    // or on an inactive node. Writes `hit` only on a hit.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = mathf::Infinity);

    // Entering and leaving the world; shapes keep these as they are.
    void OnEnabled() final;
    void OnDisabled() final;

protected:
    friend class PhysicsWorld;

    // The shape's own test: `ray` is in world space with a unit direction, `maxDistance` is not
    // negative. Fills point, normal, distance and, for meshes, the triangle fields; the caller
    // fills the collider and node.
    virtual bool CastRay(const Ray& ray, float maxDistance, RaycastHit& hit) = 0;

    // A local-space normal carried to world space by the inverse transpose of the node's
    // placement (given as its world-to-local matrix), normalised and turned to face against
    // `direction`.
    static Vec3 NormalToWorld(const Mat4& worldToLocal, const Vec3& localNormal,
                              const Vec3& direction);
};

} // namespace platform
