// The needle: speed and shake per reversal, how long a press strokes, the long frame, placement on
// the surface and over empty space.
#include "crafting/tattoo_needle.h"
#include "tests/crafting/felt_fixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string_view>
#include <vector>

namespace crafting::testing {
namespace {

using gameflow::CameraManager;
using gameflow::CameraStates;
using platform::Vec3;

class TattooNeedleTest : public FeltFixture {
protected:
    // The needle on a node of its own (the step's punch in scale would move a step node's
    // children), its tip a child; the pad in the scene as usual.
    void LoadNeedle(float increase = 0.1f, float moveDistance = 1.0f) {
        Load(PadShape{{{0.0f, 0.0f, 0.0f}}, {{0.0f, 0.0f, 0.0f}}, {0}},
             [&](platform::SceneNode& padNode) {
                 needleNode = &engine.CreateNode("Needle", padNode.GetScene());
                 needle = &needleNode->AddScript<TattooNeedle>();
                 tip = &engine.CreateNode("Tip", padNode.GetScene(), needleNode);
                 needle->m_ToolObject = tip;
                 needle->m_IncreaseValue = increase;
                 needle->m_MoveDistance = moveDistance;
                 needle->m_DeformationLayer = 1 << kFeltLayer;
             });
        Frame();
        ExpectNoErrors();
    }
    CameraStates CameraState() { return CameraManager::Instance()->CameraState(); }
    float ShakeRequested() { return CameraManager::Instance()->ShakeData.PositionMagnitude; }

