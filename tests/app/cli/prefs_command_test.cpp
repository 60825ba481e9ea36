// `tuft prefs` end to end: the built binary, run as a child process on a scratch data folder.
#include "tests/app/run_tuft.h"
#include "tests/platform/storage/temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace tuft {
namespace {

using platform::testing_support::TempFolder;
using platform::testing_support::WriteBytes;
using testing_support::LineCount;
using testing_support::RunTuftBinary;
using testing_support::TuftRun;
using Args = std::vector<std::string>;

// Runs the built binary as a child process and checks its exit code and both output streams. Calls
// go through a helper that puts the scratch data folder in front of the arguments, or through one
// that leaves it out, so that the environment decides where saves go. Every call is a new process,
// so a value set by one call and read by the next must have gone through the disk. The tests pin
// the exit codes too: 1 for an absent key or folder, 2 for arguments or a data folder that cannot
// be used.
class PrefsCommandTest : public ::testing::Test {
protected:
    std::filesystem::path DataDir() const { return m_temp.Path() / "saves"; }

    // Runs `tuft --data-dir <scratch> ARGS...` with only HOME set, to a folder of the test.
    TuftRun Tuft(const Args& args, std::vector<std::string> environment = {}) const {
        // The option has to come before the command: `prefs list --data-dir elsewhere` is one of
        // the refused lines further down.
        Args all{"--data-dir", DataDir().string()};
        all.insert(all.end(), args.begin(), args.end());
        return TuftWithoutDataDir(all, std::move(environment));
    }
    TuftRun TuftWithoutDataDir(const Args& args, std::vector<std::string> environment = {}) const {
        // HOME is added to whatever the caller passes, so the last fallback for the data folder
        // also lands inside the scratch folder.
        environment.push_back("HOME=" + (m_temp.Path() / "home").string());
        return RunTuftBinary(args, environment, m_temp.Path());
    }
    // Shared check for a failed run: nothing on stdout and a single stderr line. `rfind("tuft: ",
    // 0)` can match only at position 0, so comparing it with 0 means "starts with".
    static void ExpectOneErrorLine(const TuftRun& run, int exitCode) {
        EXPECT_EQ(run.exitCode, exitCode);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(LineCount(run.err), 1u) << run.err;
        EXPECT_EQ(run.err.rfind("tuft: ", 0), 0u) << run.err;
    }

