// The character's step, the corridor test and the turn toward the attempted move.
#include "movement/character_movement.h"

#include "platform/math/mathf.h"
#include "platform/math/quat.h"
#include "platform/scene/engine.h"
#include "platform/serialization/field_visitor.h"

#include <cmath>

namespace movement {

void CharacterMovement::OnFrame() {
    MovePlayer();
}

void CharacterMovement::MovePlayer() {
    const platform::InputState& input = GetEngine().InputNow();
    const float h = input.AxisValue(HORIZONTAL);
    const float v = input.AxisValue(VERTICAL);
    // Normalizing keeps diagonals from being faster: input (1, 1) becomes about (0.71, 0.71). The
    // length is then about 1 or 0, so the test below stops only idle input, before any position or
    // rotation is touched.
    const platform::Vec3 direction = platform::Vec3(h, 0.0f, v).Normalized();
    if (direction.Magnitude() < 0.1f) {
        return;
    }
    // Saved before the move, because both the undo below and GetSpeedCharacter measure from it.
    m_v3LastCharacterPosition = Node().Position();
    const platform::SceneNode& frame = *pathMinionPlayer;
    const platform::Vec3 move = frame.Forward() * (direction.z * joysticSensitivityZ) +
                                frame.Right() * (direction.x * joysticSensitivityX);
    Node().SetPosition(Node().Position() + move * GetEngine().Time().DeltaTime());
    // The test runs on the position already moved, in the frame's local space, and bounds x alone.
    // With limits -2 and 2, x = 2 stays while x = 2.1 is put back, forward part included. The
    // relative position field then still holds the rejected 2.1.
    m_v3RelativePositionFromMinion = frame.InverseTransformPoint(Node().Position());
    if (m_v3RelativePositionFromMinion.x > limitXMax ||
        m_v3RelativePositionFromMinion.x < limitXMin) {
        Node().SetPosition(m_v3LastCharacterPosition);
    }
    // With x first, atan2 measures from +z around the up axis: a move along +x gives 90 degrees
    // and one along -z gives 180. It uses the move rather than the position change, so a blocked
    // character still turns.
    const float degrees = std::atan2(move.x, move.z) * platform::mathf::Rad2Deg;
    Node().SetRotation(platform::Quat::AngleAxis(degrees, platform::Vec3::Up));
}

float CharacterMovement::GetSpeedCharacter() const {
    return platform::Vec3::Distance(Node().Position(), m_v3LastCharacterPosition);
}

void CharacterMovement::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    using platform::Field;
    Field(visitor, "pathMinionPlayer", pathMinionPlayer);
    Field(visitor, "joysticSensitivityX", joysticSensitivityX);
    Field(visitor, "joysticSensitivityZ", joysticSensitivityZ);
    Field(visitor, "limitXMin", limitXMin);
    Field(visitor, "limitXMax", limitXMax);
    Field(visitor, "m_v3RelativePositionFromMinion", m_v3RelativePositionFromMinion);
    Field(visitor, "m_v3LastCharacterPosition", m_v3LastCharacterPosition);
}

} // namespace movement
