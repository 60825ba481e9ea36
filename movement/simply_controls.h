// SimplyControls: a minimal walker on the engine's character controller - the "Horizontal" and
// "Vertical" axes walk it, the "Jump" button jumps it off the ground, gravity pulls it down.
// It adds its own controller when its node is created. Relies on CharacterController, the
// input axes and buttons, and frame time.
#pragma once

#include "platform/core/engine_object.h"
#include "platform/math/vec3.h"
#include "platform/physics/character_controller.h"
#include "platform/scene/node_script.h"

namespace movement {

class SimplyControls : public platform::NodeScript {
    TUFT_SCRIPT(SimplyControls)
public:
    platform::Handle<platform::CharacterController> controller;
    platform::Vec3 playerVelocity;
    bool groundedPlayer = false;
    float playerSpeed = 2.0f;
    float jumpHeight = 1.0f;
    float gravityValue = -9.81f;

    void OnCreate() override;
    void OnFrame() override;

    void VisitFields(platform::FieldVisitor& visitor) override;
};

} // namespace movement
