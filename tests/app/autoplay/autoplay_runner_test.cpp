// The bot on the project's own game and content, in process: one level from a fresh data folder.
#include "app/autoplay/autoplay_runner.h"
#include "gameflow/game_manager.h"
#include "gameflow/game_states.h"
#include "gameflow/mesh_level.h"
#include "gameflow/progress_bar_custom.h"
#include "gameflow/step_manager.h"
#include "gameflow/storage_manager.h"
#include "tests/app/test_game_session.h"
#include "tests/platform/storage/temp_folder.h"

#include <gtest/gtest.h>
#include <vector>

namespace tuft::autoplay {
namespace {

using platform::testing_support::TempFolder;

// Keeps what the bot reported and the progress bar's fill each time the felt progress moved.
class Watcher final : public AutoplayListener {
public:
    explicit Watcher(platform::Engine& engine) : m_engine(engine) {}

    void FeltProgress(const LevelOutcome& /*level*/, float ratio) override {
        ratios.push_back(ratio);
        if (const auto* bar = m_engine.FindScript<gameflow::ProgressBarCustom>()) {
            barFills.push_back(bar->m_fCurrentFillAmount);
        }
    }
    void StepPassedWithKey(const LevelOutcome& /*level*/, std::string_view step) override {
        keyed.emplace_back(step);
    }

    std::vector<float> ratios;
    std::vector<float> barFills;
    std::vector<std::string> keyed;

private:
    platform::Engine& m_engine;
};

class AutoplayRunner : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        session = testing_support::OpenTestGameSession(folder.Path(), error);
        ASSERT_TRUE(session) << error;
    }

    TempFolder folder;
    std::optional<cli::GameSession> session;
};

TEST_F(AutoplayRunner, PlaysLevelZeroByTouchToTheWinScreen) {
    platform::Engine& engine = *session->engine;
    Watcher watcher(engine);
    AutoplayOptions run;
    const AutoplayResult result = RunAutoplay(engine, run, &watcher);
    EXPECT_EQ(result.failure, "");
    ASSERT_EQ(result.levels.size(), 1u);
    const LevelOutcome& level = result.levels[0];
    ASSERT_EQ(level.failure, "");

    EXPECT_EQ(level.storedLevel, 0);
    EXPECT_EQ(level.label, "A");
    // The progress bar followed the felting up to 1, never going back.
    ASSERT_FALSE(watcher.ratios.empty());
    EXPECT_EQ(watcher.ratios.back(), 1.0f);
    for (std::size_t i = 1; i < watcher.ratios.size(); ++i) {
        EXPECT_GE(watcher.ratios[i], watcher.ratios[i - 1]);
    }
    ASSERT_FALSE(watcher.barFills.empty());
    EXPECT_GE(watcher.barFills.back(), 1.0f);
    // The step advanced 0.8 s after the bar filled: the first frame at or past it.
    EXPECT_GE(level.feltAdvanceDelay, 0.8 - 1e-6);
    EXPECT_LT(level.feltAdvanceDelay, 0.8 + run.dt + 1e-6);
    EXPECT_TRUE(level.toolHidden);
    EXPECT_EQ(level.skippedPoints, 0);

    // Every step was played by touch, in order, and advanced; no key was pressed.
    const std::vector<std::string> names{"Felt", "Trim", "Eyes", "Mouth", "Decorate"};
    ASSERT_EQ(level.steps.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const StepRecord& step = level.steps[i];
        EXPECT_EQ(step.index, static_cast<int>(i));
        EXPECT_EQ(step.name, names[i]);
        EXPECT_GE(step.startedSeconds, 0.0) << step.name;
        EXPECT_GE(step.playedSeconds, step.startedSeconds) << step.name;
        EXPECT_GE(step.advancedSeconds, step.playedSeconds) << step.name;
        EXPECT_FALSE(step.keyed) << step.name;
    }
    EXPECT_TRUE(watcher.keyed.empty());
    // The trim step advanced under the pointer alone, after the progress bar's delay.
    EXPECT_GE(level.trimSeconds, 0.8);
    EXPECT_NEAR(level.steps[1].advancedSeconds - level.steps[1].playedSeconds, 0.8, 0.05);
    // A validated step advances when its one-second glide ends; the decoration two seconds after
    // the last drop.
    EXPECT_NEAR(level.steps[2].advancedSeconds - level.steps[2].playedSeconds, 1.0, 0.1);
    EXPECT_NEAR(level.steps[3].advancedSeconds - level.steps[3].playedSeconds, 1.0, 0.1);
    EXPECT_NEAR(level.steps[4].advancedSeconds - level.steps[4].playedSeconds, 2.0, 0.1);

    // The bot chose what the level asks for, by touch, and the creature matched.
    const gameflow::GameManager* game = engine.FindScript<gameflow::GameManager>();
    ASSERT_NE(game, nullptr);
    const gameflow::MeshLevel& data = game->CurrentLevel->CurrentLevelData();
    EXPECT_EQ(level.chosenColor, data.CorrectColor);
    EXPECT_EQ(level.chosenEye, data.CorrectEye);
    EXPECT_EQ(level.chosenMouth, data.CorrectMouth);
    EXPECT_EQ(level.piecesDropped, 2);
    EXPECT_TRUE(level.winningShown);
    std::vector<std::string> touched;
    for (const TouchRecord& touch : level.touches) {
        touched.push_back(touch.what);
    }
    const std::vector<std::string> expectedTouches{
        "colour " + std::to_string(data.CorrectColor), "felt", "trim",
        "eye " + std::to_string(data.CorrectEye), "validate",
        "mouth " + std::to_string(data.CorrectMouth), "validate",
        // Each piece is dragged straight from its disc.
        "piece 0 drag", "piece 1 drag"};
    EXPECT_EQ(touched, expectedTouches);

    EXPECT_TRUE(level.completed);
    EXPECT_TRUE(level.winScreenShown);
    EXPECT_GT(level.frames, 0);
    EXPECT_NEAR(level.gameSeconds, static_cast<double>(level.frames) * run.dt, run.dt * 2);
    EXPECT_EQ(game->GameState(), gameflow::GameStates::GameComplete);
    EXPECT_EQ(engine.Prefs().GetInt(gameflow::StorageManager::kCurrentLevelKey, -1), 1);
}

TEST_F(AutoplayRunner, GivesUpWithTheReasonWhenALevelRunsOverItsBudget) {
    AutoplayOptions run;
    run.maxSecondsPerLevel = 1.0;
    const AutoplayResult result = RunAutoplay(*session->engine, run);
    EXPECT_FALSE(result.Ok());
    EXPECT_EQ(result.failure, "level 0 (A): gave up after 1 s of game time waiting for the felt "
                              "step's progress to reach 1");
    ASSERT_EQ(result.levels.size(), 1u);
    EXPECT_FALSE(result.levels[0].completed);
    EXPECT_EQ(session->engine->Prefs().GetInt(gameflow::StorageManager::kCurrentLevelKey, 0), 0);
}

TEST_F(AutoplayRunner, ReportsABootSceneThatDoesNotLoad) {
    AutoplayOptions run;
    run.bootScene = 999;
    const AutoplayResult result = RunAutoplay(*session->engine, run);
    EXPECT_EQ(result.failure, "scene 999 could not be loaded");
    EXPECT_TRUE(result.levels.empty());
}

} // namespace
} // namespace tuft::autoplay
