// The camera rig: framings per state, the follow, the level zoom and the timed shake.
#include "gameflow/camera_manager.h"
#include "platform/media/curve.h"
#include "platform/tween/tweens.h"
#include "view_fixture.h"

#include <cmath>

namespace gameflow::testing {
namespace {

using platform::SceneNode;
using platform::Tweens;
using platform::Vec3;

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The first vector is compared with the hand's local position and the second with the rotator's
// local angles. The third value is not compared in these tests.
const CameraData kStart{{0.0f, 1.0f, -5.0f}, {30.0f, 0.0f, 0.0f}, 1.0f};
const CameraData kFelting{{0.0f, 0.5f, -2.0f}, {60.0f, 10.0f, 0.0f}, 0.5f};
const CameraData kWin{{2.0f, 3.0f, -6.0f}, {20.0f, 45.0f, 0.0f}, 0.8f};

// The node pointers are null until Build has run, and the engine's scene owns what they point to,
// so a test calls Build before it uses Rig or the camera readers.
class CameraManagerTest : public ViewFixture {
protected:
    // Holder > Rotator > Hand > Zoom > Camera, a target, and framings for Start, Felting and
    // WinLevel (none for Idle and FailLevel).
    void Build() {
        Load([&](platform::Engine& e, platform::Scene& s) {
            SceneNode& rig = e.CreateNode("Rig", s);
            holder = &e.CreateNode("Holder", s);
            rotator = &e.CreateNode("Rotator", s, holder);
            hand = &e.CreateNode("Hand", s, rotator);
            zoom = &e.CreateNode("Zoom", s, hand);
            // Starts away from zero so that the easing to the origin on enabling can be observed.
            zoom->SetLocalPosition({0.0f, 0.0f, 3.0f});
            cameraNode = &e.CreateNode("Camera", s, zoom);
            target = &e.CreateNode("Target", s);
            target->SetPosition({10.0f, 0.0f, 0.0f});
            // Scripts of a scene being built wait for the whole scene, so the rig is set up
            // before its creation and enabled hooks run.
            rig_ = &rig.AddScript<CameraManager>();
            rig_->GameCamera = &cameraNode->AddScript<platform::Camera>();
            rig_->m_Holder = holder;
            rig_->m_Rotator = rotator;
            rig_->m_Hand = hand;
            rig_->m_Zoom = zoom;
            rig_->Target = target;
            // With physics steps of 0.02 s this gives 5 × 0.02 = 0.1, the share of the remaining
            // distance the holder covers per step.
            rig_->m_Smoothness = 5.0f;
            rig_->CameraPositions.Set(CameraStates::Start, kStart);
            rig_->CameraPositions.Set(CameraStates::Felting, kFelting);
            rig_->CameraPositions.Set(CameraStates::WinLevel, kWin);
        });
    }

    CameraManager& Rig() { return *rig_; }
    Vec3 CameraOffset() const { return cameraNode->LocalPosition(); }
    Vec3 CameraAngles() const { return cameraNode->LocalEulerAngles(); }

