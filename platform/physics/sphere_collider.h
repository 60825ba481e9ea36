// `SphereCollider`: a sphere of `radius` around `center` (node-local). The world radius is the
// radius times the largest magnitude of the node's lossy scale, so a non-uniformly scaled node
// keeps a round sphere that encloses its scaled shape's widest axis.
//
// A ray that starts inside the sphere (or on its surface) does not hit it. Relies on collider.h.
#pragma once

#include "platform/math/vec3.h"
#include "platform/physics/collider.h"

namespace platform {

class SphereCollider final : public Collider {
    TUFT_SCRIPT(SphereCollider)
public:
    const Vec3& Center() const { return m_center; }
    void SetCenter(const Vec3& center) { m_center = center; }
    float Radius() const { return m_radius; }
    // A negative radius counts by its magnitude.
    void SetRadius(float radius) { m_radius = radius; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    bool CastRay(const Ray& ray, float maxDistance, RaycastHit& hit) override;

private:
    Vec3 m_center = Vec3::Zero;
    float m_radius = 0.5f;
};

} // namespace platform