    platform::SceneNode* needleNode = nullptr;
    TattooNeedle* needle = nullptr;
    platform::SceneNode* tip = nullptr;
};

// With a half-stroke shorter than any frame's travel, every frame reverses once.
TEST_F(TattooNeedleTest, SpeedAndShakeFollowTheReversals) {
    LoadNeedle();
    struct Case {
        float increase;
        int reversals;
        float speed;
    };
    const auto gentle = [](int n) { return 10.0f - 9.0f * std::pow(0.9f, static_cast<float>(n)); };
    for (const Case c :
         {Case{0.1f, 1, 1.9f}, Case{0.1f, 2, gentle(2)}, Case{0.1f, 10, gentle(10)},
          Case{0.0f, 5, 1.0f}, Case{-1.0f, 5, 1.0f}, Case{1.0f, 1, 10.0f}, Case{3.0f, 1, 10.0f}}) {
        SCOPED_TRACE(::testing::Message() << "increase " << c.increase << ", " << c.reversals);
        needle->m_IncreaseValue = c.increase;
        needle->m_MoveDistance = 1e-4f;
        Press({0.0f, 0.0f, 0.0f});
        for (int i = 0; i < c.reversals; ++i) {
            Frame();
        }
        EXPECT_NEAR(needle->m_Speed, c.speed, 1e-5f);
        EXPECT_NEAR(ShakeRequested(), c.speed / 10.0f * 0.05f, 1e-6f);
        input.ReleasePointer();
        Frame();
    }
}

TEST_F(TattooNeedleTest, FirstReversalAsksForAShakeOfPointZeroZeroNineFive) {
    LoadNeedle();
    needle->m_MoveDistance = 1e-4f;
    Press({0.0f, 0.0f, 0.0f});
    Frame();
    EXPECT_FLOAT_EQ(ShakeRequested(), 0.0095f);
}

// Each case is a frame's pointer events after an idle needle; a release in the frame of its press
// is a tap already over, and a release that ends an earlier press before a new one keeps stroking.
TEST_F(TattooNeedleTest, AStrokeLastsExactlyAsLongAsAPressHolds) {
    LoadNeedle();
    struct Case {
        const char* name;
        std::vector<const char*> frame; // "down", "up" over the pad, in order
        bool stroking;
        CameraStates camera;
    };
    const Case cases[] = {
        {"a press", {"down"}, true, CameraStates::Felting},
        {"a tap in one frame", {"down", "up"}, false, CameraStates::Start},
        {"two taps in one frame", {"down", "up", "down", "up"}, false, CameraStates::Start},
        {"a tap, then a press", {"down", "up", "down"}, true, CameraStates::Felting},
        {"a release with nothing held", {"up"}, false, CameraStates::Start},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* event : c.frame) {
            if (std::string_view(event) == "down") {
                Press({0.0f, 0.0f, 0.0f});
            } else {
                input.ReleasePointer();
            }
        }
        Frame();
        EXPECT_EQ(needle->m_IsMoving, c.stroking);
        EXPECT_EQ(CameraState(), c.camera);
        Frame();
        EXPECT_EQ(needle->m_IsMoving, c.stroking) << "a frame later, nothing new";
        input.ReleasePointer();
        Frame();
        EXPECT_FALSE(needle->m_IsMoving) << "every release ends it";
        EXPECT_EQ(CameraState(), CameraStates::Start);
    }
}

TEST_F(TattooNeedleTest, HiddenWhileHeldItFramesTheCameraBackAsARelease) {
    LoadNeedle();
    Press({0.0f, 0.0f, 0.0f});
    Frame();
    ASSERT_EQ(CameraState(), CameraStates::Felting);
    needleNode->SetActive(false); // the felt step ends under the finger
    EXPECT_EQ(CameraState(), CameraStates::Start);
    EXPECT_FALSE(needle->m_IsMoving);
    input.ReleasePointer();
    Frame();
    EXPECT_EQ(CameraState(), CameraStates::Start);
    // Hidden while not held: nothing to hand back.
    needleNode->SetActive(true);
    CameraManager::Instance()->SetCameraState(CameraStates::Felting);
    needleNode->SetActive(false);
    EXPECT_EQ(CameraState(), CameraStates::Felting);
}

TEST_F(TattooNeedleTest, ALongFrameReversesOnceAndDropsTheSurplus) {
    LoadNeedle();
    needle->m_MoveDistance = 0.1f;
    Press({0.0f, 0.0f, 0.0f});
    Frame(0.3); // 0.3 covered of a 0.1 half-stroke
    EXPECT_EQ(needle->m_CurrentDistance, 0.0f);
    EXPECT_FALSE(needle->m_IsMovingForward);
    EXPECT_FLOAT_EQ(needle->m_Speed, 1.9f);
    EXPECT_NEAR(tip->LocalPosition().z, 0.3f, 1e-6f) << "the overshoot stays for the frame";
    Frame(0.01);
    EXPECT_NEAR(tip->LocalPosition().z, -0.019f, 1e-6f) << "backward from the rest position";
}

TEST_F(TattooNeedleTest, SitsOnTheSurfaceFacingThePivotAndStaysOverEmptySpace) {
    LoadNeedle();
    const Vec3 local(3.0f, 2.0f, 0.0f);
    Press(local);
    Frame();
    const Vec3 hitPoint = pad->TransformPoint({local.x, local.y, 0.1f}); // the box's top face
    EXPECT_NEAR((needleNode->Position() - hitPoint).Magnitude(), 0.0f, 1e-4f);
    const Vec3 facing = (pad->Position() - hitPoint).Normalized();
    EXPECT_NEAR(Vec3::Dot(needleNode->Forward(), facing), 1.0f, 1e-5f);

    const Vec3 placed = needleNode->Position();
    input.MovePointer(1.0f, 1.0f); // off the pad's box
    pad->SetLayer(kFeltLayer + 1); // and off the layer mask, to be sure
    const float distance = needle->m_CurrentDistance;
    Frame();
    EXPECT_EQ(needleNode->Position(), placed);
    EXPECT_GT(needle->m_CurrentDistance, distance) << "keeps stroking";
    EXPECT_EQ(CameraState(), CameraStates::Felting);
    input.ReleasePointer();
    Frame();
    EXPECT_EQ(CameraState(), CameraStates::Start) << "also without a hit";
}

} // namespace
} // namespace crafting::testing
