// RunnerMovement under a finger on the joystick: the ahead clamp, the strict dead test, the
// one-second cap on a step, the path frame's axes and the turn toward the stick.
#include "movement/runner_movement.h"
#include "tests/movement/movement_fixture.h"

#include <string>

namespace movement {
namespace {

using platform::Quat;
using platform::Vec2;
using platform::Vec3;

class RunnerMovementTest : public movement_testing::MovementTest {
protected:
    RunnerMovementTest() {
        runner.joystick.Reset(&stick);
        runner.m_Tpath.Reset(&path);
    }

    platform::Joystick& stick = MakeJoystick();
    platform::SceneNode& path = engine.CreateNode("PathFrame");
    platform::SceneNode& node = engine.CreateNode("Runner");
    RunnerMovement& runner = node.AddScript<RunnerMovement>();
};

struct StickCase {
    std::string name;
    Vec2 stick;
    bool canGoBackward;
    bool lookAtDirection;
    bool canMove;
    Vec3 expectedStep; // per second of the frame
    float expectedYaw; // degrees; kNoTurn when the runner keeps its own
};

constexpr float kNoTurn = 33.0f; // the yaw the runner starts with

class RunnerStick : public RunnerMovementTest, public ::testing::WithParamInterface<StickCase> {};

TEST_P(RunnerStick, StepsAndTurns) {
    const StickCase& c = GetParam();
    runner.canGoBackward = c.canGoBackward;
    runner.lookAtDirection = c.lookAtDirection;
    runner.canMove = c.canMove;
    node.SetRotation(Quat::Euler(0, 33, 0));
    HoldStick(c.stick, 0.25);
    const Vec3 expected = c.expectedStep * 0.25f;
    EXPECT_NEAR((node.Position() - expected).Magnitude(), 0.0f, 1e-5f)
        << ::testing::PrintToString(node.Position());
    EXPECT_NEAR(node.EulerAngles().y, c.expectedYaw, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunnerStick,
    ::testing::Values(
        StickCase{"StraightUp", {0, 0.5f}, true, true, true, {0, 0, 2.5f}, 0},
        StickCase{"Right", {0.5f, 0}, true, true, true, {2.5f, 0, 0}, 90},
        // Backward is clamped only when the runner may neither go back nor turn round.
        StickCase{"DownNoBackwardButLooking", {0, -0.5f}, false, true, true, {0, 0, -2.5f}, 180},
        StickCase{"DownNoBackwardNoLooking", {0, -0.5f}, false, false, true, {0, 0, 0}, kNoTurn},
        StickCase{"DownBackwardNoLooking", {0, -0.5f}, true, false, true, {0, 0, -2.5f}, kNoTurn},
        StickCase{"DiagonalNoBackwardNoLooking",
                  {0.5f, -0.5f},
                  false,
                  false,
                  true,
                  {2.5f, 0, 0},
                  kNoTurn},
        StickCase{"CannotMove", {0.5f, 0.5f}, true, true, false, {0, 0, 0}, kNoTurn},
        // The test is strict: a deflection equal to the minimum does not move the runner.
        StickCase{"ExactlyAtTheMinimum", {0.1f, 0}, true, true, true, {0, 0, 0}, kNoTurn},
        StickCase{"JustPastTheMinimum", {0.11f, 0}, true, true, true, {0.55f, 0, 0}, 90}),
    [](const ::testing::TestParamInfo<StickCase>& param) { return param.param.name; });

TEST_F(RunnerMovementTest, MovesAlongThePathFramesAxesAndTurnsInTheWorld) {
    path.SetRotation(Quat::Euler(0, 90, 0)); // ahead is world +x, right is world -z
    runner.joystickXSpeed = 2.0f;
    runner.joystickYSpeed = 4.0f;
    HoldStick({0.5f, 0.5f}, 0.25);
    EXPECT_NEAR((runner.m_v3ForwardDirection - Vec3(2, 0, 0)).Magnitude(), 0.0f, 1e-5f);
    EXPECT_NEAR((runner.m_v3RightDirection - Vec3(0, 0, -1)).Magnitude(), 0.0f, 1e-5f);
    EXPECT_NEAR((runner.m_v3NextDirection - Vec3(2, 0, -1)).Magnitude(), 0.0f, 1e-5f);
    EXPECT_NEAR((node.Position() - Vec3(0.5f, 0, -0.25f)).Magnitude(), 0.0f, 1e-5f);
    EXPECT_NEAR(node.EulerAngles().y, 45.0f, 1e-3f) << "the path's own turn is not added";
}

TEST_F(RunnerMovementTest, AFrameLongerThanOneSecondMovesOneFullStep) {
    engine.Time().SetMaximumDeltaTime(10.0f);
    HoldStick({0, 0.8f}, 2.5);
    EXPECT_NEAR((node.Position() - runner.m_v3NextDirection).Magnitude(), 0.0f, 1e-5f);
    EXPECT_NEAR(node.Position().z, 4.0f, 1e-4f);
}

TEST_F(RunnerMovementTest, DebugLinesNameTheStickAndTheStep) {
    HoldStick({0.5f, 0}, 0.1);
    log.Clear();
    runner.DebugJoystickInformations();
    runner.DebugMovementInformations();
    ASSERT_EQ(log.Entries().size(), 4u);
    EXPECT_EQ(log.Entries()[0].text, "Joystick Horizontal Axis = 0.5, Joystick Vertical Axis = 0");
    EXPECT_EQ(log.Entries()[1].text,
              "Joystick Direction = (0.5, 0), Joystick Direction Magnitude = 0.5");
    EXPECT_EQ(log.Entries()[2].text,
              "Forward Direction = (0, 0, 0), Right Direction = (2.5, 0, 0)");
    EXPECT_EQ(log.Entries()[3].text, "Next Direction = (2.5, 0, 0)");
}

} // namespace
} // namespace movement
