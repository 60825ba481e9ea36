// `WheelCollider`: a wheel of a vehicle whose RigidBody is on this node or an ancestor, for the
// small demo scenes only.
//
// The wheel hangs from its node's position along the node's down axis. Each physics step (before
// the bodies move) it probes the ground with a ray of suspension distance plus radius. On the
// ground it pushes the body up with its spring and damper, drives it along the steered wheel
// direction with motorTorque / radius, brakes it (never past standstill), cancels the body's
// sideways slide at the wheel, and - when steered - sets the body's turn rate about the up axis
// as a bicycle would (speed × tan(steer) / wheelbase, the wheelbase taken as twice the wheel's
// distance ahead of or behind the body's centre). Forces act at the body's centre; the body has
// no other angular dynamics. Relies on rigid_body.h and the physics world.
#pragma once

#include "platform/math/quat.h"
#include "platform/math/vec3.h"
#include "platform/physics/raycast_hit.h"
#include "platform/scene/node_script.h"

namespace platform {

class RigidBody;

class WheelCollider final : public NodeScript {
    TUFT_SCRIPT(WheelCollider)
public:
    float Radius() const { return m_radius; }
    void SetRadius(float radius) { m_radius = radius; }
    float SuspensionDistance() const { return m_suspensionDistance; }
    void SetSuspensionDistance(float distance) { m_suspensionDistance = distance; }
    // Newtons per metre of compression, and newton seconds per metre of compression speed.
    float Spring() const { return m_spring; }
    void SetSpring(float spring) { m_spring = spring; }
    float Damper() const { return m_damper; }
    void SetDamper(float damper) { m_damper = damper; }

    // Newton metres; negative drives backwards.
    float MotorTorque() const { return m_motorTorque; }
    void SetMotorTorque(float torque) { m_motorTorque = torque; }
    // Newton metres; negative counts by its magnitude.
    float BrakeTorque() const { return m_brakeTorque; }
    void SetBrakeTorque(float torque) { m_brakeTorque = torque; }
    // Degrees about the node's up axis; positive turns right.
    float SteerAngle() const { return m_steerAngle; }
    void SetSteerAngle(float degrees) { m_steerAngle = degrees; }

    bool IsGrounded() const { return m_grounded; }
    // The ground under the wheel after the last step, when grounded.
    bool GetGroundHit(RaycastHit& hit) const;
    // Revolutions per minute from the body's speed along the wheel.
    float Rpm() const { return m_rpm; }

    // Where the wheel's centre is (on the ground, or hanging at full suspension) and how it is
    // turned (steered, and rolled by the distance driven): for placing the wheel's visible mesh.
    void GetWorldPose(Vec3& position, Quat& rotation) const;

    // One physics step of `step` seconds; the world calls it.
    void Step(float step);

    void OnEnabled() override;
    void OnDisabled() override;
    void VisitFields(FieldVisitor& visitor) override;

private:
    RigidBody* Body() const;

    float m_radius = 0.5f;
    float m_suspensionDistance = 0.3f;
    float m_spring = 35000.0f;
    float m_damper = 4500.0f;
    float m_motorTorque = 0.0f;
    float m_brakeTorque = 0.0f;
    float m_steerAngle = 0.0f;

    bool m_grounded = false;
    RaycastHit m_ground;
    float m_compression = 0.0f;
    float m_rpm = 0.0f;
    // Roll angle in degrees, from the distance driven.
    float m_rollDegrees = 0.0f;
    // Distance from the hanging point to the wheel's centre after the last step.
    float m_hangLength = -1.0f;
};

} // namespace platform
