// CarController on four wheel colliders: the axes and the space key reach the wheels each physics
// step, the wheel models follow their colliders, and the car drives off forward.
#include "movement/car_controller.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "tests/movement/movement_fixture.h"

namespace movement {
namespace {

using platform::Key;
using platform::Vec3;
using platform::WheelCollider;

// Builds a drivable car on flat ground and checks CarController through real physics steps. The
// constructor wires four wheel colliders and four model nodes into the controller's fields; the
// tests then press keys, run frames and read back torques, angles and poses. Keys stay down until
// released, so a test that runs several inputs has to release them in between.
class CarControllerTest : public movement_testing::MovementTest {
protected:
    // The members below are initialised before this body runs, so the nodes and the controller
    // already exist here and only need placing and wiring.
    CarControllerTest() {
        ground.AddScript<platform::BoxCollider>().SetSize({200, 1, 200});
        // The box is 1 high and centred at -0.5, which puts its top face at y = 0.
        ground.SetPosition({0, -0.5f, 0});
        car.SetPosition({0, 0.8f, 0});
        car.AddScript<platform::RigidBody>().SetMass(1000.0f);
        controller.motorForce = 1500.0f;
        controller.breakForce = 3000.0f;
        controller.maxSteerAngle = 30.0f;
        // The last two members are references to the controller's own handles. Resetting them in
        // the loop fills the controller's fields directly, even though the table itself is const.
        const struct {
            const char* name;
            Vec3 at;
            platform::Handle<WheelCollider>& collider;
            platform::Handle<platform::SceneNode>& model;
        } wheels[] = {
            {"FrontLeft",
             {-0.8f, 0, 1.2f},
             controller.frontLeftWheelCollider,
             controller.frontLeftWheelTransform},
            {"FrontRight",
             {0.8f, 0, 1.2f},
             controller.frontRightWheelCollider,
             controller.frontRightWheeTransform},
            {"RearLeft",
             {-0.8f, 0, -1.2f},
             controller.rearLeftWheelCollider,
             controller.rearLeftWheelTransform},
            {"RearRight",
             {0.8f, 0, -1.2f},
             controller.rearRightWheelCollider,
             controller.rearRightWheelTransform},
        };
        for (const auto& w : wheels) {
            platform::SceneNode& node = engine.CreateNode(w.name, &car);
            // Relative to the car: front wheels at z 1.2 and rear wheels at -1.2, left at x -0.8
            // and right at 0.8.
            node.SetLocalPosition(w.at);
            auto& collider = node.AddScript<WheelCollider>();
            collider.SetRadius(0.4f);
            w.collider.Reset(&collider);
            // A child of the car and not of the collider node, left without a position. It can
            // reach the wheel's place only if the controller moves it.
            platform::SceneNode& model = engine.CreateNode(std::string(w.name) + "Model", &car);
            w.model.Reset(&model);
        }
    }

    platform::SceneNode& ground = engine.CreateNode("Ground");
    platform::SceneNode& car = engine.CreateNode("Car");
    // Declared after the car because it is added to it; members are initialised in the order of
    // declaration.
    CarController& controller = car.AddScript<CarController>();
};

TEST_F(CarControllerTest, InputReachesTheWheelsEachPhysicsStep) {
    const struct {
        const char* name;
        std::initializer_list<Key> keys;
        float motor;
        float brake;
        // Torques and angles are the full settings times -1, 0 or 1, for example -1 * 1500 for the
        // down key and 1 * 30 for the right key.
        float steer;
    } cases[] = {
        {"nothing", {}, 0, 0, 0},
        {"ahead", {Key::Up}, 1500, 0, 0},
        {"back and left", {Key::Down, Key::Left}, -1500, 0, -30},
        {"braking while steering right", {Key::Space, Key::Right}, 0, 3000, 30},
    };
    for (const auto& c : cases) {
        for (const Key key : c.keys) {
            input.PressKey(key);
        }
        Frame(0.03); // at least one physics step
        EXPECT_EQ(controller.frontLeftWheelCollider->MotorTorque(), c.motor) << c.name;
        EXPECT_EQ(controller.frontRightWheelCollider->MotorTorque(), c.motor) << c.name;
        // The front pair is driven and steered, while the brake below acts on all four wheels.
        EXPECT_EQ(controller.rearLeftWheelCollider->MotorTorque(), 0.0f) << "rear wheels roll";
        EXPECT_EQ(controller.currentbreakForce, c.brake) << c.name;
        for (auto* wheel :
             {&controller.frontLeftWheelCollider, &controller.frontRightWheelCollider,
              &controller.rearLeftWheelCollider, &controller.rearRightWheelCollider}) {
            EXPECT_EQ((*wheel)->BrakeTorque(), c.brake) << c.name;
        }
        EXPECT_EQ(controller.currentSteerAngle, c.steer) << c.name;
        EXPECT_EQ(controller.frontRightWheelCollider->SteerAngle(), c.steer) << c.name;
        EXPECT_EQ(controller.rearRightWheelCollider->SteerAngle(), 0.0f) << c.name;
        EXPECT_EQ(controller.isBreaking, c.brake > 0) << c.name;
        // Without the release and the extra frame, the up key of one case would still be held
        // together with the down key of the next.
        for (const Key key : c.keys) {
            input.ReleaseKey(key);
        }
        Frame(0.03);
    }
}

TEST_F(CarControllerTest, WheelModelsSitAtTheirCollidersPoses) {
    // Lets 30 * 0.02 = 0.6 seconds pass, so the models have to follow wheels on a body that
    // physics is moving.
    Frames(30, 0.02);
    Vec3 position;
    platform::Quat rotation;
    // Fills both variables, which are passed by reference.
    controller.rearLeftWheelCollider->GetWorldPose(position, rotation);
    EXPECT_NEAR((controller.rearLeftWheelTransform->Position() - position).Magnitude(), 0.0f,
                1e-4f);
    EXPECT_LT(platform::Quat::Angle(controller.rearLeftWheelTransform->Rotation(), rotation),
              0.01f);
}

TEST_F(CarControllerTest, DrivesForwardWhileTheVerticalAxisIsUp) {
    // The start is measured only after this half second, so movement from the drop does not count
    // as driving.
    Frames(25, 0.02); // settle on the springs
    const float start = car.Position().z;
    input.PressKey(Key::Up);
    Frames(100, 0.02);
    // A lower bound for two seconds of driving; the exact distance depends on the physics
    // simulation.
    EXPECT_GT(car.Position().z - start, 1.0f);
    EXPECT_NEAR(car.Position().x, 0.0f, 0.05f) << "straight ahead";
}

} // namespace
} // namespace movement
