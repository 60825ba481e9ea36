// Symbolic links and the saves: a link in the folders above the data folder (a home folder reached
// through one, a data folder that is itself a link) is the user's own layout and saves work
// through it, as the data folder's other files do; a link at the saves file or at one of its
// journals is refused, and the error line names which.
#include "platform/files/data_files.h"
#include "platform/log/log.h"
#include "platform/storage/open_prefs_backend.h"
#include "platform/storage/prefs_store.h"
#include "tests/platform/storage/temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace platform {
namespace {

using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;

class PrefsLinks : public ::testing::Test {
protected:
    PrefsLinks() { m_logger.AddSink(&m_log); }

    TempFolder m_temp;
    LogCapture m_log;
    Logger m_logger;
    ScopedCurrentLogger m_useLogger{m_logger};
};

TEST_F(PrefsLinks, SavesWorkThroughLinksAboveTheDataFolderAndAgreeWithTheDataFiles) {
    namespace fs = std::filesystem;
    const fs::path real = m_temp.Path() / "real";
    fs::create_directories(real / "home" / "saves");
    fs::create_directory_symlink(real, m_temp.Path() / "link");
    fs::create_directory_symlink(real / "home" / "saves", m_temp.Path() / "saves-link");
    struct Case {
        const char* name;
        fs::path folder;  // the data folder as the user gave it
        fs::path realOne; // the same folder without links
    };
    const Case cases[] = {
        {"a link two folders up", m_temp.Path() / "link" / "home" / "saves",
         real / "home" / "saves"},
        {"a link above a folder still to create", m_temp.Path() / "link" / "new", real / "new"},
        {"the data folder itself a link", m_temp.Path() / "saves-link", real / "home" / "saves"},
    };
    int value = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::create_directories(c.folder);
        m_log.Clear();
        ++value;
        {
            PrefsStore store(c.folder);
            EXPECT_TRUE(store.PersistenceProblem().empty()) << store.PersistenceProblem();
            EXPECT_TRUE(store.IsPersistent());
            EXPECT_TRUE(store.SetInt("CurrentLevel", value));
            EXPECT_TRUE(store.Save());
        }
        EXPECT_EQ(m_log.Count(LogLevel::Error), 0u);
        EXPECT_EQ(PrefsStore(c.realOne).GetInt("CurrentLevel"), value) << "the real file";
        EXPECT_EQ(PrefsStore(OpenPrefsForReading(c.folder)).GetInt("CurrentLevel"), value);
        // The data files in the same folder take the same path.
        const DataFiles files(c.folder);
        files.CreateFolder("Scriptables");
        files.WriteFile("Scriptables/slot", "x");
        EXPECT_EQ(ReadBytes(c.realOne / "Scriptables" / "slot"), "x");
    }
}

TEST_F(PrefsLinks, ALinkAtTheSavesFileOrAJournalIsRefusedByName) {
    namespace fs = std::filesystem;
    for (const char* const name :
         {"prefs.db", "prefs.db-wal", "prefs.db-shm", "prefs.db-journal"}) {
        const std::string linked = name;
        SCOPED_TRACE(linked);
        const fs::path folder = m_temp.Path() / ("data-" + linked);
        const fs::path elsewhere = m_temp.Path() / ("elsewhere-" + linked);
        fs::create_directories(folder);
        WriteBytes(elsewhere, "kept");
        fs::create_symlink(elsewhere, folder / linked);
        m_log.Clear();
        for (const bool reading : {false, true}) {
            PrefsStore store(reading ? OpenPrefsForReading(folder) : OpenPrefsBackend(folder));
            EXPECT_FALSE(store.StartedFromTheSaves());
            ASSERT_EQ(m_log.Count(LogLevel::Error), 1u);
            const std::string line = m_log.Entries().back().text;
            EXPECT_NE(line.find(linked + " is a symbolic link"), std::string::npos) << line;
            EXPECT_TRUE(store.SetInt("coins", 1)) << "kept for the run";
            m_log.Clear();
        }
        EXPECT_EQ(ReadBytes(elsewhere), "kept");
        EXPECT_TRUE(fs::is_symlink(folder / linked));
    }
}

} // namespace
} // namespace platform
