// One physics step of the car, in the order input, motor and brakes, steering, wheel models.
#include "movement/car_controller.h"

#include "platform/input/keys.h"
#include "platform/math/quat.h"
#include "platform/math/vec3.h"
#include "platform/scene/engine.h"
#include "platform/serialization/field_visitor.h"

namespace movement {

// The order matters, as the steps pass data only through member fields: GetInput fills the axis
// values and brake flag that HandleMotor and HandleSteering read. UpdateWheels comes last, so the
// models are placed after this step's torque and steering have been set.
void CarController::OnPhysicsStep() {
    GetInput();
    HandleMotor();
    HandleSteering();
    UpdateWheels();
}

void CarController::GetInput() {
    const platform::InputState& input = GetEngine().InputNow();
    horizontalInput = input.AxisValue(HORIZONTAL);
    verticalInput = input.AxisValue(VERTICAL);
    // This reads whether the key is down now, not a press event, so braking lasts as long as the
    // key is held and ends on the first step after its release.
    isBreaking = input.KeyHeld(platform::Key::Space);
}

void CarController::HandleMotor() {
    // Only the front pair is driven, and the sign of the axis picks the direction: motorForce 1000
    // with verticalInput -0.5 gives -500 on each front wheel.
    frontLeftWheelCollider->SetMotorTorque(motorForce * verticalInput);
    frontRightWheelCollider->SetMotorTorque(motorForce * verticalInput);
    // The torque is passed on even when it is zero, which is how releasing the key lets the brakes
    // go. Motor torque is not cut while braking.
    currentbreakForce = isBreaking ? breakForce : 0.0f;
    ApplyBreaking();
}

void CarController::ApplyBreaking() {
    frontRightWheelCollider->SetBrakeTorque(currentbreakForce);
    frontLeftWheelCollider->SetBrakeTorque(currentbreakForce);
    rearLeftWheelCollider->SetBrakeTorque(currentbreakForce);
    rearRightWheelCollider->SetBrakeTorque(currentbreakForce);
}

void CarController::HandleSteering() {
    // The angle follows the axis directly, with no smoothing: maxSteerAngle 30 and horizontalInput
    // -0.5 give -15. Both front wheels get the same angle.
    currentSteerAngle = maxSteerAngle * horizontalInput;
    frontLeftWheelCollider->SetSteerAngle(currentSteerAngle);
    frontRightWheelCollider->SetSteerAngle(currentSteerAngle);
}

void CarController::UpdateWheels() {
    // Each collider must be paired with the model of its own corner, or a model is drawn at
    // another wheel's place.
    UpdateSingleWheel(*frontLeftWheelCollider, *frontLeftWheelTransform);
    UpdateSingleWheel(*frontRightWheelCollider, *frontRightWheeTransform);
    UpdateSingleWheel(*rearRightWheelCollider, *rearRightWheelTransform);
    UpdateSingleWheel(*rearLeftWheelCollider, *rearLeftWheelTransform);
}

void CarController::UpdateSingleWheel(platform::WheelCollider& wheelCollider,
                                      platform::SceneNode& wheelTransform) {
    platform::Vec3 position;
    platform::Quat rotation;
    // GetWorldPose fills both locals, and the node then takes that pose outright, so whatever
    // placement the model had before is overwritten each step.
    wheelCollider.GetWorldPose(position, rotation);
    wheelTransform.SetRotation(rotation);
    wheelTransform.SetPosition(position);
}

void CarController::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    using platform::Field;
    Field(visitor, "horizontalInput", horizontalInput);
    Field(visitor, "verticalInput", verticalInput);
    Field(visitor, "currentSteerAngle", currentSteerAngle);
    Field(visitor, "currentbreakForce", currentbreakForce);
    Field(visitor, "isBreaking", isBreaking);
    Field(visitor, "motorForce", motorForce);
    Field(visitor, "breakForce", breakForce);
    Field(visitor, "maxSteerAngle", maxSteerAngle);
    Field(visitor, "frontLeftWheelCollider", frontLeftWheelCollider);
    Field(visitor, "frontRightWheelCollider", frontRightWheelCollider);
    Field(visitor, "rearLeftWheelCollider", rearLeftWheelCollider);
    Field(visitor, "rearRightWheelCollider", rearRightWheelCollider);
    Field(visitor, "frontLeftWheelTransform", frontLeftWheelTransform);
    Field(visitor, "frontRightWheeTransform", frontRightWheeTransform);
    Field(visitor, "rearLeftWheelTransform", rearLeftWheelTransform);
    Field(visitor, "rearRightWheelTransform", rearRightWheelTransform);
}

} // namespace movement
