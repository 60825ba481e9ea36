// CarController: a four-wheel car driven through wheel colliders every physics step - the
// "Vertical" axis drives the front wheels, "Horizontal" steers them, the space key brakes all
// four - with the wheel models placed at their colliders' poses. Relies on WheelCollider, the
// input axes and keys.
#pragma once

#include "platform/core/engine_object.h"
#include "platform/physics/wheel_collider.h"
#include "platform/scene/node_script.h"
#include "platform/scene/scene_node.h"

#include <string_view>

namespace movement {

class CarController : public platform::NodeScript {
    TUFT_SCRIPT(CarController)
public:
    static constexpr std::string_view HORIZONTAL = "Horizontal";
    static constexpr std::string_view VERTICAL = "Vertical";

    float horizontalInput = 0.0f;
    float verticalInput = 0.0f;
    float currentSteerAngle = 0.0f;
    float currentbreakForce = 0.0f;
    bool isBreaking = false;
    float motorForce = 0.0f;
    float breakForce = 0.0f;
    float maxSteerAngle = 0.0f;
    platform::Handle<platform::WheelCollider> frontLeftWheelCollider;
    platform::Handle<platform::WheelCollider> frontRightWheelCollider;
    platform::Handle<platform::WheelCollider> rearLeftWheelCollider;
    platform::Handle<platform::WheelCollider> rearRightWheelCollider;
    platform::Handle<platform::SceneNode> frontLeftWheelTransform;
    platform::Handle<platform::SceneNode> frontRightWheeTransform;
    platform::Handle<platform::SceneNode> rearLeftWheelTransform;
    platform::Handle<platform::SceneNode> rearRightWheelTransform;

    void OnPhysicsStep() override;
    void GetInput();
    void HandleMotor();
    void ApplyBreaking();
    void HandleSteering();
    void UpdateWheels();
    void UpdateSingleWheel(platform::WheelCollider& wheelCollider,
                           platform::SceneNode& wheelTransform);

    void VisitFields(platform::FieldVisitor& visitor) override;
};

} // namespace movement
