// The box's slab test in the node's local space: distances along the unnormalised local direction
// are world distances, since the local ray is the world ray carried through the inverse placement.
#include "platform/physics/box_collider.h"

#include "platform/scene/scene_node.h"
#include "platform/serialization/field_visitor.h"

#include <cmath>

namespace platform {

bool BoxCollider::CastRay(const Ray& ray, float maxDistance, RaycastHit& hit) {
    const Mat4 toLocal = Node().WorldToLocalMatrix();
    const Vec3 o = toLocal.MultiplyPoint3x4(ray.origin);
    const Vec3 d = toLocal.MultiplyVector(ray.direction);
    const float origin[3] = {o.x, o.y, o.z};
    const float dir[3] = {d.x, d.y, d.z};
    const float center[3] = {m_center.x, m_center.y, m_center.z};
    const float half[3] = {std::fabs(m_size.x) * 0.5f, std::fabs(m_size.y) * 0.5f,
                           std::fabs(m_size.z) * 0.5f};

    float enter = -mathf::Infinity;
    float exit = mathf::Infinity;
    int enterAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        const float lo = center[axis] - half[axis];
        const float hi = center[axis] + half[axis];
        if (dir[axis] == 0.0f) {
            // Parallel to this slab: inside it or never.
            if (origin[axis] < lo || origin[axis] > hi) {
                return false;
            }
            continue;
        }
        float t0 = (lo - origin[axis]) / dir[axis];
        float t1 = (hi - origin[axis]) / dir[axis];
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        if (t0 > enter) {
            enter = t0;
            enterAxis = axis;
        }
        exit = std::fmin(exit, t1);
    }
    // Starting inside or on the surface (enter <= 0), or a zero placement (NaN), is no hit.
    if (enterAxis < 0 || !(enter > 0.0f) || enter > exit || enter > maxDistance) {
        return false;
    }
    float normal[3] = {0.0f, 0.0f, 0.0f};
    normal[enterAxis] = dir[enterAxis] > 0.0f ? -1.0f : 1.0f;
    const Vec3 localNormal(normal[0], normal[1], normal[2]);
    hit.distance = enter;
    hit.point = ray.GetPoint(enter);
    hit.normal = NormalToWorld(toLocal, localNormal, ray.direction);
    hit.triangleIndex = -1;
    return true;
}

void BoxCollider::VisitFields(FieldVisitor& visitor) {
    Collider::VisitFields(visitor);
    Field(visitor, "center", m_center);
    Field(visitor, "size", m_size);
}

} // namespace platform
