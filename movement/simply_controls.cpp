// The walker's frame: ground check, walk, face the walk, jump, fall.
#include "movement/simply_controls.h"

#include "platform/math/quat.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_node.h"
#include "platform/serialization/field_visitor.h"

#include <cmath>

namespace movement {

void SimplyControls::OnCreate() {
    // Adding the controller at creation means OnFrame can dereference the handle without a check.
    controller.Reset(&Node().AddScript<platform::CharacterController>());
}

void SimplyControls::OnFrame() {
    platform::CharacterController& body = *controller;
    const platform::InputState& input = GetEngine().InputNow();
    const float dt = GetEngine().Time().DeltaTime();
    // Read once before either Move, so the landing reset and the jump test below agree within the
    // frame.
    groundedPlayer = body.IsGrounded();
    // Without this, falling speed would keep building up while standing. Upward speed is left
    // alone so that a jump just begun isn't cancelled.
    if (groundedPlayer && playerVelocity.y < 0.0f) {
        playerVelocity.y = 0.0f;
    }
    const platform::Vec3 move(input.AxisValue("Horizontal"), 0.0f, input.AxisValue("Vertical"));
    body.Move(move * dt * playerSpeed);
    // With no input there is no direction to look along, so the last facing is kept.
    if (move.SqrMagnitude() >= 1e-10f) {
        Node().SetRotation(platform::Quat::LookRotation(move));
    }
    if (input.ButtonDownThisFrame("Jump") && groundedPlayer) {
        // The root needs a negative gravityValue with a positive jumpHeight: 1 * -3 * -9.81 =
        // 29.43 gives about 5.42 units per second upward.
        playerVelocity.y += std::sqrt(jumpHeight * -3.0f * gravityValue);
    }
    // Gravity is added on the ground too, so a standing walker is still moved slightly downward
    // each frame.
    playerVelocity.y += gravityValue * dt;
    body.Move(playerVelocity * dt);
}

void SimplyControls::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    using platform::Field;
    Field(visitor, "controller", controller);
    Field(visitor, "playerVelocity", playerVelocity);
    Field(visitor, "groundedPlayer", groundedPlayer);
    Field(visitor, "playerSpeed", playerSpeed);
    Field(visitor, "jumpHeight", jumpHeight);
    Field(visitor, "gravityValue", gravityValue);
}

} // namespace movement
