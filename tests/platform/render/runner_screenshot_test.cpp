// The runner demo as a player sees it, drawn through a real GLES 3 context (Xvfb and Mesa's
// software GL in CI, through scripts/with-display.sh): a finger held on the joystick and pushed
// up draws the stick's base where the layout puts it with its handle moved toward the finger,
// and the runner walks off up the road. The checks read the pixels where the layout says the
// base and the handle are, not a stored screenshot. Skips with the reason where no window can be
// opened.
#include "platform/ui/joystick.h"
#include "platform/ui/rect_transform.h"
#include "tests/platform/render/windowed_game_test.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace platform::render {
namespace {

constexpr double kFrame = 1.0 / 60.0;

int Brightness(Rgba8 c) {
    return c.r + c.g + c.b;
}

using RunnerScreenshot = testing_support::WindowedGameTest;

TEST_F(RunnerScreenshot, TheJoystickIsDrawnWithItsHandleTowardTheFinger) {
    Engine& engine = GameEngine();
    LoadScene("Movement runner");
    engine.Step(kFrame);

    Joystick* stick = engine.FindScript<Joystick>();
    ASSERT_NE(stick, nullptr);
    const Rect base = stick->Node().GetScript<RectTransform>()->ScreenRect();
    const Vec2 centre = base.Center();
    const SceneNode* runner = engine.FindNode("Runner");
    ASSERT_NE(runner, nullptr);
    const Vec3 start = runner->Position();

    // A finger on the stick, pushed up three quarters of the way, held for a second.
    input.PressPointer(centre.x, centre.y);
    engine.Step(kFrame);
    input.MovePointer(centre.x, centre.y + base.height * 0.375f);
    for (int i = 0; i < 60; ++i) {
        engine.Step(kFrame);
    }
    ASSERT_NEAR(stick->Vertical(), 0.75f, 1e-3f);
    const FrameCapture held = CaptureWindow();
    Keep(held, "runner-joystick.png");
    EXPECT_GT(runner->Position().z - start.z, 3.0f) << "the runner walked up the road";

    const Rect handle = stick->HandleRect()->ScreenRect();
    EXPECT_GT(handle.Center().y, centre.y + base.height * 0.3f) << "the handle follows the finger";
    const auto at = [&](Vec2 p) { return held.At(static_cast<int>(p.x), static_cast<int>(p.y)); };
    // The handle is nearly opaque white; the base a faint white veil over the road below it,
    // which shows beside the base unveiled.
    const Rgba8 knob = at(handle.Center());
    EXPECT_GT(Brightness(knob), 3 * 215) << ::testing::PrintToString(knob);
    const Vec2 veiled{centre.x, base.y + base.height * 0.15f};
    const Vec2 bare{base.x - base.width * 0.1f, veiled.y};
    EXPECT_GT(Brightness(at(veiled)), Brightness(at(bare)) + 30)
        << ::testing::PrintToString(at(veiled)) << " against "
        << ::testing::PrintToString(at(bare));
    EXPECT_LT(Brightness(at(veiled)), Brightness(knob) - 30) << "the base is fainter than the knob";

    // Let go: the handle is back in the middle of the base.
    input.ReleasePointer();
    engine.Step(kFrame);
    engine.Step(kFrame);
    const FrameCapture released = CaptureWindow();
    EXPECT_GT(Brightness(released.At(static_cast<int>(centre.x), static_cast<int>(centre.y))),
              3 * 215);
    engine.GetInput().AttachSource(nullptr);
}

} // namespace
} // namespace platform::render
