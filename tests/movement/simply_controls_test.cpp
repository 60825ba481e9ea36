// SimplyControls on a floor: its own controller, walking and facing the walk, the jump's speed
// from the defaults, and gravity in the air.
#include "movement/simply_controls.h"
#include "platform/physics/box_collider.h"
#include "tests/movement/movement_fixture.h"

#include <cmath>

namespace movement {
namespace {

using platform::Key;
using platform::Vec3;

class SimplyControlsTest : public movement_testing::MovementTest {
protected:
    SimplyControlsTest() {
        auto& box = floor.AddScript<platform::BoxCollider>();
        box.SetSize({100, 1, 100});
        floor.SetPosition({0, -0.5f, 0}); // top face at y = 0
        walker.SetPosition({0, 1, 0});    // the controller's feet on it
    }

    platform::SceneNode& floor = engine.CreateNode("Floor");
    platform::SceneNode& walker = engine.CreateNode("Walker");
    SimplyControls& controls = walker.AddScript<SimplyControls>();
};

TEST_F(SimplyControlsTest, AddsItsOwnControllerWhenCreated) {
    // No frame has run yet, so the controller must come from adding the script itself.
    ASSERT_NE(controls.controller.Get(), nullptr);
    EXPECT_EQ(controls.controller.Get(), walker.GetScript<platform::CharacterController>());
}

TEST_F(SimplyControlsTest, WalksByTheAxesAndFacesTheWalk) {
    Frames(2); // settle: grounded
    ASSERT_TRUE(controls.groundedPlayer);
    const Vec3 start = walker.Position();
    input.PressKey(Key::Right);
    input.PressKey(Key::Down);
    // A quarter second moves 0.5 on each axis, a speed of 2 per axis; the diagonal is not
    // shortened to unit length, so the whole step is about 0.71.
    Frame(0.25);
    EXPECT_NEAR(walker.Position().x - start.x, 0.5f, 1e-4f);
    EXPECT_NEAR(walker.Position().z - start.z, -0.5f, 1e-4f);
    EXPECT_NEAR((walker.Forward() - Vec3(1, 0, -1).Normalized()).Magnitude(), 0.0f, 1e-5f);
    input.ReleaseKey(Key::Right);
    input.ReleaseKey(Key::Down);
    Frame();
    EXPECT_NEAR((walker.Forward() - Vec3(1, 0, -1).Normalized()).Magnitude(), 0.0f, 1e-5f)
        << "standing still keeps the facing";
}

TEST_F(SimplyControlsTest, JumpsOffTheGroundWithTheDefaultsSpeed) {
    Frames(2);
    ASSERT_TRUE(controls.groundedPlayer);
    const float dt = 1.0f / 60.0f;
    input.PressKey(Key::Space);
    Frame(dt);
    // The two negative factors give 29.43 under the root. Gravity already acts in the jump's own
    // frame, so the velocity checked below is about 5.4249 - 0.1635 = 5.2614.
    const float jump = std::sqrt(1.0f * -3.0f * -9.81f);
    EXPECT_NEAR(jump, 5.4249f, 1e-4f);
    EXPECT_FLOAT_EQ(controls.playerVelocity.y, jump + -9.81f * dt);
    EXPECT_GT(walker.Position().y, 1.0f);
    // Held, not pressed again: no second jump; it rises, slows and falls back.
    float highest = walker.Position().y;
    // 120 frames are two seconds, while the flight lasts about 2 × 5.42 / 9.81 = 1.1 s, so the
    // walker is down again at the end. The ideal peak is 29.43 / 19.62 = 1.5, and the tolerance
    // takes up the error of moving in steps.
    for (int i = 0; i < 120; ++i) {
        Frame(dt);
        highest = std::max(highest, walker.Position().y);
    }
    EXPECT_NEAR(highest - 1.0f, 1.5f, 0.1f) << "about jump² / (2 × 9.81) high";
    EXPECT_TRUE(controls.groundedPlayer);
    EXPECT_NEAR(walker.Position().y, 1.0f, 0.1f);
}

TEST_F(SimplyControlsTest, NoJumpInTheAir) {
    // The feet are four units above the floor. The velocity after 0.1 s is gravity's -9.81 × 0.1
    // alone; a jump would have added about 5.42.
    walker.SetPosition({0, 5, 0});
    input.PressKey(Key::Space);
    Frame(0.1);
    EXPECT_FALSE(controls.groundedPlayer);
    EXPECT_FLOAT_EQ(controls.playerVelocity.y, -0.981f);
}

} // namespace
} // namespace movement
