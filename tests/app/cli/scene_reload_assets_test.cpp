// The real game scene loaded again and again in one session, as every level does: what it made
// for its nodes (the letter's deformable copy, tinted materials) goes with it, so the registry
// holds as many live assets after each reload as after the first.
#include "tests/app/test_game_session.h"
#include "tests/platform/storage/temp_folder.h"

#include <gtest/gtest.h>

namespace tuft {
namespace {

TEST(GameSceneReload, LeavesTheAssetRegistryAtItsLevel) {
    platform::testing_support::TempFolder folder;
    std::string error;
    std::optional<cli::GameSession> session =
        testing_support::OpenTestGameSession(folder.Path(), error);
    ASSERT_TRUE(session) << error;
    platform::Engine& engine = *session->engine;
    engine.SetConsoleLogging(false);
    constexpr int kGameScene = 1;

    ASSERT_TRUE(engine.LoadSceneNow(kGameScene));
    engine.Step(1.0 / 60.0);
    const std::size_t level = engine.Assets().LiveCount();
    for (int reload = 1; reload <= 3; ++reload) {
        ASSERT_TRUE(engine.LoadSceneNow(kGameScene));
        engine.Step(1.0 / 60.0);
        EXPECT_EQ(engine.Assets().LiveCount(), level) << "after reload " << reload;
        EXPECT_EQ(engine.Assets().Count(), level) << "memory released after reload " << reload;
    }
}

} // namespace
} // namespace tuft
