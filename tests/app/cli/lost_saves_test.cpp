// Runs whose progress cannot be saved fail as such: `tuft run` and `tuft autoplay` on a data
// folder whose saves file cannot be used exit 1 with the reason on standard error, while the run
// itself still happens.
#include "tests/app/run_tuft.h"
#include "tests/platform/storage/temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>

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

} // namespace
} // namespace tuft
