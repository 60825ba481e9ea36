// The cutting demo scene of the project's content, found by name in the build list: dragging the
// held pointer over the felted letter fills the bar, and a letter cut all over hides the tool and
// moves the demo to its last step.
#include "crafting/cut_calculation.h"
#include "gameflow/game_manager.h"
#include "gameflow/progress_bar_custom.h"
#include "platform/camera/camera.h"
#include "platform/input/scripted_source.h"
#include "platform/log/log.h"
#include "platform/media/mesh_renderer.h"
#include "tests/app/test_game_session.h"
#include "tests/platform/storage/temp_folder.h"

#include <gtest/gtest.h>

namespace tuft {
namespace {

TEST(CuttingScene, DraggingOverTheLetterFillsTheBarUntilTheDemoIsDone) {
    platform::testing_support::TempFolder folder;
    std::string error;
    std::optional<cli::GameSession> session =
        testing_support::OpenTestGameSession(folder.Path(), error);
    ASSERT_TRUE(session) << error;
    platform::Engine& engine = *session->engine;
    engine.SetConsoleLogging(false);
    platform::LogCapture log;
    engine.GetLogger().AddSink(&log);
    platform::ScriptedSource input;
    input.SetScreen(platform::ScreenInfo::Whole(platform::ScreenSize{540, 960}));
    engine.GetInput().AttachSource(&input);
    const int index = engine.BuildIndexOf("Cutting");
    ASSERT_GE(index, 2) << "the demo scenes follow boot and game";
    ASSERT_TRUE(engine.LoadSceneNow(index));
    for (int i = 0; i < 90; ++i) {
        engine.Step(1.0 / 60.0);
    }
    auto* cut = engine.FindScript<crafting::CutCalculation>();
    ASSERT_NE(cut, nullptr);
    ASSERT_FALSE(cut->m_FixedVertices.empty());
    const platform::Camera* camera = platform::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const platform::Bounds bounds =
        cut->m_TargetMesh->Node().GetScript<platform::MeshRenderer>()->WorldBounds();
    // Rows across the letter's box, a tenth of a unit apart, pointer held throughout.
    const platform::Vec3 min = bounds.Min();
    const platform::Vec3 max = bounds.Max();
    bool pressed = false;
    float lastRatio = 0.0f;
    for (float z = max.z; z >= min.z && cut->ratio < 1.0f; z -= 0.1f) {
        for (float x = min.x; x <= max.x; x += 0.1f) {
            const platform::Vec3 screen = camera->WorldToScreenPoint({x, max.y, z});
            if (pressed) {
                input.MovePointer(screen.x, screen.y);
            } else {
                input.PressPointer(screen.x, screen.y);
                pressed = true;
            }
            engine.Step(1.0 / 60.0);
        }
        ASSERT_GE(cut->ratio, lastRatio);
        lastRatio = cut->ratio;
    }
    EXPECT_GE(cut->ratio, 1.0f);
    EXPECT_FALSE(cut->m_ToolObject->ActiveSelf());
    const auto* bar = engine.FindScript<gameflow::ProgressBarCustom>();
    ASSERT_NE(bar, nullptr);
    EXPECT_GE(bar->m_fCurrentFillAmount, 1.0f);
    input.ReleasePointer();
    for (int i = 0; i < 90; ++i) {
        engine.Step(1.0 / 60.0);
    }
    const auto* game = engine.FindScript<gameflow::GameManager>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->Step, 1);
    EXPECT_FALSE(game->IsLevelCompleted()) << "the demo never completes a level";
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
}

} // namespace
} // namespace tuft
