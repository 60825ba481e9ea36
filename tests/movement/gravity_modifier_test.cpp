// GravityModifier: the relative force it gives the constant force, floating or authored.
#include "movement/physics/gravity_modifier.h"
#include "platform/physics/constant_force.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "tests/movement/movement_fixture.h"

namespace VexmorLibrary::Tools::Physics {
namespace {

using platform::Vec3;

// Checks which force GravityModifier writes into the ConstantForce on the same node, and its
// effect on a body of mass 1. The tests set the modifier's fields, run frames and read the force
// back, since the modifier acts through that component.
class GravityModifierTest : public movement_testing::MovementTest {
protected:
    GravityModifierTest() {
        body.SetUseGravity(true);
        body.SetMass(1.0f);
    }

    platform::SceneNode& node = engine.CreateNode("Balloon");
    platform::RigidBody& body = node.AddScript<platform::RigidBody>();
    platform::ConstantForce& force = node.AddScript<platform::ConstantForce>();
    GravityModifier& modifier = node.AddScript<GravityModifier>();
};

TEST_F(GravityModifierTest, AFloatingBodyCancelsTheWorldsGravity) {
    // An unusual strength, so the 4 expected below must have been read from the world.
    platform::Physics::SetGravity({0, -4, 0});
    modifier.isFloating = true;
    // Has to be overwritten, because a floating body takes its factor from gravity.
    modifier.gravityFactor = 123.0f;
    // One second; without the upward force the body would fall about 0.5 * 4 * 1 = 2 units.
    Frames(50, 0.02);
    EXPECT_FLOAT_EQ(modifier.gravityFactor, 4.0f);
    EXPECT_EQ(force.RelativeForce(), Vec3(0, 4, 0));
    EXPECT_NEAR(node.Position().y, 0.0f, 1e-4f) << "a unit mass floats where it is";
}

TEST_F(GravityModifierTest, OtherwiseTheAuthoredFactorIsTheForce) {
    node.SetRotation(platform::Quat::Euler(0, 0, 90)); // the force is in the node's own axes
    modifier.gravityFactor = 2.5f;
    Frame(0.02);
    EXPECT_FLOAT_EQ(modifier.gravityFactor, 2.5f);
    EXPECT_EQ(force.RelativeForce(), Vec3(0, 2.5f, 0));
    // The world-space force stays unused, so the push turns with the node.
    EXPECT_EQ(force.Force(), Vec3::Zero);
}

TEST_F(GravityModifierTest, WithoutAConstantForceItIsReported) {
    platform::SceneNode& bare = engine.CreateNode("Bare");
    bare.AddScript<GravityModifier>();
    // The message is looked for after a frame has run, not right after adding the component.
    Frame();
    EXPECT_TRUE(log.Contains("GravityModifier needs a ConstantForce"));
}

} // namespace
} // namespace VexmorLibrary::Tools::Physics
