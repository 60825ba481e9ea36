// `ConstantForce`: a force applied to the node's RigidBody every physics step - a world force and
// one in the node's own axes (turning with it). Without a RigidBody on the same node it does
// nothing; that is reported once, when it is enabled. Relies on rigid_body.h.
#pragma once

#include "platform/math/vec3.h"
#include "platform/scene/node_script.h"

namespace platform {

class ConstantForce final : public NodeScript {
    TUFT_SCRIPT(ConstantForce)
public:
    const Vec3& Force() const { return m_force; }
    void SetForce(const Vec3& force) { m_force = force; }
    const Vec3& RelativeForce() const { return m_relativeForce; }
    void SetRelativeForce(const Vec3& force) { m_relativeForce = force; }

    // Adds this step's force to the body; the world calls it before integrating bodies.
    void Apply();

    void OnEnabled() override;
    void OnDisabled() override;
    void VisitFields(FieldVisitor& visitor) override;

private:
    Vec3 m_force = Vec3::Zero;
    Vec3 m_relativeForce = Vec3::Zero;
};

} // namespace platform
