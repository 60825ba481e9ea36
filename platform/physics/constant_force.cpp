// A constant force's membership in the world and its push on the body each step.
#include "platform/physics/constant_force.h"

#include "platform/log/log.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/scene_node.h"
#include "platform/serialization/field_visitor.h"

namespace platform {

// Sums a world force and a node-space force and gives the result to the RigidBody on the same
// node. The body is looked up at each Apply rather than kept, so one added or removed after
// enabling is noticed. Integrate clears the body's gathered force, so the push has to be given
// again each step.
void ConstantForce::Apply() {
    if (RigidBody* body = Node().GetScript<RigidBody>()) {
        body->AddForce(m_force + Node().Rotation() * m_relativeForce);
    }
}

void ConstantForce::OnEnabled() {
    // Only a warning: the force still joins the world and starts pushing once a body appears.
    if (Node().GetScript<RigidBody>() == nullptr) {
        Log::Warning("ConstantForce on '" + Node().Path() +
                     "' has no RigidBody on its node to push");
    }
    PhysicsWorld::Current().Add(*this);
}

void ConstantForce::OnDisabled() {
    if (PhysicsWorld* world = PhysicsWorld::Existing()) {
        world->Remove(*this);
    }
}

void ConstantForce::VisitFields(FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    Field(visitor, "force", m_force);
    Field(visitor, "relativeForce", m_relativeForce);
}

} // namespace platform
