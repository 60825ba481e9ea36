// The on-screen joystick: its direction from where the finger is on the base, the handle that
// follows it, the release, and the engine axes it drives - all through the UI event system.
#include "platform/input/controls.h"
#include "platform/input/scripted_source.h"
#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/joystick.h"
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>
#include <string>

namespace platform::testing {
namespace {

// A base of 200 × 100 pixels with its bottom-left at (100, 100): centre (200, 150), half size
// (100, 50); the handle is a child centred in it.
class JoystickTest : public ::testing::Test {
protected:
    JoystickTest() {
        engine.SetConsoleLogging(false);
        engine.GetLogger().AddSink(&log);
        engine.GetInput().AttachSource(&input);
        canvas.AddScript<Canvas>();
        // Anchors and pivot at the bottom-left make the position and size plain screen pixels, so
        // the base reaches from (100, 100) to (300, 200).
        auto& rt = base.AddScript<RectTransform>();
        rt.SetAnchorMin({0, 0});
        rt.SetAnchorMax({0, 0});
        rt.SetPivot({0, 0});
        rt.SetAnchoredPosition({100, 100});
        rt.SetSizeDelta({200, 100});
        base.AddScript<Image>();
        stick = &base.AddScript<Joystick>();
        handleRect = &handle.AddScript<RectTransform>();
        handleRect->SetSizeDelta({40, 40});
        // The handle's image covers the middle of the base and is hit first there. It has no
        // pointer handler, so the press goes up to the joystick on its parent.
        handle.AddScript<Image>();
        stick->SetHandleRect(Handle<RectTransform>(handleRect));
    }
    // The source is declared after the engine and destroyed before it, so it has to be detached
    // while both still exist.
    ~JoystickTest() override { engine.GetInput().AttachSource(nullptr); }

    // Like Move() and Release(), runs one frame after queueing the input, so that the stick and
    // the axes are up to date when the test reads them.
    void Press(float x, float y) {
        input.PressPointer(x, y);
        engine.Step(0.02);
    }
    void Move(float x, float y) {
        input.MovePointer(x, y);
        engine.Step(0.02);
    }
    void Release() {
        input.ReleasePointer();
        engine.Step(0.02);
    }
    float Axis(const char* name) const { return engine.InputNow().AxisValue(name); }

