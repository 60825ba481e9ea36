// A wheel's ground probe and its pushes on the vehicle body each physics step.
#include "platform/physics/wheel_collider.h"

#include "platform/math/mathf.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/scene_node.h"
#include "platform/serialization/field_visitor.h"

#include <algorithm>
#include <cmath>

namespace platform {

// Turns one downward ray per step into forces and velocity changes on the vehicle's body. Step
// looks the body up afresh, probes the ground, then applies spring, motor, brake, side grip and
// steering in that order, and leaves contact, compression, hang length, speed and roll in members.
// GetGroundHit and GetWorldPose just read that stored result, so they describe the last step.
// Enabling and disabling add the wheel to the physics world and remove it.
RigidBody* WheelCollider::Body() const {
    return Node().GetScriptInParent<RigidBody>();
}

// Leaves `hit` as the caller passed it when the wheel is off the ground.
bool WheelCollider::GetGroundHit(RaycastHit& hit) const {
    if (m_grounded) {
        hit = m_ground;
    }
    return m_grounded;
}

void WheelCollider::Step(float step) {
    RigidBody* body = Body();
    // The floor keeps the later divisions by radius finite for a zero radius.
    const float radius = std::fmax(std::fabs(m_radius), 1e-4f);
    const float suspension = std::fabs(m_suspensionDistance);
    const float reach = suspension + radius;
    SceneNode& node = Node();
    const Vec3 up = node.Up();
    const Vec3 top = node.Position();

    RaycastHit hit;
    // The order matters: the null check guards body->Node(), and a positive step guards the
    // division in compressionRate.
    m_grounded = body != nullptr && step > 0.0f &&
                 PhysicsWorld::Current().RaycastIgnoring(body->Node(), top, -up, hit, reach);
    // Zeroing the compression makes the first step after landing count its entire compression as
    // new, so the damper resists the impact.
    if (!m_grounded) {
        m_ground = RaycastHit{};
        m_compression = 0.0f;
        m_hangLength = suspension;
        return;
    }
    m_ground = hit;
    // With radius 0.5 and suspension 0.3 the reach is 0.8; a hit at 0.7 gives compression 0.1 and
    // hang length 0.2.
    const float compression = reach - hit.distance;
    const float compressionRate = (compression - m_compression) / step;
    m_compression = compression;
    m_hangLength = hit.distance - radius;
    // The clamp stops a quickly extending damper from pulling the body down: at compression 0.1
    // and rate -1 the defaults give 3500 - 4500, which becomes 0.
    body->AddForce(up * std::fmax(0.0f, m_spring * compression + m_damper * compressionRate));

    const Vec3 steered = Quat::AngleAxis(m_steerAngle, up) * node.Forward();
    const Vec3 forward = Vec3::ProjectOnPlane(steered, hit.normal).Normalized();
    if (forward == Vec3::Zero) {
        return; // the wheel stands on its tread's edge: no rolling direction
    }
    const Vec3 side = Vec3::Cross(hit.normal, forward);
    Vec3 velocity = body->Velocity();
    const float along = Vec3::Dot(velocity, forward);

    body->AddForce(forward * (m_motorTorque / radius));
    // Torque over radius is force, over mass acceleration, times step a speed change: 100 / 0.5 /
    // 10 × 0.02 = 0.4. A wheel moving at 0.3 therefore stops at 0 instead of reversing.
    const float brakeChange = std::fabs(m_brakeTorque) / radius / body->Mass() * step;
    const float braked =
        along > 0.0f ? std::fmax(0.0f, along - brakeChange) : std::fmin(0.0f, along + brakeChange);
    velocity += forward * (braked - along);
    velocity -= side * Vec3::Dot(velocity, side);
    body->SetVelocity(velocity);

    if (m_steerAngle != 0.0f) {
        const SceneNode& bodyNode = body->Node();
        const float ahead = Vec3::Dot(top - bodyNode.Position(), bodyNode.Forward());
        if (std::fabs(ahead) > 1e-4f) {
            // At speed 5, 45 degrees of steer and 1.25 ahead, this gives 5 × 1 / 2.5 = 2 radians
            // per second.
            const float turnRate = braked * std::tan(m_steerAngle * mathf::Deg2Rad) /
                                   (2.0f * ahead); // behind the centre turns the other way
            Vec3 spin = body->AngularVelocity();
            // Replaces just the part of the spin about `up`, so steered wheels sharing that axis
            // don't add up; the last one stepped decides.
            spin += up * (turnRate - Vec3::Dot(spin, up));
            body->SetAngularVelocity(spin);
        }
    }
    m_rpm = braked / (2.0f * mathf::Pi * radius) * 60.0f;
    m_rollDegrees = mathf::Repeat(m_rollDegrees + braked / radius * step * mathf::Rad2Deg, 360.0f);
}

void WheelCollider::GetWorldPose(Vec3& position, Quat& rotation) const {
    const SceneNode& node = Node();
    const float hang = m_hangLength >= 0.0f ? m_hangLength : std::fabs(m_suspensionDistance);
    position = node.Position() - node.Up() * hang;
    // Roll is the innermost turn, so the wheel spins about its already steered axle.
    rotation = node.Rotation() * Quat::AngleAxis(m_steerAngle, Vec3::Up) *
               Quat::AngleAxis(m_rollDegrees, Vec3::Right);
}

void WheelCollider::OnEnabled() {
    PhysicsWorld::Current().Add(*this);
}

void WheelCollider::OnDisabled() {
    if (PhysicsWorld* world = PhysicsWorld::Existing()) {
        world->Remove(*this);
    }
}

// Only the settings are visited; contact, compression and roll are left out and come from
// stepping.
void WheelCollider::VisitFields(FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    Field(visitor, "radius", m_radius);
    Field(visitor, "suspensionDistance", m_suspensionDistance);
    Field(visitor, "spring", m_spring);
    Field(visitor, "damper", m_damper);
    Field(visitor, "motorTorque", m_motorTorque);
    Field(visitor, "brakeTorque", m_brakeTorque);
    Field(visitor, "steerAngle", m_steerAngle);
}

} // namespace platform
