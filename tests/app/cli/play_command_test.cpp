// `tuft play` with a fixed number of frames and no screenshot: it plays them in its window and
// exits as on close, and --dump writes the scene's state at exit as `tuft run --dump` does; a dump
// that could not be written is refused before anything is played. Runs under
// scripts/with-display.sh; skips where no window can be opened.
#include "app/cli/play_command.h"
#include "tests/app/test_game_session.h"
#include "tests/platform/render/window_expected.h"
#include "tests/platform/storage/temp_folder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace tuft::cli {
namespace {

class PlayCommand : public ::testing::Test {
protected:
    // Runs `tuft play` with `arguments`, its saves in the test's folder.
    int Play(const std::vector<std::string>& arguments) {
        CommonOptions options;
        options.dataDir = (folder.Path() / "data").string();
        options.contentDir = std::string(DefaultContentDir());
        const platform::EnvironmentLookup noEnvironment = [](std::string_view) {
            return std::optional<std::string>();
        };
        out.str("");
        err.str("");
        const int exit = RunPlayCommand({options, arguments, noEnvironment, out, err});
        if (exit != 0 && err.str().find("no display") != std::string::npos &&
            !platform::render::testing_support::WindowExpected()) {
            skipped = true;
        }
        return exit;
    }

    platform::testing_support::TempFolder folder;
    std::ostringstream out;
    std::ostringstream err;
    bool skipped = false;
};

TEST_F(PlayCommand, PlaysItsFramesThenDumpsTheState) {
    const std::string dump = (folder.Path() / "state.json").string();
    const int exit = Play({"--scene", "1", "--frames", "30", "--dump", dump});
    if (skipped) {
        GTEST_SKIP() << err.str();
    }
    ASSERT_EQ(exit, 0) << err.str();
    EXPECT_NE(out.str().find("tuft play: 30 frames"), std::string::npos) << out.str();
    std::ifstream file(dump);
    const nlohmann::json state = nlohmann::json::parse(file);
    bool level = false;
    for (const nlohmann::json& node : state.at("nodes")) {
        level = level || node.at("name") == "Level";
    }
    EXPECT_TRUE(level) << "the game scene's nodes";
    EXPECT_TRUE(state.at("prefs").is_array());
}

TEST_F(PlayCommand, RefusesADumpThatCannotBeWrittenBeforePlaying) {
    const std::string dump = (folder.Path() / "nowhere" / "state.json").string();
    EXPECT_EQ(Play({"--scene", "0", "--frames", "2", "--dump", dump}), 2);
    EXPECT_NE(err.str().find("play: --dump " + dump), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "") << "nothing was played";
}

} // namespace
} // namespace tuft::cli
