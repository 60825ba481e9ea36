// The minion's place and turn on the path, and the road test.
#include "movement/minion.h"

#include "platform/math/quat.h"
#include "platform/serialization/field_visitor.h"

#include <cmath>

namespace movement {

namespace {

// The angle in [0, 360): float rounding can make a wrapped angle land on 360 itself.
float Wrap360(float degrees) {
    // Subtracting whole turns by floor also lifts negative angles: -90 gives floor(-0.25) = -1, so
    // -90 + 360 = 270, and 725 gives 5.
    float wrapped = degrees - std::floor(degrees / 360.0f) * 360.0f;
    if (wrapped >= 360.0f) {
        wrapped -= 360.0f;
    }
    return wrapped < 0.0f ? 0.0f : wrapped;
}

} // namespace

void Minion::OnFrame() {
    const platform::VertexPath& path = pathObject->Path();
    // The node must be placed first, because the distance used for the turn is measured from its
    // new position on the path.
    Node().SetPosition(path.GetClosestPointOnPath(target->Position()));
    const platform::Quat rotation = path.GetRotationAtDistance(
        path.GetClosestDistanceAlongPath(Node().Position()), platform::EndOfPathInstruction::Loop);
    const platform::Vec3 euler = rotation.EulerAngles();
    // Pitch and yaw are kept and roll is replaced by zero, so a banked path doesn't tilt the
    // node's sideways axis, which the road test measures along.
    Node().SetEulerAngles(platform::Vec3(Wrap360(euler.x), Wrap360(euler.y), 0.0f));
}

bool Minion::ItsOutOfTheRoad(const platform::SceneNode& _target) {
    return ItsOutOfTheRoad(_target.Position());
}

// Only the sideways offset in the node's own space decides; height and distance ahead don't count.
// The edge itself is still road: with a half-width of 9, x = 9 is on it and x = -9.5 is off. Each
// call also overwrites m_v3RelativePositionFromMinion, whatever the answer.
bool Minion::ItsOutOfTheRoad(platform::Vec3 _position) {
    const platform::Vec3 local = Node().InverseTransformPoint(_position);
    m_v3RelativePositionFromMinion = local;
    return local.x > m_fWidthRoad || local.x < -m_fWidthRoad;
}

void Minion::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    using platform::Field;
    Field(visitor, "pathObject", pathObject);
    Field(visitor, "target", target);
    Field(visitor, "m_v3RelativePositionFromMinion", m_v3RelativePositionFromMinion);
    Field(visitor, "m_fWidthRoad", m_fWidthRoad);
}

} // namespace movement
