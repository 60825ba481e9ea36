// Command lines `tuft` must refuse before it runs anything: an option given twice, a time past a
// day, a number a prefs type cannot hold exactly, an output file that cannot be written, a scene
// number past the build list. Each is refused with exit 2 and one error line, and nothing is
// saved. The built binary, on a scratch data folder.
#include "tests/app/run_tuft.h"
#include "tests/platform/storage/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tuft {
namespace {

using platform::testing_support::TempFolder;
using testing_support::LineCount;
using testing_support::RunTuftBinary;
using testing_support::TuftRun;
using Args = std::vector<std::string>;

// Feeds the binary a table of command lines and expects the same refusal from each: exit 2, empty
// stdout and one line starting with `tuft: ` that contains the case's text. After each one a
// second process lists the prefs in the same scratch folder, to show that the refused line left
// nothing behind. A small content folder of two scenes gives the scene-number cases a known upper
// bound, independent of the project's own content.
class RefusedCommandLines : public ::testing::Test {
protected:
    std::filesystem::path Path(const std::string& name) const { return m_temp.Path() / name; }

    TuftRun Tuft(const Args& args) const {
        Args all{"--data-dir", Path("saves").string()};
        all.insert(all.end(), args.begin(), args.end());
        // HOME points into the scratch folder too, so nothing the child looks up there depends on
        // the account running the tests.
        return RunTuftBinary(all, {"HOME=" + Path("home").string()}, m_temp.Path());
    }

    // A build list of two scenes, a boot scene and a one-node game scene.
    std::string TwoScenes() const {
        // The case table calls this twice. That is harmless: an existing folder is accepted and
        // each file is truncated and written with the same text.
        const std::filesystem::path root = Path("two-scenes");
        std::filesystem::create_directories(root);
        // Each stream is a temporary, closed at the end of its statement, so the files are
        // complete on disk before the child process reads them.
        std::ofstream(root / "build_list.json")
            << R"({"scenes": [{"name": "Boot", "document": "boot.json"},)"
               R"( {"name": "Game", "document": "game.json"}]})";
        std::ofstream(root / "boot.json")
            << R"({"nodes": [{"name": "Boot", "scripts": [{"type": "SceneLoader"}]}]})";
        std::ofstream(root / "game.json") << R"({"nodes": [{"name": "Game"}]})";
        return root.string();
    }

    TempFolder m_temp;
};

TEST_F(RefusedCommandLines, AreRefusedWithOneLineBeforeAnythingIsSaved) {
    // This folder must exist, since the "recording onto a folder" case needs a path that is
    // already a directory. `missing/dir` below is never created.
    std::filesystem::create_directories(Path("folder"));
    const std::string missing = Path("missing/dir").string();
    const std::string day = "at most 86400 seconds (a day)";
    // The error is a fragment to look for, not the whole line. Where a float is refused it shows
    // the rounding: 16777217 is 2^24 + 1, halfway between the floats 16777216 and 16777218, and
    // goes to 16777216. Near 123456789012 floats are 8192 apart, and the nearest is 123456790528.
    const struct {
        const char* name;
        Args args;
        std::string error;
    } cases[] = {
        {"repeated scene",
         {"run", "--scene", "5", "--scene", "6"},
         "--scene is given more than once"},
        {"repeated frames",
         {"run", "--scene", "0", "--frames", "3", "--frames", "7"},
         "run: --frames is given more than once"},
        {"repeated flag",
         {"run", "--scene", "0", "--fail-on-error", "--fail-on-error"},
         "--fail-on-error is given more than once"},
        {"repeated levels",
         {"autoplay", "--levels", "1", "--levels", "2"},
         "autoplay: --levels is given more than once"},
        {"repeated play scene", {"play", "--scene", "1", "--scene", "2"}, "play: --scene is given"},
        {"bot time past a day", {"autoplay", "--max-seconds", "1e30"}, "autoplay: --max-seconds"},
        {"bot time a second past a day", {"autoplay", "--max-seconds", "86401"}, day},
        {"run time past a day", {"run", "--scene", "0", "--seconds", "1e30"}, day},
        {"int past a float's digits",
         {"prefs", "set", "a", "3000000001", "--type", "float"},
         "'3000000001' is not exactly a float: it would be stored as 3e+09"},
        {"long whole number as a float",
         {"prefs", "set", "a", "123456789012", "--type", "float"},
         "it would be stored as 123456790528"},
        {"float too small", {"prefs", "set", "a", "1e-50", "--type", "float"}, "stored as 0"},
        {"odd whole number past 2^24",
         {"prefs", "set", "a", "16777217", "--type", "float"},
         "stored as 16777216"},
        {"recording into a missing folder",
         {"autoplay", "--level", "3", "--record", missing + "/t.json"},
         "autoplay: --record " + missing + "/t.json: the folder " + missing + " does not exist"},
        {"recording onto a folder",
         {"autoplay", "--record", Path("folder").string()},
         "is a folder"},
        {"screenshot into a missing folder",
         {"play", "--screenshot", missing + "/x.png", "--frames", "1"},
         "play: --screenshot " + missing + "/x.png: the folder " + missing + " does not exist"},
        {"scene past the build list",
         {"--content", TwoScenes(), "run", "--scene", "2", "--frames", "1"},
         "run: --scene takes 0 to 1 (the build list holds 2 scenes), not 2"},
        {"play scene past the build list",
         {"--content", TwoScenes(), "play", "--scene", "2", "--frames", "1"},
         "play: --scene takes 0 to 1 (the build list holds 2 scenes), not 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TuftRun run = Tuft(c.args);
        EXPECT_EQ(run.exitCode, 2) << run.out << run.err;
        // Empty stdout shows that the refusal came before the command printed any result.
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(LineCount(run.err), 1u) << run.err;
        EXPECT_EQ(run.err.rfind("tuft: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
        // Only stdout is compared, because listing a data folder that was never made exits with an
        // error line and still prints nothing there.
        EXPECT_EQ(Tuft({"prefs", "list"}).out, "") << "nothing was saved";
    }
}

} // namespace
} // namespace tuft
