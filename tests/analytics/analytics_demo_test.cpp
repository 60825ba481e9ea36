// The demo panel's own level number and the reports its buttons send.
#include "analytics/analytics_demo.h"
#include "tests/analytics/analytics_fixture.h"

namespace analytics {
namespace {

using testing_support::AnalyticsFixture;

// Builds the demo panel in a one-scene engine, calls its button methods directly and compares its
// label with the level in the prefs. A test writes the prefs the panel should start from before it
// calls Load, which also runs one frame.
class AnalyticsDemoTest : public AnalyticsFixture {
protected:
    AnalyticsDemo& Load() {
        // Filled in by the scene builder, which captures it by reference, so it can be used only
        // after LoadSceneNow has run.
        AnalyticsDemo* demo = nullptr;
        engine().SetBuildList({{"Demo", [&](platform::Engine& e, platform::Scene& s) {
                                    platform::SceneNode& node = e.CreateNode("Panel", s);
                                    demo = &node.AddScript<AnalyticsDemo>();
                                    demo->LevelText = &node.AddScript<platform::TextLabel>();
                                    return true;
                                }}});
        EXPECT_TRUE(engine().LoadSceneNow(0));
        engine().Step(0.02);
        return *demo;
    }
};

TEST_F(AnalyticsDemoTest, StartsAtLevelOneAndOnlyAWinMovesItOn) {
    AnalyticsDemo& demo = Load();
    EXPECT_EQ(demo.LevelText->Text(), "Level 1");
    EXPECT_EQ(engine().Prefs().GetInt(AnalyticsDemo::kLevelKey, -1), 1);

    demo.StartGame();
    demo.FinishGame(false);
    EXPECT_EQ(demo.LevelText->Text(), "Level 1");
    // The loss left the facade's number at 1, so this round is again level 1: its win is logged as
    // 1 and stores 2.
    demo.StartGame();
    demo.FinishGame(true);
    EXPECT_EQ(demo.LevelText->Text(), "Level 2");
    EXPECT_EQ(engine().Prefs().GetInt(AnalyticsDemo::kLevelKey, -1), 2);
    EXPECT_EQ(StoredLevelProgress(), 2) << "the buttons drive the facade's reports";
    EXPECT_EQ(log().CountText("Win! Level : 1"), 1u);
}

TEST_F(AnalyticsDemoTest, AStoredLevelIsShown) {
    engine().Prefs().SetInt(AnalyticsDemo::kLevelKey, 7);
    EXPECT_EQ(Load().LevelText->Text(), "Level 7");
}

} // namespace
} // namespace analytics
