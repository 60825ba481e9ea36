// `RigidBody`: a node moved by velocity, gravity and forces, for the small demo scenes only.
//
// Each physics step the world integrates the body (semi-implicit Euler): the forces added since the
// last step and gravity (when used) change the velocity, linear drag damps it, and the node moves
// by velocity × step; the angular velocity (radians per second about a world axis) turns it. Bodies
// have no collision response: nothing stops them at a collider. Ground contact comes from wheel
// colliders, and a walking character uses a CharacterController instead. A kinematic body is
// moved only by its scripts. Relies on the scene's NodeScript and the engine math.
#pragma once

#include "platform/math/vec3.h"
#include "platform/scene/node_script.h"

namespace platform {

class RigidBody final : public NodeScript {
    TUFT_SCRIPT(RigidBody)
public:
    const Vec3& Velocity() const { return m_velocity; }
    void SetVelocity(const Vec3& velocity) { m_velocity = velocity; }
    const Vec3& AngularVelocity() const { return m_angularVelocity; }
    void SetAngularVelocity(const Vec3& radiansPerSecond) { m_angularVelocity = radiansPerSecond; }

    float Mass() const { return m_mass; }
    // Refuses a mass that is not a positive finite number (an error line; the mass stays).
    void SetMass(float mass);
    // Linear damping per second: velocity × 1 / (1 + drag × step) each step. Negative counts as 0.
    float Drag() const { return m_drag; }
    void SetDrag(float drag) { m_drag = drag; }
    bool UseGravity() const { return m_useGravity; }
    void SetUseGravity(bool use) { m_useGravity = use; }
    bool IsKinematic() const { return m_kinematic; }
    void SetKinematic(bool kinematic) { m_kinematic = kinematic; }

    // A world force in newtons, acting through the next physics step.
    void AddForce(const Vec3& force) { m_force += force; }
    // A world impulse (newton seconds): changes the velocity at once by impulse / mass.
    void AddImpulse(const Vec3& impulse) { m_velocity += impulse / m_mass; }
    // The force gathered for the next step.
    const Vec3& PendingForce() const { return m_force; }

    // One physics step of `step` seconds under `gravity`; the world calls it.
    void Integrate(float step, const Vec3& gravity);

    void OnEnabled() override;
    void OnDisabled() override;
    void VisitFields(FieldVisitor& visitor) override;

private:
    Vec3 m_velocity = Vec3::Zero;
    Vec3 m_angularVelocity = Vec3::Zero;
    Vec3 m_force = Vec3::Zero;
    float m_mass = 1.0f;
    float m_drag = 0.0f;
    bool m_useGravity = true;
    bool m_kinematic = false;
};

} // namespace platform
