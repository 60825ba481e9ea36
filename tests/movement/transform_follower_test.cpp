// TransformFollower: the offset in the target's axes or the world's, looking at a second target
// or copying the target's turn, and the warning every frame without a target.
#include "movement/transform_follower.h"
#include "tests/movement/movement_fixture.h"

namespace movement {
namespace {

using platform::Quat;
using platform::Vec3;

class TransformFollowerTest : public movement_testing::MovementTest {
protected:
    TransformFollowerTest() {
        // Turned 90 degrees, the target faces world +x, so the offset (0, 2, -5) becomes (-5, 2,
        // 0) in the world and the follower belongs at (5, 2, 0). In world space the offset is
        // added unturned, giving (10, 2, -5).
        target.SetPosition({10, 0, 0});
        target.SetRotation(Quat::Euler(0, 90, 0));
        follower.target.Reset(&target);
        follower.targetLookAt.Reset(&lookAt);
        follower.offsetPosition = {0, 2, -5};
    }

    platform::SceneNode& target = engine.CreateNode("Target");
    platform::SceneNode& lookAt = engine.CreateNode("LookAt");
    platform::SceneNode& node = engine.CreateNode("Camera");
    TransformFollower& follower = node.AddScript<TransformFollower>();
};

TEST_F(TransformFollowerTest, OffsetsInTheTargetsAxesOrTheWorlds) {
    follower.lookAt = false;
    Frame();
    EXPECT_NEAR((node.Position() - Vec3(5, 2, 0)).Magnitude(), 0.0f, 1e-5f) << "behind the target";
    EXPECT_LT(Quat::Angle(node.Rotation(), target.Rotation()), 1e-3f);
    follower.offsetPositionSpace = Space::World;
    Frame();
    EXPECT_NEAR((node.Position() - Vec3(10, 2, -5)).Magnitude(), 0.0f, 1e-5f);
}

TEST_F(TransformFollowerTest, LooksAtTheSecondTargetWithTheOffset) {
    follower.offsetPositionSpace = Space::World;
    // The world offset puts the follower at (10, 2, -5), level with this point and 10 behind it,
    // so it looks straight along +z.
    lookAt.SetPosition({10, 2, 5});
    follower.offsetRotation = {0, 0, 0};
    Frame();
    EXPECT_NEAR((node.Forward() - Vec3::Forward).Magnitude(), 0.0f, 1e-5f);
    // offsetRotation is added to the looked-at point, not used as angles: from (10, 2, -5) the
    // point (10, 2 - 7, 5) lies in the direction (0, -7, 10).
    follower.offsetRotation = {0, -7, 0}; // the point is straight below the follower's height
    Frame();
    EXPECT_NEAR((node.Forward() - Vec3(0, -7, 10).Normalized()).Magnitude(), 0.0f, 1e-5f);
}

TEST_F(TransformFollowerTest, WithoutATargetItOnlyWarnsEveryFrame) {
    // Only the followed target is cleared and targetLookAt stays set, so the missing target alone
    // must stop the move, with one warning for each of the four frames.
    follower.target.Reset();
    node.SetPosition({1, 2, 3});
    Frames(4);
    EXPECT_EQ(node.Position(), Vec3(1, 2, 3));
    ASSERT_EQ(log.Count(platform::LogLevel::Warning), 4u);
    EXPECT_EQ(log.Entries()[0].text, "Missing target ref ! (TransformFollower on node 'Camera')");
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
}

} // namespace
} // namespace movement
