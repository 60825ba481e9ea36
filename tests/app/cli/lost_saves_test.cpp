// Runs whose progress cannot be saved fail as such: `tuft run` and `tuft autoplay` on a data
// folder whose saves file cannot be used exit 1 with the reason on standard error, while the run
// itself still happens.
#include "tests/app/run_tuft.h"
#include "tests/platform/storage/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/mount.h>

namespace tuft {
namespace {

using platform::testing_support::TempFolder;
using testing_support::RunTuftBinary;
using testing_support::TuftRun;
using Args = std::vector<std::string>;

struct LostSavesCase {
    const char* name;
    Args command;
    const char* ranLine; // what the run still writes on stdout
};

class LostSaves : public ::testing::TestWithParam<LostSavesCase> {
protected:
    std::filesystem::path DataDir() const { return m_temp.Path() / "saves"; }

    TuftRun Tuft(const Args& args) const {
        Args all{"--data-dir", DataDir().string()};
        all.insert(all.end(), args.begin(), args.end());
        return RunTuftBinary(all, {"HOME=" + (m_temp.Path() / "home").string()}, m_temp.Path());
    }

    TempFolder m_temp;
};

TEST_P(LostSaves, ExitOneWithTheReasonWhenTheSavesFileCannotBeUsed) {
    // A folder where the file should be: it can be neither opened nor set aside.
    std::filesystem::create_directories(DataDir() / "prefs.db");
    const TuftRun run = Tuft(GetParam().command);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.out.find(GetParam().ranLine), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("progress of this run was not saved"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find((DataDir() / "prefs.db").string() + " could not be opened"),
              std::string::npos)
        << run.err;
}

TEST_P(LostSaves, ExitZeroWhenTheSavesHeld) {
    const TuftRun run = Tuft(GetParam().command);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.find("not saved"), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Commands, LostSaves,
                         ::testing::Values(LostSavesCase{"run",
                                                         {"run", "--scene", "0", "--frames", "3"},
                                                         "tuft run: 3 frames"},
                                           LostSavesCase{
                                               "autoplay", {"autoplay"}, "1 of 1 levels"}),
                         [](const ::testing::TestParamInfo<LostSavesCase>& test) {
                             return std::string(test.param.name);
                         });

std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// A home folder reached through a link is an ordinary layout: the run saves, and the saves file
// is found again by the real path.
TEST(SavesThroughLinks, AHomeReachedThroughALinkKeepsTheProgress) {
    TempFolder temp;
    std::filesystem::create_directories(temp.Path() / "real-home");
    std::filesystem::create_directory_symlink(temp.Path() / "real-home", temp.Path() / "home");
    const TuftRun run =
        RunTuftBinary({"autoplay"}, {"HOME=" + (temp.Path() / "home").string()}, temp.Path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.find("symbolic link"), std::string::npos) << run.err;
    const TuftRun get =
        RunTuftBinary({"prefs", "get", "CurrentLevel", "--data-dir",
                       (temp.Path() / "real-home" / ".local" / "share" / "tuftlings").string()},
                      {}, temp.Path());
    EXPECT_EQ(get.out, "1\n") << get.err;
}

// A full disk, made for real with a small memory file system where this process may mount one:
// the stored level is read and played, `prefs get` answers, and the run says once, as it opens
// the saves, that its progress is not kept (and fails as a run whose progress was lost).
TEST(SavesOnAFullDisk, TheStoredLevelIsPlayedAndTheRunSaysItsProgressIsNotKept) {
    TempFolder temp;
    const std::filesystem::path disk = temp.Path() / "disk";
    std::filesystem::create_directories(disk);
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=256k") != 0) {
        GTEST_SKIP() << "no small file system can be mounted here";
    }
    struct Unmount {
        std::filesystem::path at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{disk};
    const std::string data = (disk / "saves").string();
    ASSERT_EQ(
        RunTuftBinary({"prefs", "set", "CurrentLevel", "26", "--data-dir", data}, {}, temp.Path())
            .exitCode,
        0);
    {
        std::ofstream filler(disk / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size())) {
        }
    }

    const TuftRun get =
        RunTuftBinary({"prefs", "get", "CurrentLevel", "--data-dir", data}, {}, temp.Path());
    EXPECT_EQ(get.exitCode, 0) << get.err;
    EXPECT_EQ(get.out, "26\n");

    const TuftRun run = RunTuftBinary({"autoplay", "--data-dir", data}, {}, temp.Path());
    // Level 26 is the alphabet's second round: the letter A again, whose items are all unlocked.
    EXPECT_NE(run.out.find("level 26 (A)"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("1 of 1 levels"), std::string::npos) << run.out;
    EXPECT_EQ(
        Occurrences(run.err, "PrefsStore: " + data + "/prefs.db could not be opened for writing"),
        1u)
        << run.err;
    EXPECT_EQ(Occurrences(run.err, "progress of this run was not saved"), 1u) << run.err;
    EXPECT_EQ(run.exitCode, 1) << "the progress of the run was lost";
}

} // namespace
} // namespace tuft
