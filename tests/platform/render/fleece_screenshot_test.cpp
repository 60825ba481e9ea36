// The wool as a player first sees it, drawn through a real GLES 3 context (Xvfb and Mesa's
// software GL in CI, through scripts/with-display.sh): level 0's pad at the start of its felt step
// shows a soft fleece of curling fibres - texture that turns every way, not straight runs like a
// maze of lattice cells, and not a flat colour either (fleece_measure.h; the browser test holds the
// page's picture to the same limits). Skips with the reason where no window can be opened.
#include "crafting/deformat.h"
#include "gameflow/game_manager.h"
#include "platform/camera/camera.h"
#include "platform/mesh/mesh.h"
#include "tests/platform/render/fleece_measure.h"
#include "tests/platform/render/windowed_game_test.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>

namespace platform::render {
namespace {

constexpr double kFrame = 1.0 / 60.0;
// The share of the pad's on-screen box left out along each side, so that only wool is measured.
constexpr float kInset = 0.08f;
// Patches of wool the measure must find on the pad for its medians to mean anything.
constexpr int kMinPatches = 40;

using FleeceScreenshot = testing_support::WindowedGameTest;

TEST_F(FleeceScreenshot, ThePadShowsASoftFleeceAtTheStartOfTheLevel) {
    Engine& engine = GameEngine();
    ASSERT_TRUE(engine.LoadSceneNow(engine.BuildIndexOf("Boot")));

    // Into the game scene's felt step, then a second for the camera and the pad to settle.
    const gameflow::GameManager* game = nullptr;
    for (int frame = 0; frame < 10 * 60 && game == nullptr; ++frame) {
        engine.Step(kFrame);
        game = engine.FindScript<gameflow::GameManager>();
    }
    ASSERT_NE(game, nullptr) << "the game scene never opened";
    for (int frame = 0; frame < 60; ++frame) {
        engine.Step(kFrame);
    }
    ASSERT_EQ(game->Step, 0);
    const FrameCapture shown = CaptureWindow();
    Keep(shown, "fleece.png");

    // The pad's box on screen, from its vertices, inset to the wool.
    const crafting::Deformat* felt = engine.FindScript<crafting::Deformat>();
    ASSERT_NE(felt, nullptr);
    ASSERT_TRUE(felt->mesh);
    const Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    float left = static_cast<float>(size.width);
    float right = 0.0f;
    float bottom = static_cast<float>(size.height);
    float top = 0.0f;
    for (const Vec3& local : felt->mesh->Vertices()) {
        const Vec3 screen = camera->WorldToScreenPoint(felt->Node().TransformPoint(local));
        left = std::min(left, screen.x);
        right = std::max(right, screen.x);
        bottom = std::min(bottom, screen.y);
        top = std::max(top, screen.y);
    }
    ASSERT_LT(left, right);
    ASSERT_LT(bottom, top);
    const float insetX = kInset * (right - left);
    const float insetY = kInset * (top - bottom);
    const testing_support::PixelRect pad{static_cast<int>(left + insetX),
                                         static_cast<int>(bottom + insetY),
                                         static_cast<int>(right - left - 2.0f * insetX),
                                         static_cast<int>(top - bottom - 2.0f * insetY)};

    const testing_support::FleeceMeasure fleece = testing_support::MeasureFleece(shown, pad);
    RecordProperty("streakiness", std::to_string(fleece.streakiness));
    RecordProperty("contrast", std::to_string(fleece.contrast));
    ASSERT_GE(fleece.patches, kMinPatches)
        << "too little wool on screen in " << pad.width << "x" << pad.height << " pixels";
    EXPECT_LE(fleece.streakiness, testing_support::kMaxFleeceStreakiness)
        << "the wool runs in straight streaks, like a maze (contrast " << fleece.contrast << ", "
        << fleece.patches << " patches)";
    EXPECT_GE(fleece.contrast, testing_support::kMinFleeceContrast)
        << "the wool is flat (streakiness " << fleece.streakiness << ", " << fleece.patches
        << " patches)";
    std::cout << "fleece: streakiness " << fleece.streakiness << ", contrast " << fleece.contrast
              << " over " << fleece.patches << " patches\n";
}

} // namespace
} // namespace platform::render
