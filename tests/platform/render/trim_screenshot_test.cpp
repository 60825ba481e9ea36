// The trim step as a player sees it, drawn through a real GLES 3 context (Xvfb and Mesa's
// software GL in CI, through scripts/with-display.sh): the autoplay bot felts level 0 and sweeps
// the trimming tool until about half of the creature is mown, and the picture differs from the
// same view with the trimmed-wool mask cleared where the mask says the wool was mown, and only
// there. The comparison is against the mask the step wrote, not a stored screenshot, so the test
// holds whatever the trimmed look is. Skips with the reason where no window can be opened.
#include "app/autoplay/autoplay_bot.h"
#include "crafting/bf_mowing_tool.h"
#include "crafting/bf_mowing_ui.h"
#include "crafting/trim_mask.h"
#include "crafting/trim_surface.h"
#include "gameflow/game_manager.h"
#include "platform/camera/camera.h"
#include "platform/media/material.h"
#include "platform/mesh/mesh.h"
#include "platform/mesh/mesh_holder.h"
#include "tests/platform/render/frame_compare.h"
#include "tests/platform/render/windowed_game_test.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

namespace platform::render {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kPatchRadius = 3;
// Mean colour distance (sum over r, g, b) over a patch above which the patch counts as changed.
constexpr int kChanged = 6;

using testing_support::Distance;
using testing_support::PatchChanged;

// The lowest and highest red of the mask within `radius` texels of (u, v).
std::pair<float, float> MaskRange(const Texture2D& mask, int u, int v, int radius) {
    float low = 1.0f;
    float high = 0.0f;
    for (int dv = -radius; dv <= radius; ++dv) {
        for (int du = -radius; du <= radius; ++du) {
            const float r = mask.GetPixel(std::clamp(u + du, 0, mask.Width() - 1),
                                          std::clamp(v + dv, 0, mask.Height() - 1))
                                .r;
            low = std::min(low, r);
            high = std::max(high, r);
        }
    }
    return {low, high};
}

using TrimStepScreenshot = testing_support::WindowedGameTest;

TEST_F(TrimStepScreenshot, TheMownHalfLooksTrimmedAndTheRestAsItWas) {
    Engine& engine = GameEngine();
    ASSERT_TRUE(engine.LoadSceneNow(engine.BuildIndexOf("Boot")));
    tuft::autoplay::AutoplayBot bot(engine, input, 1, nullptr);

    // Felt, then trim until the score shows half.
    const crafting::BF_MowingUI* ui = nullptr;
    for (int frame = 0; frame < 120 * 60; ++frame) {
        const auto* game = engine.FindScript<gameflow::GameManager>();
        if (game != nullptr && game->Step == 1 && game->MowingUI) {
            ui = &gameflow::ConcreteScript<crafting::BF_MowingUI>(game->MowingUI);
            if (ui->percentageText && ui->percentageText->Text() == "50 %") {
                break;
            }
        }
        bot.Act();
        ASSERT_FALSE(bot.Done()) << bot.Levels().back().failure;
        engine.Step(kFrame);
    }
    ASSERT_NE(ui, nullptr);
    ASSERT_EQ(ui->percentageText->Text(), "50 %") << "the trim never reached half";
    input.ReleasePointer();
    // The tool and its particles out of the picture, so that only the wool can differ.
    auto* tool = engine.FindScript<crafting::BF_MowingTool>();
    ASSERT_NE(tool, nullptr);
    tool->Node().SetActive(false);
    for (int i = 0; i < 90; ++i) {
        engine.Step(kFrame);
    }
    const Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    const Vec3 cameraAt = camera->Node().Position();
    const FrameCapture trimmed = CaptureWindow();

    // The same view with the mask cleared: the wool as it was before the step.
    const crafting::TrimMask* look = engine.FindScript<crafting::TrimMask>();
    ASSERT_NE(look, nullptr);
    Texture2D& mask = *look->Mask();
    const std::vector<Rgba> written = mask.GetPixels();
    mask.Fill(Rgba(0.0f, 0.0f, 0.0f, 1.0f));
    mask.Apply();
    engine.Step(kFrame);
    ASSERT_LT((camera->Node().Position() - cameraAt).Magnitude(), 1e-5f);
    const FrameCapture untrimmed = CaptureWindow();
    mask.SetPixels(written);
    mask.Apply();
    Keep(untrimmed, "trim-before.png");
    Keep(trimmed, "trim-half.png");

    // Every vertex of the felted surface, on screen, well inside the mown area or well outside.
    const Material& wool = *look->m_Renderer->SharedMaterial();
    const Vec4 st = wool.GetVector(crafting::TrimMask::kMaskPlacement);
    const crafting::TrimSurface* surface = engine.FindScript<crafting::TrimSurface>();
    ASSERT_NE(surface, nullptr);
    const MeshHolder& holder = *surface->m_Source;
    const std::vector<Vec3>& vertices = holder.SharedMesh()->Vertices();
    int mownSamples = 0;
    int mownChanged = 0;
    int keptSamples = 0;
    int keptChanged = 0;
    for (const Vec3& local : vertices) {
        const Vec3 world = holder.Node().TransformPoint(local);
        const int u = static_cast<int>((world.x * st.x + st.z) * static_cast<float>(mask.Width()));
        const int v = static_cast<int>((world.z * st.y + st.w) * static_cast<float>(mask.Height()));
        const auto [low, high] = MaskRange(mask, u, v, 4);
        const bool mown = low > 0.99f;
        const bool kept = high == 0.0f;
        if (!mown && !kept) {
            continue;
        }
        const Vec3 screen = camera->WorldToScreenPoint(world);
        const int x = static_cast<int>(screen.x);
        const int y = static_cast<int>(screen.y);
        if (x < kPatchRadius || y < kPatchRadius || x >= size.width - kPatchRadius ||
            y >= size.height - kPatchRadius) {
            continue;
        }
        const bool changed = PatchChanged(untrimmed, trimmed, x, y, kPatchRadius, kChanged);
        (mown ? mownSamples : keptSamples) += 1;
        (mown ? mownChanged : keptChanged) += changed ? 1 : 0;
    }
    ASSERT_GT(mownSamples, 100);
    ASSERT_GT(keptSamples, 100);
    const double mownShare = static_cast<double>(mownChanged) / mownSamples;
    const double keptShare = static_cast<double>(keptChanged) / keptSamples;
    EXPECT_GE(mownShare, 0.85) << mownChanged << " of " << mownSamples
                               << " samples of the mown area changed";
    EXPECT_LE(keptShare, 0.02) << keptChanged << " of " << keptSamples
                               << " samples of the unmown area changed";
}

} // namespace
} // namespace platform::render
