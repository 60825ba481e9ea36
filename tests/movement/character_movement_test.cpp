// CharacterMovement under the arrow keys: steps along the path frame's axes, the corridor that
// undoes a step whole while the character still turns, and the speed of the last step.
#include "movement/character_movement.h"
#include "tests/movement/movement_fixture.h"

#include <string>
#include <vector>

namespace movement {
namespace {

using platform::Key;
using platform::Quat;
using platform::Vec3;

// Moves a character node with held keys relative to a second node, the frame, and checks where it
// ends up, which way it faces and how far it went. The constructor hands the frame to the
// character and sets a corridor from -1 to 1 on the frame's x axis. The tests place the nodes
// first, then hold keys and run frames.
class CharacterMovementTest : public movement_testing::MovementTest {
protected:
    CharacterMovementTest() {
        character.pathMinionPlayer.Reset(&frame);
        character.limitXMin = -1.0f;
        character.limitXMax = 1.0f;
    }
    // Nothing releases these keys again, so they act on every frame the test runs afterwards.
    void Hold(const std::vector<Key>& keys) {
        for (const Key key : keys) {
            input.PressKey(key);
        }
    }

    platform::SceneNode& frame = engine.CreateNode("Minion");
    platform::SceneNode& node = engine.CreateNode("Character");
    CharacterMovement& character = node.AddScript<CharacterMovement>();
};

struct CorridorCase {
    std::string name;
    std::vector<Key> keys;
    Vec3 start;
    Vec3 expected;
    // In degrees and compared with an angle from 0 up to 360, so facing left is 270 and not -90.
    float yaw;
    // The distance covered by the last step, not a rate: 0.5 for a frame of 0.1 seconds.
    float speed;
};

class CharacterCorridor : public CharacterMovementTest,
                          public ::testing::WithParamInterface<CorridorCase> {};

TEST_P(CharacterCorridor, StepsInsideAndUndoesStepsOutside) {
    const CorridorCase& c = GetParam();
    // The frame stays at the origin without rotation in these cases, so world and corridor
    // coordinates agree.
    node.SetPosition(c.start);
    Hold(c.keys);
    Frame(0.1);
    EXPECT_NEAR((node.Position() - c.expected).Magnitude(), 0.0f, 1e-5f)
        << ::testing::PrintToString(node.Position());
    EXPECT_NEAR(node.EulerAngles().y, c.yaw, 1e-3f);
    EXPECT_NEAR(character.GetSpeedCharacter(), c.speed, 1e-5f);
}

// A step is 0.5 long. Diagonally that is 0.5 / 1.41421 = 0.35355 on each axis. From x = 0.4 a step
// right ends at 0.9, inside the limit; from 0.6 it would reach 1.1, so it is undone and the speed
// is 0. The names become part of the test names, which allow no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, CharacterCorridor,
    ::testing::Values(
        CorridorCase{"Ahead", {Key::Up}, {0, 0, 0}, {0, 0, 0.5f}, 0, 0.5f},
        CorridorCase{"AheadAndRightIsNormalised",
                     {Key::Up, Key::Right},
                     {0, 0, 0},
                     {0.35355339f, 0, 0.35355339f},
                     45,
                     0.5f},
        CorridorCase{"RightInsideTheCorridor", {Key::Right}, {0.4f, 0, 0}, {0.9f, 0, 0}, 90, 0.5f},
        // Leaving the corridor: back where it was, but turned toward the attempt.
        CorridorCase{"RightOutOfTheCorridor", {Key::Right}, {0.6f, 0, 0}, {0.6f, 0, 0}, 90, 0},
        CorridorCase{"LeftOutOfTheCorridor", {Key::Left}, {-0.6f, 0, 2}, {-0.6f, 0, 2}, 270, 0}),
    [](const ::testing::TestParamInfo<CorridorCase>& param) { return param.param.name; });

TEST_F(CharacterMovementTest, MovesInTheFramesAxesMeasuredInItsSpace) {
    frame.SetPosition({10, 0, 0});
    frame.SetRotation(Quat::Euler(0, 90, 0)); // ahead is world +x, the corridor along world z
    node.SetPosition({10, 0, 0});
    // The step is now 2 * 0.25 = 0.5.
    character.joysticSensitivityZ = 2.0f;
    Hold({Key::Up});
    Frame(0.25);
    // World x is far beyond the limit of 1, yet the step stands, because the corridor is measured
    // in the frame's space, where x is still 0.
    EXPECT_NEAR((node.Position() - Vec3(10.5f, 0, 0)).Magnitude(), 0.0f, 1e-5f);
    EXPECT_NEAR((character.m_v3RelativePositionFromMinion - Vec3(0, 0, 0.5f)).Magnitude(), 0.0f,
                1e-5f);
    EXPECT_NEAR(node.EulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(CharacterMovementTest, WithoutInputNothingHappens) {
    node.SetPosition({0.5f, 0, 0});
    node.SetRotation(Quat::Euler(0, 10, 0));
    // A marker value: if an idle frame stored the position, the sevens would be gone.
    character.m_v3LastCharacterPosition = {7, 7, 7};
    Frames(3);
    EXPECT_EQ(node.Position(), Vec3(0.5f, 0, 0));
    EXPECT_EQ(character.m_v3LastCharacterPosition, Vec3(7, 7, 7));
    EXPECT_NEAR(node.EulerAngles().y, 10.0f, 1e-3f);
}

} // namespace
} // namespace movement
