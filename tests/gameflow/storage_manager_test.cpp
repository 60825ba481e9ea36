// The progress store: defaults on a fresh install, the best-level rule (which writes it makes),
// and the money event.
#include "gameflow/storage_manager.h"
#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/storage/prefs_backend.h"
#include "platform/storage/prefs_store.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace gameflow {
namespace {

// Keeps entries in memory and lists the key of every write, so a test sees which writes happened.
class WriteLog final : public platform::PrefsBackend {
public:
    // Holds a reference to the caller's list, which must outlive this backend.
    explicit WriteLog(std::vector<std::string>& writes) : m_writes(writes) {}
    // Nothing is ever loaded, so each store starts out like a fresh install.
    std::vector<platform::PrefsEntry> LoadAll() override { return {}; }
    bool Write(std::string_view key, const platform::PrefsValue& /*value*/) override {
        // The key arrives as a view, so it is copied into a string that stays valid after the
        // call.
        m_writes.emplace_back(key);
        return true;
    }
    bool Erase(std::string_view /*key*/) override { return true; }
    bool EraseAll() override { return true; }
    bool Flush() override { return true; }
    bool IsPersistent() const override { return false; }

private:
    std::vector<std::string>& m_writes;
};

class StorageManagerTest : public ::testing::Test {
protected:
    StorageManagerTest() {
        engine.SetConsoleLogging(false);
        // The store is swapped in before a test first calls Store(), so that every read and write
        // goes through the log.
        engine.SetPrefs(std::make_unique<platform::PrefsStore>(std::make_unique<WriteLog>(writes)));
    }

    StorageManager& Store() { return *StorageManager::Instance(); }

    // Declared before the engine because members are destroyed in reverse order: the engine and
    // the backend it owns go first, while the list they refer to still exists.
    std::vector<std::string> writes;
    platform::Engine engine;
};

TEST_F(StorageManagerTest, AFreshInstallReadsZeroEverywhereAndWritesNothing) {
    EXPECT_EQ(Store().CurrentLevel(), 0);
    EXPECT_EQ(Store().HighScoreLevel(), 0);
    EXPECT_EQ(Store().PlayerMoney(), 0.0f);
    // Falling back to a default must not store that default.
    EXPECT_TRUE(writes.empty());
}

TEST_F(StorageManagerTest, TheBestLevelFollowsTheLevelUpwardOnly) {
    struct Case {
        int best;  // stored before the write
        int write; // to CurrentLevel
        int bestAfter;
        std::vector<std::string> writes;
    };
    const std::vector<std::string> levelOnly{"CurrentLevel"};
    const std::vector<std::string> both{"CurrentLevel", "HighScoreLevel"};
    // With best 2, writing 3 raises the best because 2 < 3. With best 3, writing 1 leaves it
    // alone, and 5 against 5 is not less, so the best is not written again.
    for (const Case& c : {Case{2, 3, 3, both}, Case{3, 1, 3, levelOnly},
                          Case{5, 5, 5, levelOnly}, // strictly less-than
                          Case{0, -4, 0, levelOnly}, Case{0, 0, 0, levelOnly}}) {
        SCOPED_TRACE("best " + std::to_string(c.best) + ", level " + std::to_string(c.write));
        Store().SetHighScoreLevel(c.best);
        // Setting the best level is itself a logged write, so the log is cleared between preparing
        // the case and the call under test.
        writes.clear();
        Store().SetCurrentLevel(c.write);
        EXPECT_EQ(Store().CurrentLevel(), c.write) << "stored unchanged, never validated";
        EXPECT_EQ(Store().HighScoreLevel(), c.bestAfter);
        // Compares the order too: the level is stored first and the best level after it.
        EXPECT_EQ(writes, c.writes);
    }
}

// A level saved as another type (by hand, or by a tool) reads as a fresh start with one warning,
// however often it is read, and stays in the saves until the next level is completed.
TEST_F(StorageManagerTest, ALevelOfAnotherTypeReadsAsZeroWithOneWarningAndIsKept) {
    platform::LogCapture log;
    engine.GetLogger().AddSink(&log);
    for (const platform::PrefsValue& stored :
         {platform::PrefsValue(std::string("5")), platform::PrefsValue(5.0f)}) {
        engine.SetPrefs(std::make_unique<platform::PrefsStore>(std::make_unique<WriteLog>(writes)));
        engine.Prefs().Set(StorageManager::kCurrentLevelKey, stored);
        engine.Prefs().Set(StorageManager::kHighScoreLevelKey, stored);
        writes.clear();
        log.Clear();
        for (int read = 0; read < 3; ++read) {
            EXPECT_EQ(Store().CurrentLevel(), 0);
            EXPECT_EQ(Store().HighScoreLevel(), 0);
        }
        EXPECT_EQ(log.Count(platform::LogLevel::Warning), 2u) << "once per key";
        EXPECT_TRUE(log.Contains("'CurrentLevel' is a"));
        EXPECT_TRUE(writes.empty());
        EXPECT_EQ(engine.Prefs().Find(StorageManager::kCurrentLevelKey), stored);
    }
}

TEST_F(StorageManagerTest, EveryMoneyWriteRaisesTheEventWithTheNewAmount) {
    struct Listener {
        std::vector<float> amounts;
        void OnChanged(float amount) { amounts.push_back(amount); }
    } listener;
    // One handler is registered before the test adds its own.
    EXPECT_EQ(StorageManager::OnMoneyAmountChanged().Count(), 1u) << "the empty handler";
    StorageManager::OnMoneyAmountChanged().Add<&Listener::OnChanged>(&listener);
    // The same amount is written twice, and each write must both raise the event and reach the
    // backend. 12.5 is exact in a float, so plain equality is enough.
    Store().SetPlayerMoney(12.5f);
    Store().SetPlayerMoney(12.5f);
    EXPECT_EQ(listener.amounts, (std::vector<float>{12.5f, 12.5f})) << "also when unchanged";
    EXPECT_EQ(Store().PlayerMoney(), 12.5f);
    EXPECT_EQ(writes, (std::vector<std::string>{"PlayerMoney", "PlayerMoney"}));
    // The listener is a local reached through a static event, so it must be removed before it goes
    // out of scope.
    StorageManager::OnMoneyAmountChanged().Remove<&Listener::OnChanged>(&listener);
}

} // namespace
} // namespace gameflow