    LogCapture log;
    Engine engine;
    ScriptedSource input;
    SceneNode& canvas = engine.CreateNode("Canvas");
    SceneNode& base = engine.CreateNode("Joystick", &canvas);
    SceneNode& handle = engine.CreateNode("Handle", &base);
    Joystick* stick = nullptr;
    RectTransform* handleRect = nullptr;
};

struct DirectionCase {
    // Becomes part of the test's name, so it must be unique in the suite and made of letters and
    // digits.
    std::string name;
    Vec2 finger;
    float deadZone;
    Vec2 expected;
};

class JoystickDirection : public JoystickTest,
                          public ::testing::WithParamInterface<DirectionCase> {};

// The offset from the centre (200, 150) is divided by the half size (100, 50). A finger at (250,
// 162.5) is off by (50, 12.5), which gives (0.5, 0.25). At (290, 195) the result is (0.9, 0.9)
// with a length of about 1.27, so it is scaled back to length 1.
TEST_P(JoystickDirection, IsTheFingerOverHalfTheBaseCappedAtTheRim) {
    const DirectionCase& c = GetParam();
    stick->SetDeadZone(c.deadZone);
    Press(c.finger.x, c.finger.y);
    EXPECT_NEAR(stick->Direction().x, c.expected.x, 1e-6f);
    EXPECT_NEAR(stick->Direction().y, c.expected.y, 1e-6f);
    EXPECT_EQ(stick->Horizontal(), stick->Direction().x);
    EXPECT_EQ(stick->Vertical(), stick->Direction().y);
    EXPECT_LE(stick->Direction().Magnitude(), 1.0f + 1e-6f);
}

// The dead zone is measured on the direction, not in pixels: 10 pixels right is 0.1, below 0.2,
// and gives zero. 21 pixels give 0.21 unchanged, so the range past the zone is not stretched to
// start from zero again.
INSTANTIATE_TEST_SUITE_P(
    Cases, JoystickDirection,
    ::testing::Values(DirectionCase{"Centre", {200, 150}, 0.0f, {0, 0}},
                      // Each axis is measured against its own half size.
                      DirectionCase{"HalfRightQuarterUp", {250, 162.5f}, 0.0f, {0.5f, 0.25f}},
                      DirectionCase{"AtTheTopRim", {200, 199.99f}, 0.0f, {0, 0.9998f}},
                      DirectionCase{
                          "CornerIsScaledBackToOne", {290, 195}, 0.0f, {0.70710677f, 0.70710677f}},
                      DirectionCase{"InsideTheDeadZone", {210, 150}, 0.2f, {0, 0}},
                      DirectionCase{"JustPastTheDeadZone", {221, 150}, 0.2f, {0.21f, 0}}),
    [](const ::testing::TestParamInfo<DirectionCase>& param) { return param.param.name; });

TEST_F(JoystickTest, FollowsTheDragOffTheBaseAndCentresOnRelease) {
    Press(200, 150);
    Move(250, 150);
    EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-6f);
    EXPECT_NEAR(handleRect->AnchoredPosition().x, 50.0f, 1e-4f) << "the handle under the finger";
    // Far outside the base: still this press's stick, at the rim.
    Move(600, 150);
    EXPECT_TRUE(stick->IsHeld());
    EXPECT_NEAR(stick->Horizontal(), 1.0f, 1e-6f);
    EXPECT_NEAR(handleRect->AnchoredPosition().x, 100.0f, 1e-4f);
    // The range shortens the handle's travel and leaves the direction alone. The finger at y = 100
    // is a full half height below the centre, so the direction is -1 while the handle moves 50 ×
    // 0.5 = 25 pixels down.
    stick->SetHandleRange(0.5f);
    Move(200, 100);
    EXPECT_NEAR(stick->Vertical(), -1.0f, 1e-6f);
    EXPECT_NEAR(handleRect->AnchoredPosition().y, -25.0f, 1e-4f) << "half the travel";
    Release();
    EXPECT_FALSE(stick->IsHeld());
    EXPECT_EQ(stick->Direction(), Vec2::Zero);
    EXPECT_EQ(handleRect->AnchoredPosition(), Vec2::Zero);
}

// The press lands outside the base and the finger then slides onto it. Drags belong to whatever
// was pressed, so passing over the stick must not pick it up.
TEST_F(JoystickTest, APressElsewhereDoesNotTakeTheStick) {
    Press(50, 50);
    Move(250, 150);
    EXPECT_FALSE(stick->IsHeld());
    EXPECT_EQ(stick->Direction(), Vec2::Zero);
}

TEST_F(JoystickTest, DrivesTheAxesUntilAKeyIsHeldOrItIsLetGo) {
    // Off the centre by (-50, 25), which over (100, 50) is (-0.5, 0.5).
    Press(150, 175);
    EXPECT_NEAR(Axis("Horizontal"), -0.5f, 1e-6f);
    EXPECT_NEAR(Axis("Vertical"), 0.5f, 1e-6f);
    input.PressKey(Key::Right);
    engine.Step(0.02);
    EXPECT_EQ(Axis("Horizontal"), 1.0f) << "a held key wins";
    EXPECT_NEAR(Axis("Vertical"), 0.5f, 1e-6f) << "the other axis still follows the stick";
    input.ReleaseKey(Key::Right);
    engine.Step(0.02);
    EXPECT_NEAR(Axis("Horizontal"), -0.5f, 1e-6f);
    Release();
    EXPECT_EQ(Axis("Horizontal"), 0.0f);
    EXPECT_EQ(Axis("Vertical"), 0.0f);

    // The stick can still be pressed, but the engine axis has to stay at zero.
    stick->SetDrivesInputAxes(false);
    Press(150, 175);
    EXPECT_EQ(Axis("Horizontal"), 0.0f);
}

TEST_F(JoystickTest, DeactivatingItLetsGo) {
    Press(290, 150);
    // Stops the test if the axis never moved, since the zeros checked below would then prove
    // nothing.
    ASSERT_NEAR(Axis("Horizontal"), 0.9f, 1e-6f);
    // No step follows and the finger is still down, so deactivation itself has to clear the hold,
    // the axis and the handle at once.
    base.SetActive(false);
    EXPECT_FALSE(stick->IsHeld());
    EXPECT_EQ(Axis("Horizontal"), 0.0f);
    EXPECT_EQ(handleRect->AnchoredPosition(), Vec2::Zero);
}

} // namespace
} // namespace platform::testing
