// `tuft run` end to end: the built binary on a scratch data folder and small content folders.
#include "tests/app/run_tuft.h"
#include "tests/platform/storage/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tuft {
namespace {

using platform::testing_support::ReadBytes;
using platform::testing_support::TempFolder;
using testing_support::LineCount;
using testing_support::RunTuftBinary;
using testing_support::TuftRun;
using Args = std::vector<std::string>;

// Writes small content folders and input timelines into a scratch folder, runs the built binary on
// them and checks the exit code, the summary on stdout, the errors on stderr and the dumped state.
// Two content builders serve most tests: one whose boot scene reaches a game scene, and one where
// that second load fails. Cases that pass no content folder run on the default content. Exit 2
// stands for a command line or input refused before the run, exit 1 for a scene load or run that
// failed.
class RunCommandTest : public ::testing::Test {
protected:
    std::filesystem::path Path(const std::string& name) const { return m_temp.Path() / name; }

    void Write(const std::string& name, const std::string& text) const {
        // Parents are made first, since a file stream does not create folders. This also lets a
        // name such as `folder/kept.txt` create a folder as a side effect.
        std::filesystem::create_directories(Path(name).parent_path());
        std::ofstream(Path(name), std::ios::binary) << text;
    }

    // A content folder whose build list holds only a boot scene: its loader then asks for the
    // game scene, which does not exist, and that error lands in the log.
    std::string BootOnlyContent() const {
        Write("boot-only/build_list.json",
              R"({"scenes": [{"name": "Boot", "document": "boot.json"}]})");
        Write("boot-only/boot.json",
              R"({"nodes": [{"name": "Boot", "scripts": [{"type": "SceneLoader"}]}]})");
        return Path("boot-only").string();
    }

    // A boot scene whose loader survives and loads a one-node game scene: the runner's own
    // behaviour, apart from whatever the project's content holds.
    std::string BootAndGameContent() const {
        Write("two-scenes/build_list.json",
              R"({"scenes": [{"name": "Boot", "document": "boot.json"},)"
              R"( {"name": "Game", "document": "game.json"}]})");
        Write("two-scenes/boot.json",
              R"({"nodes": [{"name": "Boot", "scripts": [{"type": "SceneLoader"}]}]})");
        Write("two-scenes/game.json", R"({"nodes": [{"name": "Game"}]})");
        return Path("two-scenes").string();
    }

    TuftRun Tuft(Args args) const {
        // The data folder goes in front of the command. Tests that choose their content put
        // `--content` in front of `run` in the same way.
        Args all{"--data-dir", Path("saves").string()};
        all.insert(all.end(), args.begin(), args.end());
        return RunTuftBinary(all, {"HOME=" + Path("home").string()}, m_temp.Path());
    }