    TempFolder m_temp;
};

// Each case writes the same key, so the listing must hold one line whose type follows the newest
// value. -2147483648 is the lowest 32-bit int; 2147483648 is one past the highest but is 2^31,
// which a float holds exactly. Floats near 3000000001 are 256 apart, so that number fits neither
// type and stays a string.
TEST_F(PrefsCommandTest, SetInfersTheTypeUnlessToldAndGetAndListShowIt) {
    const struct {
        Args set;
        const char* type;
        const char* shown;
    } cases[] = {
        {{"7"}, "int", "7"},
        {{"-2147483648"}, "int", "-2147483648"},
        {{"2147483648"}, "float", "2147483648"},
        {{"3e10"}, "float", "3e+10"},
        {{"0.5"}, "float", "0.5"},
        {{"1e-7"}, "float", "1e-07"},
        {{"3.0"}, "float", "3"},
        {{"wool"}, "string", "wool"},
        {{"inf"}, "string", "inf"},
        {{"12 "}, "string", "12 "},
        // Numbers neither type holds exactly are kept as they were written, never rounded.
        {{"3000000001"}, "string", "3000000001"},
        {{"123456789012"}, "string", "123456789012"},
        {{"1e-50"}, "string", "1e-50"},
        {{"1e-50", "--type", "string"}, "string", "1e-50"},
        {{"12", "--type", "string"}, "string", "12"},
        {{"--type=float", "3"}, "float", "3"},
        {{"-5", "--type", "int"}, "int", "-5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.set));
        Args set{"prefs", "set", "level"};
        // The case's words go after the key, so an option may stand before or after the value, as
        // in `--type=float 3` and `3 --type float`.
        set.insert(set.end(), c.set.begin(), c.set.end());
        const TuftRun setRun = Tuft(set);
        EXPECT_EQ(setRun.exitCode, 0) << setRun.err;
        // Joining the two streams checks in one comparison that a successful set prints nothing on
        // either.
        EXPECT_EQ(setRun.out + setRun.err, "");

        const TuftRun get = Tuft({"prefs", "get", "level"});
        EXPECT_EQ(get.exitCode, 0) << get.err;
        EXPECT_EQ(get.out, std::string(c.shown) + "\n");
        EXPECT_EQ(Tuft({"prefs", "list"}).out,
                  std::string("level\t") + c.type + "\t" + c.shown + "\n");
    }
}

TEST_F(PrefsCommandTest, AbsentKeysExitOneWithNothingOnStdout) {
    ExpectOneErrorLine(Tuft({"prefs", "get", "coins"}), 1);
    // An ASSERT, because the delete below proves nothing unless there was an entry to remove.
    ASSERT_EQ(Tuft({"prefs", "set", "coins", "5"}).exitCode, 0);
    EXPECT_EQ(Tuft({"prefs", "delete", "coins"}).exitCode, 0);
    ExpectOneErrorLine(Tuft({"prefs", "get", "coins"}), 1);
    ExpectOneErrorLine(Tuft({"prefs", "delete", "coins"}), 1);
}

TEST_F(PrefsCommandTest, ListIsSortedOneLinePerEntryAndResetEmptiesIt) {
    ASSERT_EQ(Tuft({"prefs", "set", "b", "x"}).exitCode, 0);
    ASSERT_EQ(Tuft({"prefs", "set", "a\tkey", "line 1\nline 2"}).exitCode, 0);
    // The first `--` ends the options, so `--odd` is taken as the key and `--type` as its value.
    ASSERT_EQ(Tuft({"prefs", "set", "--", "--odd", "--type"}).exitCode, 0);
    ASSERT_EQ(Tuft({"prefs", "set", "c", "2"}).exitCode, 0);

    // Keys come in byte order: '-' sorts before the letters. A tab or newline inside a field is
    // printed as a backslash escape, so every entry stays on one line of three tab-separated
    // fields.
    EXPECT_EQ(Tuft({"prefs", "list"}).out, "--odd\tstring\t--type\n"
                                           "a\\tkey\tstring\tline 1\\nline 2\n"
                                           "b\tstring\tx\n"
                                           "c\tint\t2\n");
    // Unlike list, get prints the value raw, so the stored newline comes out as a real line break.
    EXPECT_EQ(Tuft({"prefs", "get", "a\tkey"}).out, "line 1\nline 2\n");
    EXPECT_EQ(Tuft({"prefs", "get", "--", "--odd"}).out, "--type\n");

    const TuftRun reset = Tuft({"prefs", "reset"});
    EXPECT_EQ(reset.exitCode, 0);
    EXPECT_EQ(reset.out + reset.err, "");
    EXPECT_EQ(Tuft({"prefs", "list"}).out, "");
}

TEST_F(PrefsCommandTest, BadArgumentsExitTwoWithOneLineAndTouchNothing) {
    // Covers unknown commands, missing or extra operands, values that do not fit the asked type
    // (1e99 is past the largest float, about 3.4e38), and options that are unknown or out of
    // place.
    const Args cases[] = {
        {"nope"},
        {"prefs"},
        {"prefs", "frob"},
        {"prefs", "get"},
        {"prefs", "get", "a", "b"},
        {"prefs", "set", "k"},
        {"prefs", "set", "k", "x", "--type", "int"},
        {"prefs", "set", "k", "1.5", "--type", "int"},
        {"prefs", "set", "k", "1e99", "--type", "float"},
        {"prefs", "set", "k", "1", "--type", "bool"},
        {"prefs", "set", "k", "1", "--type"},
        {"prefs", "list", "--type", "int"},
        {"prefs", "list", "--verbose"},
        {"--seed", "x", "prefs", "list"},
        {"prefs", "list", "--data-dir", "elsewhere"},
    };
    for (const Args& args : cases) {
        SCOPED_TRACE(::testing::PrintToString(args));
        ExpectOneErrorLine(Tuft(args), 2);
    }
    // The fixture starts without this folder, so its absence after all the cases shows that no
    // refused line got as far as creating the store.
    EXPECT_FALSE(std::filesystem::exists(DataDir()));
}

TEST_F(PrefsCommandTest, ReadingAFolderThatDoesNotExistSaysSoAndCreatesNothing) {
    for (const Args& args : {Args{"prefs", "list"}, Args{"prefs", "get", "coins"}}) {
        const TuftRun run = Tuft(args);
        ExpectOneErrorLine(run, 1);
        EXPECT_NE(run.err.find("no data folder " + DataDir().string()), std::string::npos)
            << run.err;
        EXPECT_FALSE(std::filesystem::exists(DataDir()));
    }
    // Writing still makes the folder.
    EXPECT_EQ(Tuft({"prefs", "set", "coins", "4"}).exitCode, 0);
    EXPECT_EQ(Tuft({"prefs", "get", "coins"}).out, "4\n");
}

TEST_F(PrefsCommandTest, DataFolderThatIsAFileExitsTwo) {
    // A plain file takes the folder's path. The expected exit is 2, while a folder that is merely
    // absent gives 1.
    WriteBytes(DataDir(), "a file where the folder should be");
    ExpectOneErrorLine(Tuft({"prefs", "list"}), 2);
}

TEST_F(PrefsCommandTest, DamagedSavesAreReportedOnStderrAndSetAside) {
    std::filesystem::create_directories(DataDir());
    // 3000 '#' characters are no valid database, so opening the store has to take the recovery
    // path.
    WriteBytes(DataDir() / "prefs.db", std::string(3000, '#'));

    // Recovery is not a failure: list exits 0 with an empty listing, and the one stderr line names
    // where the damaged file went.
    const TuftRun list = Tuft({"prefs", "list"});
    EXPECT_EQ(list.exitCode, 0);
    EXPECT_EQ(list.out, "");
    EXPECT_EQ(LineCount(list.err), 1u) << list.err;
    EXPECT_NE(list.err.find("moved to " + (DataDir() / "prefs.db.corrupt-1").string()),
              std::string::npos)
        << list.err;
    ASSERT_EQ(Tuft({"prefs", "set", "coins", "4"}).exitCode, 0);
    EXPECT_EQ(Tuft({"prefs", "get", "coins"}).out, "4\n");
}

TEST_F(PrefsCommandTest, WithoutDataDirTheEnvironmentPicksTheFolder) {
    // TUFT_DATA_DIR is used as it stands, while XDG_DATA_HOME and HOME get a `tuftlings` folder
    // beneath them. HOME is set in all three cases, so the first two also show that their variable
    // wins over it.
    const struct {
        std::vector<std::string> environment;
        std::filesystem::path folder;
    } cases[] = {
        {{"TUFT_DATA_DIR=" + (m_temp.Path() / "env").string()}, m_temp.Path() / "env"},
        {{"XDG_DATA_HOME=" + (m_temp.Path() / "xdg").string()}, m_temp.Path() / "xdg/tuftlings"},
        {{}, m_temp.Path() / "home/.local/share/tuftlings"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder.string());
        const TuftRun run = TuftWithoutDataDir({"prefs", "set", "k", "1"}, c.environment);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(std::filesystem::is_regular_file(c.folder / "prefs.db"));
    }
}

TEST_F(PrefsCommandTest, HelpPrintsUsageAndNoCommandIsAnError) {
    const TuftRun help = TuftWithoutDataDir({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out.rfind("usage: tuft", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("prefs set KEY VALUE"), std::string::npos);
    EXPECT_EQ(help.err, "");

    // Without a command the same usage text goes to stderr instead, with exit 2, so a script does
    // not take it for output.
    const TuftRun none = TuftWithoutDataDir({});
    EXPECT_EQ(none.exitCode, 2);
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(none.err, help.out);
}

} // namespace
} // namespace tuft
