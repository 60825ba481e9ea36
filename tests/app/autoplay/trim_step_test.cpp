// The trim step of the project's own game, played by the bot through the pointer: the step
// advances once, and the step after it is not skipped by the score that kept reporting a full
// share right up to the advance - because the score's nodes went inactive with the step.
#include "app/autoplay/autoplay_bot.h"
#include "crafting/bf_mowing_manager.h"
#include "crafting/bf_mowing_ui.h"
#include "crafting/trim_mask.h"
#include "gameflow/game_manager.h"
#include "platform/input/scripted_source.h"
#include "tests/app/test_game_session.h"
#include "tests/platform/storage/temp_folder.h"

#include <gtest/gtest.h>

namespace tuft::autoplay {
namespace {

using platform::testing_support::TempFolder;

constexpr double kFrame = 1.0 / 60.0;

class TrimStep : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        session = testing_support::OpenTestGameSession(folder.Path(), error);
        ASSERT_TRUE(session) << error;
        engine = session->engine.get();
        engine->SetConsoleLogging(false);
        input.SetScreen(platform::ScreenInfo::Whole(platform::ScreenSize{1080, 1920}));
        engine->GetInput().AttachSource(&input);
        ASSERT_TRUE(engine->LoadSceneNow(engine->BuildIndexOf("Game")));
    }

    // Lets the bot play until the trim step has advanced, then stops it before it looks again
    // (and presses the key for the next step).
    void PlayThroughTheTrimStep() {
        AutoplayBot bot(*engine, input, 1, nullptr);
        for (int frame = 0; frame < 120 * 60; ++frame) {
            game = engine->FindScript<gameflow::GameManager>();
            if (game != nullptr && game->Step == 2) {
                break;
            }
            bot.Act();
            ASSERT_FALSE(bot.Done()) << bot.Levels().back().failure;
            engine->Step(kFrame);
        }
        ASSERT_NE(game, nullptr);
        ASSERT_EQ(game->Step, 2) << "the trim step never advanced";
        ASSERT_FALSE(bot.Levels().empty());
        EXPECT_TRUE(bot.Levels().back().keyedSteps.empty()) << "no key before the trim step passed";
        input.ReleasePointer();
    }

    TempFolder folder;
    std::optional<cli::GameSession> session;
    platform::Engine* engine = nullptr;
    platform::ScriptedSource input;
    gameflow::GameManager* game = nullptr;
};

TEST_F(TrimStep, TheStepAfterTrimmingIsNotSkippedByALateFullReport) {
    PlayThroughTheTrimStep();
    const auto& ui = gameflow::ConcreteScript<crafting::BF_MowingUI>(game->MowingUI);
    EXPECT_FALSE(ui.IsActiveAndEnabled());
    ASSERT_TRUE(ui.mowingManager);
    EXPECT_GE(crafting::BF_MowingUI::Score(ui.mowingManager->totalMarker,
                                           static_cast<int>(ui.mowingManager->markersPos.size()),
                                           ui.mowingManager->MaxPercentage,
                                           ui.mowingManager->marginError),
              1.0f);
    for (int i = 0; i < 5 * 60; ++i) {
        engine->Step(kFrame);
    }
    EXPECT_EQ(game->Step, 2) << "the eyes step was skipped";
    // The trimmed wool stays trimmed after the step.
    const crafting::TrimMask* look = engine->FindScript<crafting::TrimMask>();
    ASSERT_NE(look, nullptr);
    EXPECT_GT(look->Mask()->GetPixel(128, 128).r, 0.9f);

    // The fault the placement prevents: a score left active with its grass mown reports a full
    // share again, and the step after trimming goes by on its own. (Enabled again, the manager
    // samples fresh markers; they are mown away here at once.)
    ui.Node().SetActive(true);
    ui.mowingManager->markersPos.clear();
    for (int i = 0; i < 60; ++i) {
        engine->Step(kFrame);
    }
    EXPECT_EQ(game->Step, 3);
}

} // namespace
} // namespace tuft::autoplay
