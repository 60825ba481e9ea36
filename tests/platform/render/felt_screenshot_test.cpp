// The felt step as a player sees it, drawn through a real GLES 3 context (Xvfb and Mesa's
// software GL in CI, through scripts/with-display.sh): the autoplay bot felts level 0, and the
// picture afterwards differs from the same view of the unshaped pad where the letter was baked,
// and only there. The comparison is against the letter's target shape, not a stored screenshot, so
// the test holds whatever the shading looks like. Skips with the reason where no window can be
// opened.
#include "app/autoplay/autoplay_bot.h"
#include "crafting/deformat.h"
#include "gameflow/game_manager.h"
#include "gameflow/mesh_level.h"
#include "gameflow/step_manager.h"
#include "platform/camera/camera.h"
#include "platform/mesh/mesh.h"
#include "tests/platform/render/frame_compare.h"
#include "tests/platform/render/windowed_game_test.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

namespace platform::render {
namespace {

constexpr double kFrame = 1.0 / 60.0;
// Mean colour distance (sum over r, g, b) over a patch above which the patch counts as changed.
// A patch, not a pixel: felting smooths the tufts' shading, and a single pixel on a tuft's bright
// top may look the same before and after.
constexpr int kPatchRadius = 4;
constexpr int kChanged = 6;

using testing_support::Distance;
using testing_support::PatchChanged;

using FeltStepScreenshot = testing_support::WindowedGameTest;

TEST_F(FeltStepScreenshot, TheLetterTakesShapeWhereItWasBakedAndNowhereElse) {
    Engine& engine = GameEngine();
    ASSERT_TRUE(engine.LoadSceneNow(0));
    tuft::autoplay::AutoplayBot bot(engine, input, 1, nullptr);

    // Felt until the progress reaches 1 (the bot lets go in that look), then stop the bot and
    // let the camera come to rest and the step advance.
    for (int frame = 0; frame < 60 * 60; ++frame) {
        bot.Act();
        if (!bot.Levels().empty() && bot.Levels().back().feltSeconds >= 0.0) {
            break;
        }
        ASSERT_FALSE(bot.Done()) << bot.Levels().back().failure;
        engine.Step(kFrame);
    }
    ASSERT_FALSE(bot.Levels().empty());
    ASSERT_GE(bot.Levels().back().feltSeconds, 0.0) << "the felt step never completed";
    const Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    Vec3 last = camera->Node().Position();
    int stillFrames = 0;
    for (int i = 0; i < 5 * 60 && (i < 60 || stillFrames < 10); ++i) {
        engine.Step(kFrame);
        const Vec3 now = camera->Node().Position();
        stillFrames = (now - last).Magnitude() < 1e-5f ? stillFrames + 1 : 0;
        last = now;
    }
    ASSERT_GE(stillFrames, 10) << "the camera never came to rest";
    const gameflow::GameManager* game = engine.FindScript<gameflow::GameManager>();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->Step, 1) << "the felt step did not advance";
    const FrameCapture felted = CaptureWindow();

    // The same view of the pad as it started: its surface put back to the level's start shape.
    const crafting::Deformat* felt = engine.FindScript<crafting::Deformat>();
    ASSERT_NE(felt, nullptr);
    const gameflow::MeshLevel& level = game->CurrentLevel->CurrentLevelData();
    const std::vector<Vec3>& starts = level.Grass->Vertices();
    const std::vector<int>& listed = level.m_VerticesToModifyIndex;
    ASSERT_TRUE(felt->mesh);
    const std::vector<Vec3> shaped = felt->mesh->Vertices();
    ASSERT_EQ(shaped.size(), starts.size());
    felt->mesh->SetVertices(starts);
    engine.Step(kFrame);
    ASSERT_LT((camera->Node().Position() - last).Magnitude(), 1e-5f);
    const FrameCapture unshaped = CaptureWindow();
    Keep(unshaped, "felt-before.png");
    Keep(felted, "felt-after.png");

    // The letter as baked: its listed vertices (where the target differs) against the vertices
    // well away from all of them, each sampled at the pixel the camera shows it on.
    std::vector<bool> inLetter(starts.size(), false);
    for (const int i : listed) {
        inLetter[static_cast<std::size_t>(i)] = true;
    }
    // Away from the letter by two reaches: nothing the needle touched, nor the shading of the
    // relief's slopes.
    const float away = 2.0f * std::sqrt(felt->range);
    auto farFromLetter = [&](const Vec3& v) {
        for (const int i : listed) {
            const Vec3& l = starts[static_cast<std::size_t>(i)];
            if ((l.x - v.x) * (l.x - v.x) + (l.y - v.y) * (l.y - v.y) < away * away) {
                return false;
            }
        }
        return true;
    };
    int letterSamples = 0;
    int letterChanged = 0;
    int outsideSamples = 0;
    int outsideChanged = 0;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const bool letter = inLetter[i];
        if (!letter && !farFromLetter(starts[i])) {
            continue;
        }
        const Vec3 screen =
            camera->WorldToScreenPoint(felt->Node().TransformPoint(letter ? shaped[i] : starts[i]));
        const int x = static_cast<int>(screen.x);
        const int y = static_cast<int>(screen.y);
        if (x < 0 || y < 0 || x >= size.width || y >= size.height) {
            continue;
        }
        const bool changed = PatchChanged(unshaped, felted, x, y, kPatchRadius, kChanged);
        (letter ? letterSamples : outsideSamples) += 1;
        (letter ? letterChanged : outsideChanged) += changed ? 1 : 0;
    }
    ASSERT_GT(letterSamples, 100);
    ASSERT_GT(outsideSamples, 100);
    const double letterShare = static_cast<double>(letterChanged) / letterSamples;
    const double outsideShare = static_cast<double>(outsideChanged) / outsideSamples;
    EXPECT_GE(letterShare, 0.85) << letterChanged << " of " << letterSamples
                                 << " letter samples changed";
    EXPECT_LE(outsideShare, 0.02) << outsideChanged << " of " << outsideSamples
                                  << " samples away from the letter changed";
}

} // namespace
} // namespace platform::render
