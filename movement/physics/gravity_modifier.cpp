/*
 * Settles the factor first, then hands it once to the constant force on the same node; later
 * changes to either field don't reach the force.
 */
#include "movement/physics/gravity_modifier.h"

#include "platform/core/errors.h"
#include "platform/physics/constant_force.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/scene_node.h"
#include "platform/serialization/field_visitor.h"

namespace VexmorLibrary::Tools::Physics {

void GravityModifier::OnBeforeFirstFrame() {
    if (isFloating) {
        // This overwrites an authored factor: world gravity of -9.81 on y gives 9.81. Without
        // isFloating the authored value is used as it stands.
        gravityFactor = -platform::Physics::Gravity().y;
    }
    auto* force = Node().GetScript<platform::ConstantForce>();
    // A node without the component stops here with an error instead of a null dereference below.
    if (force == nullptr) {
        throw platform::MissingReferenceError("GravityModifier needs a ConstantForce on its node");
    }
    force->SetRelativeForce(platform::Vec3(0.0f, gravityFactor, 0.0f));
}

void GravityModifier::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    platform::Field(visitor, "isFloating", isFloating);
    platform::Field(visitor, "gravityFactor", gravityFactor);
}

} // namespace VexmorLibrary::Tools::Physics
