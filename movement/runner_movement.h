// RunnerMovement: moves a runner with an on-screen joystick, sideways along the right axis and
// ahead along the forward axis of a path frame (usually a Minion riding the road), and turns it
// toward the stick about the world's up axis. Relies on the engine's Joystick and frame time.
#pragma once

#include "platform/core/engine_object.h"
#include "platform/math/vec3.h"
#include "platform/scene/node_script.h"
#include "platform/scene/scene_node.h"
#include "platform/ui/joystick.h"

namespace movement {

class RunnerMovement : public platform::NodeScript {
    TUFT_SCRIPT(RunnerMovement)
public:
    platform::Handle<platform::SceneNode> m_Tpath;
    platform::Handle<platform::Joystick> joystick;
    float joystickXSpeed = 5.0f;
    float joystickYSpeed = 5.0f;
    float joystickMinMagnitude = 0.1f;
    bool canMove = true;
    bool lookAtDirection = true;
    bool canGoBackward = true;
    platform::Vec3 m_v3ForwardDirection;
    platform::Vec3 m_v3RightDirection;
    platform::Vec3 m_v3NextDirection;

    void OnFrame() override;
    void MoveRelativeToWorld();
    // Two log lines each; nothing calls them by itself.
    void DebugJoystickInformations();
    void DebugMovementInformations();

    void VisitFields(platform::FieldVisitor& visitor) override;
};

} // namespace movement
