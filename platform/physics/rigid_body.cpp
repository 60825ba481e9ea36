// A rigid body's membership in the world and its integration step.
#include "platform/physics/rigid_body.h"

#include "platform/log/log.h"
#include "platform/math/mathf.h"
#include "platform/math/quat.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/scene_node.h"
#include "platform/serialization/field_visitor.h"

#include <cmath>
#include <string>

namespace platform {

// Gathers force between steps and turns it into motion once per step: Integrate updates velocity
// from force and gravity, damps it, then moves and turns the node directly. SetMass guards the
// divisor used there, keeping the old mass when it refuses one.
void RigidBody::SetMass(float mass) {
    // Written as a negated comparison so that NaN is refused too.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Log::Error("RigidBody on '" + Node().Path() + "': mass " + std::to_string(mass) +
                   " refused; a mass is a positive number (kept " + std::to_string(m_mass) + ")");
        return;
    }
    m_mass = mass;
}

void RigidBody::Integrate(float step, const Vec3& gravity) {
    const Vec3 force = m_force;
    // Cleared before the kinematic check, so force gathered while kinematic is dropped, not
    // released later in one burst.
    m_force = Vec3::Zero;
    if (m_kinematic) {
        return;
    }
    Vec3 acceleration = force / m_mass;
    if (m_useGravity) {
        acceleration += gravity;
    }
    // Velocity changes before position, so a body at rest under gravity -9.81 with step 0.02
    // reaches -0.1962 and already falls 0.003924 in this step.
    m_velocity += acceleration * step;
    if (m_drag > 0.0f) {
        // Dividing keeps the factor between 0 and 1, so strong drag slows the body without
        // reversing it; drag 5 at step 0.02 gives 1 / 1.1, about 0.909.
        m_velocity *= 1.0f / (1.0f + m_drag * step);
    }
    SceneNode& node = Node();
    node.SetPosition(node.Position() + m_velocity * step);
    const float turn = m_angularVelocity.Magnitude() * step;
    if (turn > 0.0f) {
        // The turn multiplies from the left, so the angular velocity's axis is in world space;
        // normalising stops rounding errors building up over many steps.
        node.SetRotation(
            (Quat::AngleAxis(turn * mathf::Rad2Deg, m_angularVelocity) * node.Rotation())
                .Normalized());
    }
}

void RigidBody::OnEnabled() {
    PhysicsWorld::Current().Add(*this);
}

void RigidBody::OnDisabled() {
    if (PhysicsWorld* world = PhysicsWorld::Existing()) {
        world->Remove(*this);
    }
}

void RigidBody::VisitFields(FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    Field(visitor, "mass", m_mass);
    Field(visitor, "drag", m_drag);
    Field(visitor, "useGravity", m_useGravity);
    Field(visitor, "isKinematic", m_kinematic);
    Field(visitor, "velocity", m_velocity);
    Field(visitor, "angularVelocity", m_angularVelocity);
}

} // namespace platform
