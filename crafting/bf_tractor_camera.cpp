/*
 * Each physics step eases the node toward a point behind the target and eases a stored look point
 * toward one ahead of it, then aims from the new position at that look point. smoothedLook carries
 * over between steps.
 */
#include "crafting/bf_tractor_camera.h"

#include "platform/math/mathf.h"
#include "platform/math/quat.h"
#include "platform/serialization/field_visitor.h"

namespace crafting {

void BF_TractorCamera::OnPhysicsStep() {
    const platform::SceneNode& followed = *target;
    const platform::Vec3 P = followed.Position();
    const platform::Vec3 f = followed.Forward();
    // The vertical component of the forward axis is not scaled.
    const platform::Vec3 lead(kLead * f.x, f.y, kLead * f.z);
    // For a target at the origin facing +z with offset (0, 5, 0), this gives (0, 5, -8) and the
    // look point (0, 0, 8).
    const platform::Vec3 desiredPosition = P + offset - lead;
    const platform::Vec3 desiredLook = P + lead;
    const float s = platform::mathf::Clamp01(smoothSpeed);
    platform::SceneNode& self = Node();
    const platform::Vec3 position =
        platform::Vec3::LerpUnclamped(self.Position(), desiredPosition, s);
    self.SetPosition(position);
    smoothedLook = platform::Vec3::LerpUnclamped(smoothedLook, desiredLook, s);
    const platform::Vec3 toLook = smoothedLook - position;
    // A zero vector has no direction, so the old rotation is kept.
    if (toLook.SqrMagnitude() > 0.0f) {
        self.SetRotation(platform::Quat::LookRotation(toLook));
    }
}

void BF_TractorCamera::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    using platform::Field;
    Field(visitor, "target", target);
    Field(visitor, "smoothSpeed", smoothSpeed);
    Field(visitor, "offset", offset);
    Field(visitor, "smoothedLook", smoothedLook);
}

} // namespace crafting
