// The small movement bodies, stepped through the engine's physics steps (0.02 s each): rigid
// bodies under gravity and forces, the character controller's ground probe, and wheels.
#include "platform/log/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/constant_force.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/wheel_collider.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_node.h"

#include <gtest/gtest.h>

namespace platform::testing {
namespace {

constexpr double kStep = 0.02;

class Bodies : public ::testing::Test {
protected:
    Bodies() {
        engine.SetConsoleLogging(false);
        engine.GetLogger().AddSink(&log);
    }

    // Frames of exactly one physics step each.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Step(kStep);
        }
    }

    // A wide floor whose top is at y = 0.
    BoxCollider& Floor() {
        SceneNode& node = engine.CreateNode("floor");
        node.SetPosition({0, -0.5f, 0});
        auto& box = node.AddScript<BoxCollider>();
        box.SetSize({200, 1, 200});
        return box;
    }

    LogCapture log;
    Engine engine;
};

TEST_F(Bodies, RigidBodiesIntegrateGravityForcesAndImpulses) {
    struct Case {
        const char* name;
        bool useGravity;
        bool kinematic;
        Vec3 constantForce;
        Vec3 impulse;
        Vec3 velocityAfterOneSecond;
    };
    // Mass 2: a 4 N force is 2 m/s², an impulse of 6 N s is 3 m/s.
    const Case cases[] = {
        {"falls", true, false, {}, {}, {0, -9.81f, 0}},
        {"floats", false, false, {}, {}, {0, 0, 0}},
        {"pushed", false, false, {4, 0, 0}, {}, {2, 0, 0}},
        {"pushed and falling", true, false, {0, 0, 4}, {}, {0, -9.81f, 2}},
        {"kicked", false, false, {}, {0, 6, 0}, {0, 3, 0}},
        {"kinematic", true, true, {4, 0, 0}, {}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SceneNode& node = engine.CreateNode(c.name);
        auto& body = node.AddScript<RigidBody>();
        body.SetMass(2.0f);
        body.SetUseGravity(c.useGravity);
        body.SetKinematic(c.kinematic);
        node.AddScript<ConstantForce>().SetForce(c.constantForce);
        body.AddImpulse(c.impulse);
        Steps(50);
        const Vec3 v = body.Velocity();
        EXPECT_NEAR(v.x, c.velocityAfterOneSecond.x, 1e-3f) << c.name;
        EXPECT_NEAR(v.y, c.velocityAfterOneSecond.y, 1e-3f) << c.name;
        EXPECT_NEAR(v.z, c.velocityAfterOneSecond.z, 1e-3f) << c.name;
        if (!c.kinematic) {
            // Semi-implicit Euler: the position is the sum of the velocities after each step.
            const Vec3 expected =
                c.impulse / 2.0f + (c.velocityAfterOneSecond - c.impulse / 2.0f) * (51.0f / 100.0f);
            const Vec3 p = node.Position();
            EXPECT_NEAR(p.x, expected.x, 1e-3f) << c.name;
            EXPECT_NEAR(p.y, expected.y, 1e-3f) << c.name;
            EXPECT_NEAR(p.z, expected.z, 1e-3f) << c.name;
        } else {
            EXPECT_EQ(node.Position(), Vec3::Zero);
        }
        engine.DestroyImmediate(node);
    }
}

TEST_F(Bodies, GravityFollowsTheWorldSettingAndRelativeForcesTurnWithTheNode) {
    Physics::SetGravity({0, 0, 1});
    SceneNode& node = engine.CreateNode("body");
    node.SetEulerAngles({0, 90, 0}); // local forward is world right
    auto& body = node.AddScript<RigidBody>();
    node.AddScript<ConstantForce>().SetRelativeForce({0, 0, 3});
    Steps(50);
    EXPECT_NEAR(body.Velocity().x, 3.0f, 1e-3f);
    EXPECT_NEAR(body.Velocity().z, 1.0f, 1e-3f);
}

TEST_F(Bodies, BadMassIsRefusedAndAForceWithoutABodyIsReported) {
    auto& body = engine.CreateNode("body").AddScript<RigidBody>();
    body.SetMass(3.0f);
    body.SetMass(0.0f);
    body.SetMass(-1.0f);
    EXPECT_EQ(body.Mass(), 3.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);

    engine.CreateNode("lonely").AddScript<ConstantForce>();
    EXPECT_TRUE(log.Contains("ConstantForce on 'lonely' has no RigidBody"));
}

TEST_F(Bodies, DisabledBodiesStayWhereTheyAre) {
    auto& body = engine.CreateNode("body").AddScript<RigidBody>();
    body.SetEnabled(false);
    Steps(10);
    EXPECT_EQ(body.Node().Position(), Vec3::Zero);
    body.SetEnabled(true);
    Steps(10);
    EXPECT_LT(body.Node().Position().y, 0.0f);
}

TEST_F(Bodies, CharacterControllerLandsOnTheGroundAndStopsAtWalls) {
    Floor();
    SceneNode& wall = engine.CreateNode("wall");
    wall.SetPosition({5, 1, 0});
    wall.AddScript<BoxCollider>().SetSize({1, 2, 10}); // its face at x = 4.5

    SceneNode& node = engine.CreateNode("walker");
    node.SetPosition({0, 3, 0}); // feet at y = 2 (height 2 around the node)
    auto& controller = node.AddScript<CharacterController>();
    node.AddScript<BoxCollider>(); // its own collider is never probed

    struct Case {
        const char* name;
        Vec3 delta;
        Vec3 position;
        bool grounded;
    };
    const Case cases[] = {
        {"in the air", {0, -0.5f, 0}, {0, 2.5f, 0}, false},
        {"lands instead of sinking", {0, -10, 0}, {0, 1, 0}, true},
        {"walks on the ground", {2, 0, 0}, {2, 1, 0}, true},
        {"stops a radius short of the wall", {5, 0, 0}, {4, 1, 0}, true},
        {"jumps", {-1, 0.05f, 0}, {3, 1.05f, 0}, true}, // within the skin width
        {"jumps higher", {0, 1, 0}, {3, 2.05f, 0}, false},
    };
    for (const Case& c : cases) {
        controller.Move(c.delta);
        const Vec3 p = node.Position();
        EXPECT_NEAR(p.x, c.position.x, 1e-5f) << c.name;
        EXPECT_NEAR(p.y, c.position.y, 1e-5f) << c.name;
        EXPECT_NEAR(p.z, c.position.z, 1e-5f) << c.name;
        EXPECT_EQ(controller.IsGrounded(), c.grounded) << c.name;
    }
}

class Vehicle : public Bodies {
protected:
    Vehicle() {
        Floor();
        car = &engine.CreateNode("car");
        car->SetPosition({0, 1, 0});
        body = &car->AddScript<RigidBody>();
        body->SetMass(1000.0f);
        // Wheels hang from 0.5 below the body's centre, 1.5 ahead and behind, 1 to each side.
        const Vec3 places[] = {
            {-1, -0.5f, 1.5f}, {1, -0.5f, 1.5f}, {-1, -0.5f, -1.5f}, {1, -0.5f, -1.5f}};
        for (int i = 0; i < 4; ++i) {
            SceneNode& w = engine.CreateNode("wheel", car);
            w.SetLocalPosition(places[i]);
            wheels[i] = &w.AddScript<WheelCollider>();
            wheels[i]->SetRadius(0.3f);
        }
    }

    SceneNode* car = nullptr;
    RigidBody* body = nullptr;
    WheelCollider* wheels[4] = {};
};

TEST_F(Vehicle, SettlesOnItsSuspensionDrivesBrakesAndSteers) {
    Steps(150);
    for (WheelCollider* wheel : wheels) {
        ASSERT_TRUE(wheel->IsGrounded());
        Vec3 position;
        Quat rotation;
        wheel->GetWorldPose(position, rotation);
        EXPECT_NEAR(position.y, 0.3f, 1e-4f); // resting on the floor
    }
    // At rest the four springs carry the weight: compression m g / 4 k.
    const float compression = 1000.0f * 9.81f / (4.0f * 35000.0f);
    EXPECT_NEAR(car->Position().y, 0.5f + 0.3f + 0.3f - compression, 1e-3f);
    EXPECT_NEAR(body->Velocity().y, 0.0f, 1e-3f);

    // Rear-wheel drive: 4 wheels x 300 N m / 0.3 m = ... two wheels give 2000 N, 2 m/s² forward.
    wheels[2]->SetMotorTorque(300.0f);
    wheels[3]->SetMotorTorque(300.0f);
    Steps(50);
    EXPECT_NEAR(body->Velocity().z, 2.0f, 0.05f);
    EXPECT_NEAR(body->Velocity().x, 0.0f, 1e-4f);
    EXPECT_GT(wheels[0]->Rpm(), 0.0f);

    // Steering the front wheels turns the body right as a bicycle would.
    wheels[0]->SetSteerAngle(20.0f);
    wheels[1]->SetSteerAngle(20.0f);
    Steps(1);
    const float expectedRate = body->Velocity().z * std::tan(20.0f * mathf::Deg2Rad) / 3.0f;
    EXPECT_NEAR(body->AngularVelocity().y, expectedRate, 0.01f);
    Vec3 position;
    Quat rotation;
    wheels[0]->GetWorldPose(position, rotation);
    // The axle turns with the steering; rolling turns the wheel about the axle only.
    EXPECT_NEAR(Vec3::Angle(rotation * Vec3::Right, car->Right()), 20.0f, 0.5f);
    wheels[0]->SetSteerAngle(0.0f);
    wheels[1]->SetSteerAngle(0.0f);
    body->SetAngularVelocity(Vec3::Zero);

    // Braking hard stops the car and never pushes it backwards.
    for (WheelCollider* wheel : wheels) {
        wheel->SetMotorTorque(0.0f);
        wheel->SetBrakeTorque(3000.0f);
    }
    Steps(100);
    EXPECT_NEAR(body->Velocity().z, 0.0f, 1e-4f);
}

TEST_F(Vehicle, WheelsWithoutGroundHangAtFullSuspension) {
    engine.DestroyImmediate(*engine.FindNode("floor"));
    Steps(5);
    for (WheelCollider* wheel : wheels) {
        EXPECT_FALSE(wheel->IsGrounded());
        Vec3 position;
        Quat rotation;
        wheel->GetWorldPose(position, rotation);
        EXPECT_NEAR(position.y, wheel->Node().Position().y - 0.3f, 1e-5f);
    }
    EXPECT_LT(body->Velocity().y, 0.0f); // falling
}

} // namespace
} // namespace platform::testing
