// `BoxCollider`: a box of `size` around `center`, both in the node's local space, so it turns,
// scales and shears with the node.
//
// A ray that starts inside the box (or on its surface) does not hit it, as for every convex
// collider: a cast reports where a ray enters a shape. Relies on collider.h.
#pragma once

#include "platform/math/vec3.h"
#include "platform/physics/collider.h"

namespace platform {

class BoxCollider final : public Collider {
    TUFT_SCRIPT(BoxCollider)
public:
    const Vec3& Center() const { return m_center; }
    void SetCenter(const Vec3& center) { m_center = center; }
    // Full edge lengths; a negative component counts by its magnitude.
    const Vec3& Size() const { return m_size; }
    void SetSize(const Vec3& size) { m_size = size; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    bool CastRay(const Ray& ray, float maxDistance, RaycastHit& hit) override;

private:
    Vec3 m_center = Vec3::Zero;
    Vec3 m_size = Vec3::One;
};

} // namespace platform
