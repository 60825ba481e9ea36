// The menu-flow scene end to end through the built `tuft`, on the project's own content and a
// fresh data folder: a recorded timeline of taps walks every entry of the flow (tap to start, a
// colour and the eyes chosen and validated, "I'm ready" and validate, the end screen passing by
// itself, the unlock screen tapped) and the dump shows the flow completed; and check-content
// reporting a flow that ends on its end screen.
#include "tests/app/run_tuft.h"
#include "tests/platform/storage/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tuft {
namespace {

using nlohmann::json;
using platform::testing_support::TempFolder;
using testing_support::RunTuftBinary;
using testing_support::TuftRun;
using Args = std::vector<std::string>;

const std::filesystem::path kContent = TUFT_CONTENT_DIR;
const std::filesystem::path kWalk = TUFT_MENU_WALK;

json ReadJson(const std::filesystem::path& path) {
    std::ifstream file(path);
    return json::parse(file);
}

// The menu flow's build index, found by its name: other scenes come and go in the list.
int MenuFlowIndex() {
    const json list = ReadJson(kContent / "build_list.json");
    for (std::size_t i = 0; i < list["scenes"].size(); ++i) {
        if (list["scenes"][i]["name"] == "Menu flow") {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The fields of the first script of `type` in the dump, or null.
json ScriptFields(const json& nodes, const std::string& type) {
    for (const json& node : nodes) {
        for (const json& script : node.value("scripts", json::array())) {
            if (script["type"] == type) {
                return script.value("fields", json::object());
            }
        }
        if (json found = ScriptFields(node.value("children", json::array()), type);
            !found.is_null()) {
            return found;
        }
    }
    return nullptr;
}

class MenuFlowRun : public ::testing::Test {
protected:
    std::filesystem::path Path(const std::string& name) const { return m_temp.Path() / name; }

    TuftRun Tuft(Args args) const {
        Args all{"--data-dir", Path("saves").string()};
        all.insert(all.end(), args.begin(), args.end());
        return RunTuftBinary(all, {"HOME=" + Path("home").string()}, m_temp.Path());
    }

    TempFolder m_temp;
};

TEST_F(MenuFlowRun, ARecordedTimelineOfTapsWalksTheWholeFlow) {
    const int scene = MenuFlowIndex();
    ASSERT_GE(scene, 0) << "no 'Menu flow' scene in the build list";
    const TuftRun run = Tuft({"run", "--scene", std::to_string(scene), "--input", kWalk.string(),
                              "--dump", Path("dump.json").string(), "--fail-on-error"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const json nodes = ReadJson(Path("dump.json"))["nodes"];
    const json flow = ScriptFields(nodes, "ScreenStepManager");
    ASSERT_FALSE(flow.is_null());
    EXPECT_EQ(flow["isStarted"], true);
    EXPECT_EQ(flow["isCompleted"], true);
    EXPECT_EQ(flow["m_iCurrentStepIndex"], flow["screenSteps"].size() - 1);
    // The last entry is the unlock screen's, which stays shown; the end screen before it is hidden.
    const json unlock = ScriptFields(nodes, "UIScreen");
    EXPECT_EQ(unlock["screenType"], "unlock");
    EXPECT_EQ(unlock["isShowed"], true);
    EXPECT_EQ(ScriptFields(nodes, "EndScreen")["isHided"], true);
}

TEST_F(MenuFlowRun, WithoutTheTapsTheFlowWaitsOnTheStartScreen) {
    const int scene = MenuFlowIndex();
    ASSERT_GE(scene, 0);
    const TuftRun run = Tuft({"run", "--scene", std::to_string(scene), "--seconds", "5", "--dump",
                              Path("dump.json").string(), "--fail-on-error"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const json nodes = ReadJson(Path("dump.json"))["nodes"];
    EXPECT_EQ(ScriptFields(nodes, "ScreenStepManager")["m_iCurrentStepIndex"], 0);
    EXPECT_EQ(ScriptFields(nodes, "StartScreen")["isShowed"], true);
}

TEST_F(MenuFlowRun, CheckContentReportsAFlowEndingOnItsEndScreen) {
    const std::filesystem::path content = Path("content");
    std::filesystem::create_directories(content / "scenes");
    std::ofstream(content / "build_list.json")
        << R"({"scenes": [{"name": "Menu", "document": "scenes/menu.json"}]})";
    json entries = json::array();
    for (const char* type : {"start", "end"}) {
        entries.push_back(
            {{"screenType", type}, {"uiScreenStep", nullptr}, {"gameScreenStep", nullptr}});
    }
    const json flow = {{"type", "ScreenStepManager"}, {"fields", {{"screenSteps", entries}}}};
    std::ofstream(content / "scenes/menu.json")
        << json{{"nodes", {{{"name", "MenuFlow"}, {"scripts", {flow}}}}}}.dump();

    const TuftRun run = Tuft({"check-content", content.string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "scenes/menu.json: MenuFlow/ScreenStepManager: screenSteps: entry 1 shows "
                       "the end screen and is the last entry: while items are still locked the "
                       "end screen moves on by itself after 2 s, and no entry follows it\n");
}

} // namespace
} // namespace tuft