    CameraManager* rig_ = nullptr;
    SceneNode* holder = nullptr;
    SceneNode* rotator = nullptr;
    SceneNode* hand = nullptr;
    SceneNode* zoom = nullptr;
    SceneNode* cameraNode = nullptr;
    SceneNode* target = nullptr;
};

TEST_F(CameraManagerTest, OnlyAChangeOfStateWithAFramingMovesTheRig) {
    Build();
    struct Case {
        CameraStates state;
        bool moves;
        const CameraData* framing; // where the rig is once the move is over
    };
    // The rows form a sequence: each starts from the state and pose left by the one before, so
    // reordering them changes what is expected.
    const Case cases[] = {
        {CameraStates::Idle, false, nullptr},      // the state it already has
        {CameraStates::Start, true, &kStart},      //
        {CameraStates::Start, false, &kStart},     // again
        {CameraStates::FailLevel, false, &kStart}, // no framing: the rig stays
        {CameraStates::WinLevel, true, &kWin},     //
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        Rig().SetCameraState(c.state);
        EXPECT_EQ(Rig().CameraState(), c.state);
        // The previous row's move has run out by now, so a tween counted here was started by this
        // call. A move puts one on the rotator and one on the hand.
        EXPECT_EQ(Tweens::CountTweensOf(*rotator), c.moves ? 1 : 0);
        EXPECT_EQ(Tweens::CountTweensOf(*hand), c.moves ? 1 : 0);
        // Slightly over a second, after which a started move is expected to have arrived.
        Seconds(1.05);
        if (c.framing != nullptr) {
            ExpectNear(hand->LocalPosition(), c.framing->Position);
            ExpectNear(rotator->LocalEulerAngles(), c.framing->Rotation, 1e-2f);
        }
    }
    EXPECT_EQ(Rig().CurrentCameraPosition().Position, kWin.Position);
    Rig().SetCameraState(CameraStates::FailLevel);
    // Entering a state without a framing is allowed and leaves the rig alone, but asking for that
    // state's framing throws.
    EXPECT_THROW(Rig().CurrentCameraPosition(), platform::MissingKeyError);
}

TEST_F(CameraManagerTest, ANewStateStopsTheRunningFramingAndEasesOnFromWhereTheRigIs) {
    Build();
    Rig().SetCameraState(CameraStates::Felting);
    Seconds(0.2);
    const Vec3 midway = hand->LocalPosition();
    // These two guards make sure the hand has left its origin and has not yet arrived; otherwise
    // the interruption below would prove nothing.
    ASSERT_NE(midway, kFelting.Position);
    ASSERT_NE(midway, Vec3::Zero);
    Rig().SetCameraState(CameraStates::Start);
    // Had the earlier move been left running, the hand would carry two tweens pulling toward
    // different places.
    EXPECT_EQ(Tweens::CountTweensOf(*hand), 1) << "the felting move was stopped";
    Frames(1);
    // One frame on, the hand left from where the felting move had got to, toward Start.
    EXPECT_LT((hand->LocalPosition() - kStart.Position).Magnitude(),
              (midway - kStart.Position).Magnitude());
    Seconds(1.05);
    ExpectNear(hand->LocalPosition(), kStart.Position);
    ExpectNear(rotator->LocalEulerAngles(), kStart.Rotation, 1e-2f);
}

TEST_F(CameraManagerTest, TheHolderFollowsTheTargetEachPhysicsStepExceptInTheWinState) {
    Build();
    Frames(1, 0.02); // one physics step: a tenth of the way at 5 per second
    ExpectNear(holder->Position(), {1.0f, 0.0f, 0.0f});
    // Only the angle to this rotation is compared, and it has to shrink from one step to the next;
    // the exact rotation is not pinned down.
    const platform::Quat look = platform::Quat::LookRotation({1.0f, 1.0f, 1.0f});
    const float before = platform::Quat::Angle(holder->Rotation(), look);
    Frames(1, 0.02);
    // A tenth of what is left, not of the whole distance: 1 + (10 - 1) × 0.1 = 1.9.
    ExpectNear(holder->Position(), {1.9f, 0.0f, 0.0f});
    EXPECT_LT(platform::Quat::Angle(holder->Rotation(), look), before);

    // The rig is not told directly; the change of game state alone has to stop the follow. The
    // position is compared exactly afterwards, since a frozen holder must not drift at all.
    Game().SetGameState(GameStates::GameComplete);
    const Vec3 frozen = holder->Position();
    Frames(5, 0.02);
    EXPECT_EQ(holder->Position(), frozen);

    // Playing lifts the stop of the win state, so the missing target is what keeps the holder
    // still in the next frames.
    Game().SetGameState(GameStates::Playing);
    Rig().Target = nullptr;
    Frames(5, 0.02);
    EXPECT_EQ(holder->Position(), frozen) << "no target, no follow";
}

TEST_F(CameraManagerTest, TheZoomEasesToItsOriginWhenEnabledAndAlongForwardOnLevelLoads) {
    Build();
    // Enabling the rig during the load started this move, from z 3 to the origin, without a call
    // from the test.
    Seconds(1.05);
    ExpectNear(zoom->LocalPosition(), Vec3::Zero);
    GameManager::OnLevelLoaded().Raise();
    Seconds(1.05);
    ExpectNear(zoom->LocalPosition(), {0.0f, 0.0f, 2.0f});
    // The argument 3 ends at z 6, three times the z 2 reached after the level load.
    Rig().UpdateLevelZoom(3);
    Seconds(1.05);
    ExpectNear(zoom->LocalPosition(), {0.0f, 0.0f, 6.0f});

    // A baseline is taken instead of a fixed number, so handlers of other subscribers do not
    // affect the comparison. Disabling and enabling must leave it unchanged, and destroying the
    // rig must lower it by one.
    const std::size_t handlers = GameManager::OnLevelLoaded().Count();
    Rig().SetEnabled(false);
    Rig().SetEnabled(true);
    EXPECT_EQ(GameManager::OnLevelLoaded().Count(), handlers) << "enabling again adds no twin";
    // The rig and its node are gone from here on, so Rig() must not be used again in this test.
    engine.DestroyImmediate(Rig().Node());
    EXPECT_EQ(GameManager::OnLevelLoaded().Count(), handlers - 1);
    GameManager::OnLevelLoaded().Raise(); // reaches no destroyed rig
}

// The timed shake with a constant curve, so that each frame's amplitude is the magnitude itself.
class TimedShakeTest : public CameraManagerTest {
protected:
    // The curve is replaced after the scene is built and before a test requests a shake.
    void SetUp() override {
        Build();
        Rig().ShakeData.EaseCurve = platform::Curve::Constant(0.0f, 1.0f, 1.0f);
    }
    // Asks the engine whether the routine is live, which is separate from whether the rig still
    // stores a handle to it.
    bool Running() { return engine.Routines().IsRunning(Rig().m_ShakeRoutine); }
};

TEST_F(TimedShakeTest, ShakesForItsDurationThenSitsAtTheLocalOrigin) {
    struct Case {
        bool position;
        bool rotation;
        float delay;
    };
    const Case cases[] = {{true, false, 0.0f}, {false, true, 0.0f}, {true, true, 0.1f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.position) + std::to_string(c.rotation));
        Rig().ShakeData.ShakePosition = c.position;
        Rig().ShakeData.ShakeRotation = c.rotation;
        Rig().ShakeData.Delay = c.delay;
        if (c.delay == 0.0f) {
            // In the rotation-only case no frame may count as moved, so this offset has to be gone
            // by the first frame even though position is not shaken. It is left out with a delay,
            // because a frame spent waiting at (5, 5, 5) would count as moved and break the 0.1
            // bound.
            cameraNode->SetLocalPosition({5.0f, 5.0f, 5.0f}); // the shake starts from the origin
        }
        Rig().Shake(0.0f);
        int moved = 0;
        int turned = 0;
        // 40 frames of 0.01 s make 0.4 s: enough for the longest case, 0.1 s of delay and 0.2 s of
        // shake, with 0.1 s left to show the camera at rest.
        for (int frame = 0; frame < 40; ++frame) {
            Frames(1);
            // The comparison adds 1 for a displaced frame and 0 otherwise, so the sum is the
            // number of frames shaken.
            moved += CameraOffset() != Vec3::Zero;
            turned += CameraAngles().Magnitude() > 1e-4f;
            if (c.position) {
                EXPECT_EQ(CameraOffset().z, 0.0f) << "the z axis has no weight";
                EXPECT_LE(std::fabs(CameraOffset().x), 0.1f);
            }
        }
        // 0.2 s of 0.01 s frames, give or take the frame the last decrement lands in.
        EXPECT_NEAR(moved, c.position ? 20 : 0, c.position ? 1 : 0);
        EXPECT_NEAR(turned, c.rotation ? 20 : 0, c.rotation ? 1 : 0);
        EXPECT_EQ(CameraOffset(), Vec3::Zero);
        EXPECT_EQ(CameraAngles(), Vec3::Zero);
        EXPECT_FALSE(Running());
        // The stored handle has to be cleared as well, not merely refer to a finished routine.
        EXPECT_TRUE(Rig().m_ShakeRoutine.IsNone());
    }
}

TEST_F(TimedShakeTest, ARequestWhileShakingUpdatesTheMagnitudeAndStartsNoSecondShake) {
    Rig().Shake(0.0f);
    EXPECT_FLOAT_EQ(Rig().ShakeData.PositionMagnitude, 0.1f) << "magnitude 0 changes nothing";
    // No frame has run yet, so the working magnitude is set within the call itself.
    EXPECT_FLOAT_EQ(Rig().m_PositionShakeMagnitude, 0.1f);
    Frames(2);
    Rig().Shake(0.03f);
    EXPECT_FLOAT_EQ(Rig().ShakeData.PositionMagnitude, 0.03f);
    // One live routine for this owner: the second request fed the running shake and did not start
    // another.
    EXPECT_EQ(engine.Routines().LiveCount(&Rig()), 1u);
    Frames(1);
    EXPECT_FLOAT_EQ(Rig().m_PositionShakeMagnitude, 0.03f) << "the running shake follows";
    EXPECT_LE(std::fabs(CameraOffset().x), 0.03f);
    EXPECT_LE(std::fabs(CameraOffset().y), 0.03f);
}

TEST_F(TimedShakeTest, ClearingIsShakeAllowedEndsTheShakeAndBlocksNewOnes) {
    // Far longer than the few frames run here, so the shake cannot end by running out of time.
    Rig().ShakeData.Durration = 5.0f;
    Rig().Shake(0.0f);
    Frames(3);
    ASSERT_NE(CameraOffset(), Vec3::Zero);
    Rig().IsShakeAllowed = false;
    Frames(1); // the frame check ends the loop
    EXPECT_NE(CameraOffset(), Vec3::Zero);
    Frames(1); // one frame later the camera is home
    EXPECT_EQ(CameraOffset(), Vec3::Zero);
    EXPECT_FALSE(Running());
    Rig().Shake(0.5f);
    EXPECT_FALSE(Running());
    EXPECT_FLOAT_EQ(Rig().ShakeData.PositionMagnitude, 0.5f) << "the magnitude is still stored";
}

TEST_F(TimedShakeTest, AShakeWithOtherDataRunsOnItsOwnCopy) {
    CameraShakeData other = Rig().ShakeData;
    // The rig's own data leaves z without weight, while this copy moves z alone, so the axis that
    // moves tells which data the shake runs on.
    other.PositionAxis = {0.0f, 0.0f, 1.0f};
    other.PositionMagnitude = 0.5f;
    Rig().DoShakeRoutine(other, 0.0f);
    other.PositionMagnitude = 9.0f; // the caller's object is not read again
    Frames(2);
    EXPECT_FLOAT_EQ(Rig().m_PositionShakeMagnitude, 0.5f);
    EXPECT_EQ(CameraOffset().x, 0.0f);
    EXPECT_LE(std::fabs(CameraOffset().z), 0.5f);
}

TEST_F(CameraManagerTest, TheContinuousShakeOperationsWithoutATween) {
    Build();
    // Only errors added by the two calls below matter, so whatever was logged during the build is
    // set aside.
    const std::size_t errorsBefore = log.Count(platform::LogLevel::Error);
    Rig().StopShakeCamera();
    Rig().ShakeCamera();
    EXPECT_EQ(log.Count(platform::LogLevel::Error), errorsBefore);
    Rig().m_StartSpeed = 1.0f;
    Rig().m_IncreaseValue = 1.5f;
    Rig().m_MaxSpeed = 2.0f;
    // Puts the speed at m_StartSpeed, the 1 from which the increases below multiply.
    Rig().ShakeCamera();
    for (int i = 0; i < 4; ++i) {
        Rig().IncreaseShake();
    }
    // The cap is compared before multiplying, so the speed may pass it once: 1 and 1.5 are below 2
    // and are raised, while 2.25 is not. The last two of the four calls therefore change nothing.
    EXPECT_FLOAT_EQ(Rig().m_Speed, 2.25f) << "1 × 1.5 × 1.5, then at the cap";
    EXPECT_EQ(log.CountText("Increasing speed 1"), 2u);
}

} // namespace
} // namespace gameflow::testing
