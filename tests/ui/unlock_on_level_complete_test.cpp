// A completed level grants one unlock, stored at once, while the script is enabled; the level is
// completed the way the level flow does it, by passing its last step.
#include "row_fixture.h"
#include "ui/unlock_on_level_complete.h"

#include <string>

namespace ui::testing {
namespace {

class UnlockOnLevelCompleteTest : public RowFixture {
protected:
    void PassEveryStep() {
        for (std::size_t i = 0; i < Level().m_Steps.size(); ++i) {
            Game().UpdateStep();
        }
        Frames(1);
    }
    int StoredEyes() { return engine.Prefs().GetInt("UNLOCK_EYES", -1); }
    int StoredMouths() { return engine.Prefs().GetInt("UNLOCK_MOUTHS", -1); }
    int UnlockLines() {
        int count = 0;
        for (const platform::LogEntry& entry : log.Entries()) {
            count += entry.text.rfind("Unlock ", 0) == 0 ? 1 : 0;
        }
        return count;
    }
};

TEST_F(UnlockOnLevelCompleteTest, EachCompletedLevelGrantsExactlyOneStoredUnlock) {
    LoadGame();
    AddProgress();
    UnlockOnLevelComplete& unlocker =
        engine.CreateNode("Unlocks").AddScript<UnlockOnLevelComplete>();
    Frames(1);

    PassEveryStep();
    ASSERT_TRUE(Game().IsLevelCompleted());
    EXPECT_EQ(StoredLevel(), 1);
    EXPECT_EQ(StoredEyes(), 2);
    EXPECT_EQ(StoredMouths(), -1);
    EXPECT_EQ(engine.Prefs().GetString("LAST_CAT_UNLOCK"), "foo1");
    EXPECT_EQ(UnlockLines(), 1);

    Game().UpdateStep(); // past the end again: the level completes once
    Frames(1);
    EXPECT_EQ(UnlockLines(), 1);

    // Disabled, it hears nothing.
    unlocker.SetEnabled(false);
    Game().StartLevel();
    PassEveryStep();
    EXPECT_EQ(StoredLevel(), 2);
    EXPECT_EQ(StoredMouths(), -1);

    unlocker.SetEnabled(true);
    Game().StartLevel();
    PassEveryStep();
    EXPECT_EQ(StoredMouths(), 2) << "the rotation's next category";
    EXPECT_EQ(StoredEyes(), 2);
    EXPECT_EQ(UnlockLines(), 2);
    EXPECT_EQ(Errors(), "");
}

} // namespace
} // namespace ui::testing