    TempFolder m_temp;
};

TEST_F(RunCommandTest, StepsTheAskedNumberOfFrames) {
    Write("one-second.json", R"({"events": [{"t": 1.0, "key": "X", "down": true}]})");
    // Frames are game time divided by dt: 1 / 0.25 = 4, and with no length given the default 10 s
    // makes 40. The timeline's last event is at 1 s, so the run ends at 3 s, after 12 frames. 0.25
    // is exact in binary, so no rounding error can shift these counts.
    const struct {
        Args args;
        const char* summary;
    } cases[] = {
        {{"--frames", "3"}, "tuft run: 3 frames, "},
        {{"--seconds", "1", "--dt", "0.25"}, "tuft run: 4 frames, 1 s of game time"},
        {{"--dt", "0.25"}, "tuft run: 40 frames, 10 s of game time"},
        // Until 2 s after the timeline's last event.
        {{"--input", Path("one-second.json").string(), "--dt", "0.25"}, "tuft run: 12 frames, 3 s"},
    };
    const std::string content = BootAndGameContent();
    for (const auto& c : cases) {
        Args args{"--content", content, "run", "--scene", "0"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const TuftRun run = Tuft(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // The summary is matched as a fragment; the first case stops before the game time because
        // it leaves dt at its default.
        EXPECT_NE(run.out.find(c.summary), std::string::npos) << run.out;
        // Every case starts at scene 0, so ending in scene 1 shows that the loader did its work,
        // even within the shortest run of 3 frames.
        EXPECT_NE(run.out.find("scene 1 'Game'"), std::string::npos) << "the boot scene loads 1";
    }
}

TEST_F(RunCommandTest, DumpWritesNodesScriptsAndPrefs) {
    // Saved by a separate process before the run, so its presence in the dump shows that `run`
    // opened the same data folder.
    ASSERT_EQ(Tuft({"prefs", "set", "CurrentLevel", "4"}).exitCode, 0);
    const TuftRun run = Tuft({"--content", BootAndGameContent(), "run", "--scene", "0", "--frames",
                              "2", "--dump", Path("dump.json").string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dump = nlohmann::json::parse(ReadBytes(Path("dump.json")));
    std::vector<std::string> names;
    for (const auto& node : dump["nodes"]) {
        names.push_back(node["name"]);
        EXPECT_TRUE(node["active"].get<bool>());
    }
    // The order counts: the loaded scene's node comes first and the node that survived from the
    // boot scene after it. The script check below relies on this by reading index 1.
    EXPECT_EQ(names, (std::vector<std::string>{"Game", "Boot"})) << "the boot node survives";
    EXPECT_EQ(dump["nodes"][1]["scripts"][0]["type"], "SceneLoader");
    // Exactly one entry, so the run itself must not have added any prefs.
    ASSERT_EQ(dump["prefs"].size(), 1u);
    EXPECT_EQ(dump["prefs"][0],
              (nlohmann::json{{"key", "CurrentLevel"}, {"type", "int"}, {"value", 4}}));
}

TEST_F(RunCommandTest, ExitCodes) {
    // Well-formed JSON with a wrong field type, so the error has to name the field, `events[0].x`.
    // The 1e300 in the next file is a valid number, refused only for lying past the limit of 86400
    // s.
    Write("broken.json", R"({"events": [{"t": 0.5, "pointer": "down", "x": "left"}]})");
    Write("forever.json", R"({"events": [{"t": 1e300, "pointer": "up"}]})");
    // Written only so that `folder` exists; the cases below pass the folder itself where a file is
    // expected.
    Write("folder/kept.txt", "");
    const std::string bootOnly = BootOnlyContent();
    const std::string missingFolder = Path("nowhere/dump.json").string();
    // Most refusals print one line, hence the default of `errorLines`. The failed later load
    // expects two and exits 1 even without `--fail-on-error`.
    const struct {
        const char* name;
        Args args;
        int exitCode;
        const char* errorText; // in stderr when set
        std::size_t errorLines = 1;
    } cases[] = {
        {"no scene", {"run"}, 2, "--scene N is required"},
        {"frames and seconds",
         {"run", "--scene", "0", "--frames", "1", "--seconds", "1"},
         2,
         "not both"},
        {"bad dt", {"run", "--scene", "0", "--dt", "0"}, 2, "--dt"},
        {"unknown argument", {"run", "--scene", "0", "--fast"}, 2, "--fast"},
        {"malformed timeline",
         {"run", "--scene", "0", "--input", Path("broken.json").string()},
         2,
         "events[0].x"},
        {"seconds past a day", {"run", "--scene", "0", "--seconds", "1e30"}, 2, "at most 86400"},
        {"dt too small", {"run", "--scene", "0", "--dt", "1e-30"}, 2, "--dt takes"},
        {"frames past a day",
         {"run", "--scene", "0", "--frames", "2000000000"},
         2,
         "pass a day of game time"},
        {"timeline event past a day",
         {"run", "--scene", "0", "--input", Path("forever.json").string()},
         2,
         "events[0].t: expected at most 86400 s"},
        {"timeline that is a folder",
         {"run", "--scene", "0", "--input", Path("folder").string()},
         2,
         "is a folder"},
        {"dump into a missing folder",
         {"run", "--scene", "0", "--frames", "1", "--dump", missingFolder},
         2,
         "does not exist"},
        {"dump onto a folder",
         {"run", "--scene", "0", "--frames", "1", "--dump", Path("folder").string()},
         2,
         "is a folder"},
        // A bad number like any other, refused before the run.
        {"scene outside the build list", {"run", "--scene", "999", "--frames", "1"}, 2, "not 999"},
        {"a later scene load failing, not asked to fail",
         {"--content", bootOnly, "run", "--scene", "0", "--frames", "2"},
         1,
         "1 scene load(s) failed",
         2},
        {"an error logged and asked to fail",
         {"--content", bootOnly, "run", "--scene", "0", "--frames", "2", "--fail-on-error"},
         1,
         nullptr},
    };
    for (const auto& c : cases) {
        const TuftRun run = Tuft(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name << "\n" << run.out << run.err;
        // A null text skips the line count as well, so the `--fail-on-error` case pins only its
        // exit code.
        if (c.errorText != nullptr) {
            EXPECT_EQ(LineCount(run.err), c.errorLines) << c.name << ": " << run.err;
            EXPECT_NE(run.err.find(c.errorText), std::string::npos) << c.name << ": " << run.err;
        }
    }
}

TEST_F(RunCommandTest, ABrokenSceneDocumentFailsTheLoadWithItsFileNodeAndField) {
    // The build list itself is valid and names an existing document; the fault is a script type
    // inside that document. The command line is therefore fine, and the exit code is 1 rather than
    // 2.
    Write("bad/build_list.json", R"({"scenes": [{"name": "Bad", "document": "bad.json"}]})");
    Write("bad/bad.json",
          R"({"nodes": [{"name": "Root", "scripts": [{"type": "NoSuchScript"}]}]})");
    const TuftRun run = Tuft({"--content", Path("bad").string(), "run", "--scene", "0"});
    EXPECT_EQ(run.exitCode, 1);
    // The whole error on the error stream, not only the runner's summary.
    EXPECT_NE(run.err.find("bad.json: Root"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("NoSuchScript"), std::string::npos) << run.err;
    // The error must not show up on stdout as well, where the summary goes.
    EXPECT_EQ(run.out.find("NoSuchScript"), std::string::npos) << run.out;
}

} // namespace
} // namespace tuft
