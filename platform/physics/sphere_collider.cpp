// The sphere's ray test in world space, with the node's scale folded into the radius.
#include "platform/physics/sphere_collider.h"

#include "platform/scene/scene_node.h"
#include "platform/serialization/field_visitor.h"

#include <algorithm>
#include <cmath>

namespace platform {

bool SphereCollider::CastRay(const Ray& ray, float maxDistance, RaycastHit& hit) {
    const SceneNode& node = Node();
    const Vec3 scale = node.LossyScale();
    const float radius = std::fabs(m_radius) *
                         std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    const Vec3 center = node.TransformPoint(m_center);
    const Vec3 offset = ray.origin - center;
    const float c = Vec3::Dot(offset, offset) - radius * radius;
    // Starting inside or on the surface is no hit.
    if (!(c > 0.0f)) {
        return false;
    }
    const float b = Vec3::Dot(offset, ray.direction);
    if (b >= 0.0f) {
        return false; // heading away from an outside origin
    }
    // The part of the offset across the ray, computed directly rather than as b² - (c + r²),
    // which loses the chord to cancellation for far origins.
    const Vec3 across = offset - ray.direction * b;
    const float discriminant = radius * radius - Vec3::Dot(across, across);
    if (discriminant < 0.0f) {
        return false;
    }
    const float distance = -b - std::sqrt(discriminant);
    if (!(distance >= 0.0f) || distance > maxDistance) {
        return false;
    }
    hit.distance = distance;
    hit.point = ray.GetPoint(distance);
    const Vec3 n = hit.point - center;
    const float length = n.Magnitude();
    hit.normal = length > 0.0f ? n / length : -ray.direction;
    hit.triangleIndex = -1;
    return true;
}

void SphereCollider::VisitFields(FieldVisitor& visitor) {
    Collider::VisitFields(visitor);
    Field(visitor, "center", m_center);
    Field(visitor, "radius", m_radius);
}

} // namespace platform
