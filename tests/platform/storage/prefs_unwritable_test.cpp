// A saves file that cannot be opened for writing (a full disk, a read-only folder) still holds the
// player's progress: it is read, the run goes on from it with its changes kept in memory, and one
// error line says that this run's progress is not kept. The failure is injected where the file is
// opened for writing, as a full disk makes SQLite fail there.
#include "platform/log/log.h"
#include "platform/storage/open_prefs_backend.h"
#include "platform/storage/prefs_store.h"
#include "platform/storage/sqlite_prefs_backend.h"
#include "tests/platform/storage/temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace platform {
namespace {

using testing_support::ReadBytes;
using testing_support::TempFolder;

class PrefsUnwritable : public ::testing::Test {
protected:
    PrefsUnwritable() { m_logger.AddSink(&m_log); }

    std::filesystem::path File() const { return m_folder.Path() / kPrefsFileName; }

    TempFolder m_folder;
    LogCapture m_log;
    Logger m_logger;
    ScopedCurrentLogger m_useLogger{m_logger};
};

SqlitePrefsBackend::OpenResult FailsAs(const std::string& reason) {
    return {SqlitePrefsBackend::OpenStatus::Unavailable, nullptr, reason};
}

TEST_F(PrefsUnwritable, AFileThatCannotBeOpenedForWritingIsReadAndTheRunSaysSoOnce) {
    {
        PrefsStore writer(m_folder.Path());
        ASSERT_TRUE(writer.SetInt("CurrentLevel", 5));
        ASSERT_TRUE(writer.SetString("LAST_CAT_UNLOCK", "foo1"));
    }
    const std::string before = ReadBytes(File());
    for (const char* const text :
         {"database or disk is full", "attempt to write a readonly database"}) {
        const std::string reason = text;
        SCOPED_TRACE(reason);
        m_log.Clear();
        PrefsStore store(
            OpenPrefsBackend(m_folder.Path(), SetAsideCorruptFile,
                             [&](const std::filesystem::path&) { return FailsAs(reason); }));
        EXPECT_EQ(store.GetInt("CurrentLevel"), 5) << "the stored progress, not a fresh start";
        EXPECT_EQ(store.GetString("LAST_CAT_UNLOCK"), "foo1");
        EXPECT_TRUE(store.StartedFromTheSaves());
        EXPECT_FALSE(store.IsPersistent());
        // Changes hold for the run and say nothing more.
        EXPECT_TRUE(store.SetInt("CurrentLevel", 6));
        EXPECT_EQ(store.GetInt("CurrentLevel"), 6);
        ASSERT_EQ(m_log.Entries().size(), 1u);
        const std::string line = m_log.Entries()[0].text;
        EXPECT_EQ(m_log.Count(LogLevel::Error), 1u);
        EXPECT_NE(line.find(File().string() + " could not be opened for writing (" + reason + ")"),
                  std::string::npos)
            << line;
        EXPECT_NE(line.find("progress is not kept"), std::string::npos) << line;
        EXPECT_NE(line.find(store.PersistenceProblem()), std::string::npos) << "the same reason";
        EXPECT_TRUE(ReadBytes(File()) == before) << "the file is left as it was";
    }
    EXPECT_EQ(PrefsStore(m_folder.Path()).GetInt("CurrentLevel"), 5);
}

TEST_F(PrefsUnwritable, WithNoSavesFileYetTheRunStartsFreshAndSaysTheSame) {
    PrefsStore store(
        OpenPrefsBackend(m_folder.Path(), SetAsideCorruptFile, [](const std::filesystem::path&) {
            return FailsAs("database or disk is full");
        }));
    EXPECT_TRUE(store.Entries().empty());
    EXPECT_TRUE(store.StartedFromTheSaves()) << "there are no saves to miss";
    EXPECT_EQ(m_log.Count(LogLevel::Error), 1u);
    EXPECT_FALSE(store.PersistenceProblem().empty());
    EXPECT_FALSE(std::filesystem::exists(File())) << "nothing created";
}

} // namespace
} // namespace platform
