// The bot on the project's own game and content, in process: one level from a fresh data folder.
#include "app/autoplay/autoplay_runner.h"
#include "gameflow/game_manager.h"
#include "gameflow/game_states.h"
#include "gameflow/progress_bar_custom.h"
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

TEST_F(AutoplayRunner, FeltsLevelZeroThroughInputAndFinishesIt) {
    platform::Engine& engine = *session->engine;
    Watcher watcher(engine);
    AutoplayOptions run;
    const AutoplayResult result = RunAutoplay(engine, run, &watcher);
    ASSERT_TRUE(result.Ok()) << result.failure;
    ASSERT_EQ(result.levels.size(), 1u);
    const LevelOutcome& level = result.levels[0];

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
    // The trim step advanced under the pointer alone: no key was pressed before it had.
    EXPECT_GE(level.trimSeconds, 0.8);
    // The three steps after trimming were passed with the debug key, one press each.
    const std::vector<std::string> keyed{"Eyes", "Mouth", "Decorate"};
    EXPECT_EQ(level.keyedSteps, keyed);
    EXPECT_EQ(watcher.keyed, keyed);

    EXPECT_TRUE(level.completed);
    EXPECT_GT(level.frames, 0);
    EXPECT_NEAR(level.gameSeconds, static_cast<double>(level.frames) * run.dt, run.dt * 2);
    const gameflow::GameManager* game = engine.FindScript<gameflow::GameManager>();
    ASSERT_NE(game, nullptr);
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
    run.bootScene = 7;
    const AutoplayResult result = RunAutoplay(*session->engine, run);
    EXPECT_EQ(result.failure, "scene 7 could not be loaded");
    EXPECT_TRUE(result.levels.empty());
}

} // namespace
} // namespace tuft::autoplay
