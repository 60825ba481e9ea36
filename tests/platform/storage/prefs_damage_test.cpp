// Saves files the store cannot use: damaged ones are set aside under a free name and the store
// starts empty; others are left untouched and the run keeps prefs in memory. One error line each.
#include "platform/log/log.h"
#include "platform/storage/open_prefs_backend.h"
#include "platform/storage/prefs_store.h"
#include "tests/platform/storage/temp_folder.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>

namespace platform {
namespace {

using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;

// Each test plants a file under the saves name in a temporary folder, opens a PrefsStore on that
// folder, and then checks the captured log, the bytes on disk and the store's answers. Databases
// are mostly planted with raw SQL through ExecSql and other content with WriteBytes, so the layout
// is under the test's control. The fixture directs the current logger into m_log. Planting may
// itself run a store, so the tests that loop over cases clear the log after planting and before
// the opening they examine.
void ExecSql(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int code = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    // This expects rather than asserts, so that the free and close below still run when the SQL
    // fails; sqlite3_free accepts the null left by a success.
    EXPECT_EQ(code, SQLITE_OK) << (error != nullptr ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

class PrefsDamageTest : public ::testing::Test {
protected:
    PrefsDamageTest() { m_logger.AddSink(&m_log); }

    std::filesystem::path File() const { return m_folder.Path() / kPrefsFileName; }
    // Builds the name a damaged file is expected to move to: Aside(1) ends in ".corrupt-1",
    // appended after the full file name, extension included.
    std::filesystem::path Aside(int n) const {
        return m_folder.Path() / (std::string(kPrefsFileName) + ".corrupt-" + std::to_string(n));
    }
    // The two counts together mean a single entry that is an error, so an extra warning fails too.
    // With no entry it returns an empty string, so the callers' searches fail instead of indexing
    // an empty list.
    std::string OnlyErrorLine() const {
        EXPECT_EQ(m_log.Entries().size(), 1u);
        EXPECT_EQ(m_log.Count(LogLevel::Error), 1u);
        return m_log.Entries().empty() ? std::string() : m_log.Entries()[0].text;
    }
    // A store that keeps prefs in memory works for the run and leaves no file set aside.
    void ExpectInMemoryAndUsable(PrefsStore& store) const {
        // The write must report true although nothing reaches the disk: living in memory is a
        // working mode, not a failed write.
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_TRUE(store.SetInt("coins", 3));
        EXPECT_EQ(store.GetInt("coins"), 3);
        EXPECT_FALSE(std::filesystem::exists(Aside(1)));
    }

    // Members are destroyed in reverse order, so m_useLogger goes before the logger it refers to,
    // and the logger before its sink. A store local to a test body is gone before any of them,
    // while its folder still exists.
    TempFolder m_folder;
    LogCapture m_log;
    Logger m_logger;
    ScopedCurrentLogger m_useLogger{m_logger};
};

struct DamageCase {
    const char* name;
    // Called with the path where the saves file belongs; the parent folder exists by then, but the
    // file does not.
    std::function<void(const std::filesystem::path& file)> damage;
};

TEST_F(PrefsDamageTest, DamagedFileIsSetAsideAndTheStoreStartsEmpty) {
    const DamageCase cases[] = {
        {"garbage bytes",
         [](const std::filesystem::path& file) {
             std::string garbage;
             // 64 repeats of 28 characters make 1792 bytes, longer than the 100-byte SQLite
             // header, so the content is wrong rather than merely short.
             for (int i = 0; i < 64; ++i) {
                 garbage += "wool fluff, not a database; ";
             }
             WriteBytes(file, garbage);
         }},
        {"truncated database",
         [](const std::filesystem::path& file) {
             {
                 // The inner scope closes the store before the file is measured and cut. Sixteen
                 // values of 1500 characters come to 24,000 bytes, so halving the file removes
                 // real content and not just slack.
                 PrefsStore store(file.parent_path());
                 for (int i = 0; i < 16; ++i) {
                     store.SetString("key" + std::to_string(i), std::string(1500, 'a' + i));
                 }
             }
             std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
         }},
        {"another program's database",
         [](const std::filesystem::path& file) {
             // A sound SQLite database with no prefs table and user_version at its default 0:
             // being readable by SQLite is not enough to be a saves file.
             ExecSql(file, "CREATE TABLE scores (name TEXT, points INTEGER);");
         }},
        {"prefs table of another shape",
         [](const std::filesystem::path& file) {
             // The version is the 1 used by the other prefs tables here, so it is the columns that
             // do not fit.
             ExecSql(file, "CREATE TABLE prefs (k TEXT, v TEXT); PRAGMA user_version = 1;");
         }},
        {"entry of an unknown type",
         [](const std::filesystem::path& file) {
             // The columns have the expected names, but the row's type is 'bool', which is none of
             // int, float and string. The whole file must be set aside, not just this entry
             // skipped.
             ExecSql(file, "CREATE TABLE prefs (key TEXT PRIMARY KEY, type TEXT, value);"
                           "INSERT INTO prefs VALUES ('sound', 'bool', 1);"
                           "PRAGMA user_version = 1;");
         }},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a fresh folder the second case would find corrupt-1 taken by the first, and the
        // check for Aside(1) would fail.
        std::filesystem::remove_all(m_folder.Path());
        std::filesystem::create_directories(m_folder.Path());
        c.damage(File());
        // Taken before the store opens, because afterwards these bytes are expected under another
        // name.
        const std::string before = ReadBytes(File());
        m_log.Clear();

        {
            PrefsStore store(m_folder.Path());
            const std::string line = OnlyErrorLine();
            EXPECT_NE(line.find(File().string() + " could not be read"), std::string::npos) << line;
            EXPECT_NE(line.find("moved to " + Aside(1).string()), std::string::npos) << line;
            // Compared whole rather than printed: the bytes are not readable.
            EXPECT_TRUE(ReadBytes(Aside(1)) == before);
            EXPECT_TRUE(store.IsPersistent());
            EXPECT_TRUE(store.Entries().empty());
            // Written to the new file that took the damaged one's place; the scope then closes the
            // store so that the next one must read the value from disk.
            EXPECT_TRUE(store.SetInt("coins", 9));
        }
        m_log.Clear();
        EXPECT_EQ(PrefsStore(m_folder.Path()).GetInt("coins"), 9);
        // The second opening must be silent: the replacement is a proper saves file and is not set
        // aside in turn.
        EXPECT_TRUE(m_log.Entries().empty());
    }
}

// A number is free only if neither the file nor its journal exists. Here 1 is taken by a file and
// 2 by a journal alone, so the damaged file goes to 3; under 2 it would sit beside a journal that
// is not its own.
TEST_F(PrefsDamageTest, SetAsideTakesAFreeNameAndItsSidecars) {
    WriteBytes(File(), std::string(4096, 'x'));
    WriteBytes(m_folder.Path() / "prefs.db-wal", "journal of the damaged file");
    WriteBytes(Aside(1), "an earlier damaged file");
    WriteBytes(m_folder.Path() / "prefs.db.corrupt-2-wal", "an earlier journal");

    PrefsStore store(m_folder.Path());
    EXPECT_NE(OnlyErrorLine().find("moved to " + Aside(3).string()), std::string::npos);
    EXPECT_EQ(ReadBytes(Aside(1)), "an earlier damaged file");
    EXPECT_EQ(ReadBytes(m_folder.Path() / "prefs.db.corrupt-2-wal"), "an earlier journal");
    EXPECT_TRUE(ReadBytes(Aside(3)) == std::string(4096, 'x'));
    // The journal moves under the matching name. Left behind, it would lie beside the new prefs.db
    // under the very name SQLite looks for.
    EXPECT_EQ(ReadBytes(m_folder.Path() / "prefs.db.corrupt-3-wal"), "journal of the damaged file");
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_TRUE(store.Entries().empty());
}

// SQLite treats a file of zero bytes as an empty database, so this is a normal start: nothing
// logged, nothing lost.
TEST_F(PrefsDamageTest, AnEmptyFileIsAFreshSavesFile) {
    WriteBytes(File(), "");
    PrefsStore store(m_folder.Path());
    EXPECT_TRUE(m_log.Entries().empty());
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_TRUE(store.SetInt("coins", 1));
}

TEST_F(PrefsDamageTest, UnusableFileIsLeftUntouchedAndPrefsStayInMemory) {
    const DamageCase cases[] = {
        {"a folder in its place",
         [](const std::filesystem::path& file) { std::filesystem::create_directory(file); }},
        {"written by a newer game",
         [](const std::filesystem::path& file) {
             // Version 2 is above the 1 used elsewhere here. Such a file is not damaged, and
             // moving it away would hide saves that the newer game can still read.
             ExecSql(file, "CREATE TABLE prefs (key TEXT PRIMARY KEY, type TEXT, value, extra);"
                           "PRAGMA user_version = 2;");
         }},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(m_folder.Path());
        std::filesystem::create_directories(m_folder.Path());
        c.damage(File());
        // A folder has no bytes to compare, so that case checks only that it is still a folder.
        const bool isFolder = std::filesystem::is_directory(File());
        const std::string before = isFolder ? std::string() : ReadBytes(File());
        m_log.Clear();

        PrefsStore store(m_folder.Path());
        const std::string line = OnlyErrorLine();
        EXPECT_NE(line.find("left untouched"), std::string::npos) << line;
        EXPECT_NE(line.find("in memory"), std::string::npos) << line;
        EXPECT_FALSE(store.PersistenceProblem().empty());
        // The log line must contain the text the store itself reports, so a caller showing
        // PersistenceProblem() agrees with the log.
        EXPECT_NE(line.find(store.PersistenceProblem()), std::string::npos) << "the same reason";
        EXPECT_EQ(std::filesystem::is_directory(File()), isFolder);
        if (!isFolder) {
            EXPECT_TRUE(ReadBytes(File()) == before);
        }
        ExpectInMemoryAndUsable(store);
    }
}

// A link in place of prefs.db is never followed: neither its target's saves are read nor is the
// target written, whatever it is.
TEST_F(PrefsDamageTest, ALinkInPlaceOfTheSavesFileIsNotFollowed) {
    TempFolder elsewhere;
    const std::filesystem::path target = elsewhere.Path() / "other.db";
    // The target is filled with readable saves, coins = 5, so a store that followed the link would
    // have something to show; HasKey("coins") below must still be false.
    ExecSql(target, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, "
                    "value NOT NULL) WITHOUT ROWID; INSERT INTO prefs VALUES ('coins', 'int', 5);"
                    "PRAGMA user_version = 1;");
    const std::string before = ReadBytes(target);
    std::filesystem::create_symlink(target, File());

    PrefsStore store(m_folder.Path());
    const std::string line = OnlyErrorLine();
    EXPECT_NE(line.find("symbolic link"), std::string::npos) << line;
    EXPECT_NE(line.find("left untouched"), std::string::npos) << line;
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_TRUE(std::filesystem::is_symlink(File()));
    EXPECT_TRUE(ReadBytes(target) == before);
    ExpectInMemoryAndUsable(store);
    // Compared again because the helper has just set coins to 3: the first comparison covers
    // opening, this one covers writing.
    EXPECT_TRUE(ReadBytes(target) == before);
}

TEST_F(PrefsDamageTest, DamagedFileThatCannotBeMovedIsLeftUntouched) {
    WriteBytes(File(), std::string(2048, '?'));
    // Takes the place of the step that moves the file, returning no new path and a reason, so a
    // failed move can be tested without a read-only disk.
    const auto refuse = [](const std::filesystem::path&) {
        return SetAsideResult{{}, "Read-only file system"};
    };
    PrefsStore store(OpenPrefsBackend(m_folder.Path(), refuse));
    const std::string line = OnlyErrorLine();
    EXPECT_NE(line.find("Read-only file system"), std::string::npos) << line;
    EXPECT_NE(line.find("left untouched"), std::string::npos) << line;
    EXPECT_TRUE(ReadBytes(File()) == std::string(2048, '?'));
    ExpectInMemoryAndUsable(store);
}

} // namespace
} // namespace platform
