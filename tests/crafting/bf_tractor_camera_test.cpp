// The follow camera's lagging step and the display spinner's turn.
#include "crafting/bf_rotator_display.h"
#include "crafting/bf_tractor_camera.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_node.h"

#include <gtest/gtest.h>

namespace crafting::testing {
namespace {

using platform::Vec3;

TEST(TractorCamera, EachPhysicsStepCoversItsShareOfTheWayBehindAndLooksAhead) {
    platform::Engine engine;
    engine.SetConsoleLogging(false);
    platform::SceneNode& tractor = engine.CreateNode("Tractor");
    tractor.SetPosition({10.0f, 0.0f, 0.0f});
    // Facing +x and a little up: forward (cos 30, sin 30, 0).
    tractor.SetRotation(platform::Quat::Euler(-30.0f, 90.0f, 0.0f));
    platform::SceneNode& cameraNode = engine.CreateNode("Camera");
    auto& follow = cameraNode.AddScript<BF_TractorCamera>();
    follow.target = &tractor;
    follow.offset = {0.0f, 3.0f, 0.0f};
    follow.smoothSpeed = 1.5f; // clamped to 1: at the desired place after one step
    engine.Step(0.02);
    const Vec3 f = tractor.Forward();
    // The distance of 8 scales only x and z, while the vertical part of forward counts once. With
    // f about (0.866, 0.5, 0) the camera belongs near (3.07, 2.5, 0).
    const Vec3 desired =
        Vec3(10.0f, 0.0f, 0.0f) + Vec3(0.0f, 3.0f, 0.0f) - Vec3(8.0f * f.x, f.y, 8.0f * f.z);
    EXPECT_LT((cameraNode.Position() - desired).Magnitude(), 1e-4f);
    // The look point mirrors this ahead of the tractor but leaves out the offset, giving about
    // (16.93, 0.5, 0).
    const Vec3 look = Vec3(10.0f, 0.0f, 0.0f) + Vec3(8.0f * f.x, f.y, 8.0f * f.z);
    EXPECT_LT((follow.smoothedLook - look).Magnitude(), 1e-4f);
    // The view direction is measured from where the camera stands after the move, not before it.
    EXPECT_LT((cameraNode.Forward() - (look - desired).Normalized()).Magnitude(), 1e-4f);

    // A quarter of the way per step from there.
    follow.smoothSpeed = 0.25f;
    // The desired place shifts by 4 along x with the tractor, so one step at 0.25 moves the camera
    // by 1. Two physics steps in the same call would give 1.75 and fail.
    tractor.SetPosition({14.0f, 0.0f, 0.0f});
    engine.Step(0.02);
    EXPECT_LT((cameraNode.Position() - (desired + Vec3(1.0f, 0.0f, 0.0f))).Magnitude(), 1e-4f);
}

TEST(RotatorDisplay, TurnsAboutTheWorldVerticalByItsSpeedTimesTheFrame) {
    platform::Engine engine;
    engine.SetConsoleLogging(false);
    platform::SceneNode& node = engine.CreateNode("Display");
    node.SetRotation(platform::Quat::Euler(20.0f, 0.0f, 0.0f));
    node.AddScript<BF_RotatorDisplay>().RotSpeed = 45.0f;
    for (int i = 0; i < 10; ++i) {
        engine.Step(0.1);
    }
    // Ten frames of 0.1 s at 45 degrees a second make 45 degrees. The turn stands on the left of
    // the product, so it is about the world's vertical; on the right it would be about the node's
    // own tilted axis.
    const platform::Quat expected =
        platform::Quat::Euler(0.0f, 45.0f, 0.0f) * platform::Quat::Euler(20.0f, 0.0f, 0.0f);
    EXPECT_LT(platform::Quat::Angle(node.Rotation(), expected), 0.01f);
}

} // namespace
} // namespace crafting::testing
