// MoveWithMouse: the plane depth from the probe, kept when the probe misses, and the glide.
#include "crafting/move_with_mouse.h"
#include "platform/camera/camera.h"
#include "platform/input/scripted_source.h"
#include "platform/log/log.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/engine.h"

#include <gtest/gtest.h>
#include <string>

namespace crafting::testing {
namespace {

using platform::Vec3;

// A perspective main camera at the origin looking along +z, a probe target (a box on layer 3) and
// the follower.
class MoveWithMouseTest : public ::testing::Test {
protected:
    MoveWithMouseTest() {
        engine.SetConsoleLogging(false);
        engine.GetLogger().AddSink(&log);
        engine.GetInput().AttachSource(&input);
        input.SetScreen(platform::ScreenInfo::Whole(platform::ScreenSize{100, 100}));
        platform::SceneNode& cameraNode = engine.CreateNode("Camera");
        cameraNode.SetTag(std::string(platform::Camera::kMainCameraTag));
        camera = &cameraNode.AddScript<platform::Camera>();
        board = &engine.CreateNode("Board");
        board->SetLayer(3);
        board->AddScript<platform::BoxCollider>().SetSize({4.0f, 4.0f, 1.0f});
        follower = &engine.CreateNode("Follower").AddScript<MoveWithMouse>();
        follower->speedMove = 1000.0f; // one frame reaches the target
        follower->overrideTargetZ = true;
        follower->overrideTargetZValue = board;
        follower->overrideZValue = 7.0f;
    }

    platform::LogCapture log;
    platform::ScriptedSource input;
    platform::Engine engine;
    platform::Camera* camera = nullptr;
    platform::SceneNode* board = nullptr;
    MoveWithMouse* follower = nullptr;
};

// The board's near face is at its z − 0.5; a probe that misses (pointer off the board, or the
// board beyond 100 units) keeps the depth of the frame before.
TEST_F(MoveWithMouseTest, ThePlaneDepthComesFromTheProbeAndStaysWhenItMisses) {
    struct Case {
        float boardZ;
        float pointerX;
        float expectedZ;
    };
    for (const Case c : {Case{10.0f, 50.0f, 9.5f}, Case{20.0f, 2.0f, 9.5f},
                         Case{20.0f, 50.0f, 19.5f}, Case{150.0f, 50.0f, 19.5f}}) {
        SCOPED_TRACE(::testing::Message() << "board at " << c.boardZ << ", pointer " << c.pointerX);
        board->SetPosition({0.0f, 0.0f, c.boardZ});
        input.MovePointer(c.pointerX, 50.0f);
        engine.Step(0.01);
        EXPECT_NEAR(follower->overrideZValue, c.expectedZ, 1e-4f);
        const Vec3 expected = camera->ScreenToWorldPoint({c.pointerX, 50.0f, c.expectedZ});
        EXPECT_NEAR((follower->Node().Position() - expected).Magnitude(), 0.0f, 1e-3f);
    }
}

TEST_F(MoveWithMouseTest, GlidesPartOfTheWayWithTheOffset) {
    follower->overrideTargetZ = false;
    follower->overrideZ = true;
    follower->overrideZValue = 10.0f;
    follower->offset = {1.0f, 0.0f, 2.0f};
    follower->speedMove = 25.0f; // a quarter of the way in a 0.01 s frame
    input.MovePointer(50.0f, 50.0f);
    engine.Step(0.01);
    EXPECT_NEAR((follower->Node().Position() - Vec3(0.25f, 0.0f, 3.0f)).Magnitude(), 0.0f, 1e-4f);
}

} // namespace
} // namespace crafting::testing
