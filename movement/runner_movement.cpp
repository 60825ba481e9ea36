// The runner's step from the stick. The ahead input is clamped to forward only when the runner
// may neither go backward nor turn round; the step is capped at one second's worth.
#include "movement/runner_movement.h"

#include "movement/log_text.h"
#include "platform/log/log.h"
#include "platform/math/mathf.h"
#include "platform/math/quat.h"
#include "platform/scene/engine.h"
#include "platform/serialization/field_visitor.h"

#include <cmath>

namespace movement {

void RunnerMovement::OnFrame() {
    MoveRelativeToWorld();
}

// Turns the stick into a velocity in the path's axes, then into a step. With both speeds 5, a
// stick at (0.6, 0.8) gives 3 to the right and 4 ahead, and over 0.02 s a step of 0.06 and 0.08.
void RunnerMovement::MoveRelativeToWorld() {
    const platform::Joystick& stick = *joystick;
    const platform::Vec2 direction = stick.Direction();
    float ahead = direction.y;
    if (!canGoBackward && !lookAtDirection) {
        ahead = platform::mathf::Clamp(ahead, 0.0f, 1.0f);
    }
    // The dead zone tests the raw stick, not the clamped input, and a magnitude equal to the
    // threshold doesn't move. With backward clamped, a stick pulled straight back passes the test
    // but yields a zero step. Returning here leaves the three direction fields at their last
    // moving values.
    if (!(direction.Magnitude() > joystickMinMagnitude && canMove)) {
        return;
    }
    const platform::SceneNode& path = *m_Tpath;
    m_v3RightDirection = path.Right() * (direction.x * joystickXSpeed);
    m_v3ForwardDirection = path.Forward() * (ahead * joystickYSpeed);
    m_v3NextDirection = m_v3RightDirection + m_v3ForwardDirection;
    // A 3 s stall therefore moves the runner as far as 1 s would: 5 units at speed 5 instead of
    // 15.
    const float dt = platform::mathf::Clamp(GetEngine().Time().DeltaTime(), 0.0f, 1.0f);
    Node().SetPosition(Node().Position() + m_v3NextDirection * dt);
    if (lookAtDirection) {
        const platform::Vec2 now = stick.Direction();
        // The arguments are x then y, so the angle is measured from stick-up and grows to the
        // right: (0, 1) gives 0 degrees, (1, 0) gives 90 and (-1, 0) gives -90. The path's own
        // heading isn't added.
        const float degrees = std::atan2(now.x, now.y) * platform::mathf::Rad2Deg;
        Node().SetRotation(platform::Quat::AngleAxis(degrees, platform::Vec3::Up));
    }
}

void RunnerMovement::DebugJoystickInformations() {
    const platform::Joystick& stick = *joystick;
    platform::Log::Info("Joystick Horizontal Axis = " + LogText(stick.Horizontal()) +
                        ", Joystick Vertical Axis = " + LogText(stick.Vertical()));
    platform::Log::Info(
        "Joystick Direction = " + LogText(stick.Direction()) +
        ", Joystick Direction Magnitude = " + LogText(stick.Direction().Magnitude()));
}

// The vectors are velocities, before frame time is applied, from the last frame that passed the
// dead zone; they don't fall to zero when the stick is released.
void RunnerMovement::DebugMovementInformations() {
    platform::Log::Info("Forward Direction = " + LogText(m_v3ForwardDirection) +
                        ", Right Direction = " + LogText(m_v3RightDirection));
    platform::Log::Info("Next Direction = " + LogText(m_v3NextDirection));
}

void RunnerMovement::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    using platform::Field;
    Field(visitor, "m_Tpath", m_Tpath);
    Field(visitor, "joystick", joystick);
    Field(visitor, "joystickXSpeed", joystickXSpeed);
    Field(visitor, "joystickYSpeed", joystickYSpeed);
    Field(visitor, "joystickMinMagnitude", joystickMinMagnitude);
    Field(visitor, "canMove", canMove);
    Field(visitor, "lookAtDirection", lookAtDirection);
    Field(visitor, "canGoBackward", canGoBackward);
    Field(visitor, "m_v3ForwardDirection", m_v3ForwardDirection);
    Field(visitor, "m_v3RightDirection", m_v3RightDirection);
    Field(visitor, "m_v3NextDirection", m_v3NextDirection);
}

} // namespace movement
