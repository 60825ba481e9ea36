// Reading saves without writing (what `tuft prefs list` does in a folder it may not write): the
// entries come back, whether folded into the file or still in its journal, and neither the file
// nor the folder changes - not even a damaged file, which stays where it is.
#include "platform/log/log.h"
#include "platform/storage/open_prefs_backend.h"
#include "platform/storage/prefs_store.h"
#include "tests/platform/storage/temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>
#include <unistd.h>

namespace platform {
namespace {

using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;

// The tests put saves on disk, through a writing PrefsStore or as raw bytes, then open them with
// OpenPrefsForReading and compare both the values and the state of the folder. Listing returns
// names as a set because directory iteration has no fixed order, so a journal or index that
// appears shows up as a difference. It sees names only, which is why the file's bytes are compared
// separately.
std::set<std::string> Listing(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

class PrefsReading : public ::testing::Test {
protected:
    PrefsReading() { m_logger.AddSink(&m_log); }

    std::filesystem::path File() const { return m_folder.Path() / kPrefsFileName; }

    TempFolder m_folder;
    LogCapture m_log;
    Logger m_logger;
    ScopedCurrentLogger m_useLogger{m_logger};
};

TEST_F(PrefsReading, ReadsSavesWithoutChangingTheFolder) {
    {
        PrefsStore writer(m_folder.Path());
        ASSERT_TRUE(writer.SetInt("coins", 12));
        ASSERT_TRUE(writer.SetString("name", "Ada"));
    }
    // Taken after the writer's scope has ended, so that changes made by closing it are not blamed
    // on the reader.
    const std::set<std::string> before = Listing(m_folder.Path());
    const std::string bytes = ReadBytes(File());

    const PrefsStore reader(OpenPrefsForReading(m_folder.Path()));
    EXPECT_EQ(reader.GetInt("coins"), 12);
    EXPECT_EQ(reader.GetString("name"), "Ada");
    EXPECT_TRUE(reader.PersistenceProblem().empty());
    // Checked while the reader is still open, so even a file it would remove on closing is
    // noticed.
    EXPECT_EQ(Listing(m_folder.Path()), before) << "no journal or index made";
    EXPECT_TRUE(ReadBytes(File()) == bytes);
    EXPECT_TRUE(m_log.Entries().empty());
}

TEST_F(PrefsReading, ReadsWhatIsStillInTheJournalOfAnOpenStore) {
    // The writer stays open to the end of the test: when the last connection closes, SQLite
    // normally folds the journal into the file and deletes it.
    PrefsStore writer(m_folder.Path());
    ASSERT_TRUE(writer.SetInt("level", 4));
    // Guards the premise: without a journal on disk the read below would prove nothing about
    // reading one.
    ASSERT_TRUE(std::filesystem::exists(m_folder.Path() / "prefs.db-wal"));
    EXPECT_EQ(PrefsStore(OpenPrefsForReading(m_folder.Path())).GetInt("level"), 4);
}

TEST_F(PrefsReading, NoFileReadsAsNoEntriesAndADamagedOneStaysWhereItIs) {
    EXPECT_TRUE(PrefsStore(OpenPrefsForReading(m_folder.Path())).Entries().empty());
    EXPECT_FALSE(std::filesystem::exists(File())) << "reading creates nothing";

    WriteBytes(File(), std::string(4096, '#'));
    const PrefsStore reader(OpenPrefsForReading(m_folder.Path()));
    EXPECT_TRUE(reader.Entries().empty());
    EXPECT_FALSE(reader.PersistenceProblem().empty());
    // The log was not cleared since the first half, so a count of one also shows that reading a
    // missing file logged nothing.
    ASSERT_EQ(m_log.Entries().size(), 1u);
    EXPECT_NE(m_log.Entries()[0].text.find("could not be read"), std::string::npos);
    EXPECT_EQ(Listing(m_folder.Path()), std::set<std::string>{std::string(kPrefsFileName)});
}

// Only where permissions bind: an administrator may write anywhere.
TEST_F(PrefsReading, ReadsInAFolderThatCannotBeWritten) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "permissions do not bind the administrator";
    }
    {
        PrefsStore writer(m_folder.Path());
        ASSERT_TRUE(writer.SetInt("coins", 3));
    }
    // Without write permission on the folder no file can be created in it, though the files inside
    // can still be read.
    std::filesystem::permissions(m_folder.Path(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    // The lambda closes the reader before permissions are restored, and returns no value if the
    // store reports a problem, so a failed opening cannot pass for a stored number.
    const std::optional<std::int32_t> coins = [&]() -> std::optional<std::int32_t> {
        const PrefsStore reader(OpenPrefsForReading(m_folder.Path()));
        return reader.PersistenceProblem().empty() ? std::optional(reader.GetInt("coins"))
                                                   : std::nullopt;
    }();
    // Restored before the check, so the temporary folder can be emptied whatever the result.
    std::filesystem::permissions(m_folder.Path(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    EXPECT_EQ(coins, 3);
}

} // namespace
} // namespace platform
