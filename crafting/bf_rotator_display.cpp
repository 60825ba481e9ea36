/*
 * Each frame turns the node by RotSpeed times the frame time, 1.8 degrees for a speed of 90 and
 * 0.02 s, multiplying from the left so the axis stays the world's up.
 */
#include "crafting/bf_rotator_display.h"

#include "platform/math/quat.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_node.h"
#include "platform/serialization/field_visitor.h"

namespace crafting {

void BF_RotatorDisplay::OnFrame() {
    platform::SceneNode& node = Node();
    const float degrees = RotSpeed * GetEngine().Time().DeltaTime();
    node.SetRotation(platform::Quat::AngleAxis(degrees, platform::Vec3::Up) * node.Rotation());
}

void BF_RotatorDisplay::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    platform::Field(visitor, "RotSpeed", RotSpeed);
}

} // namespace crafting
