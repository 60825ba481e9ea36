// The menu-flow scene end to end through the built `tuft`, on the project's own content and a
// fresh data folder: a recorded timeline of taps walks every entry of the flow (tap to start, a
// colour and the eyes chosen and validated, "I'm ready" and validate, the end screen passing by
// itself, the unlock screen tapped) and the dump shows the flow completed; the same walk by touch
// on phone-shaped screens, with the end screen tapped early, reaching the finished panel and
// starting over from it; and check-content reporting a flow that ends on its end screen.
#include "tests/app/run_tuft.h"
#include "tests/platform/storage/temp_folder.h"

#include <cmath>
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

// The active flag of the first node named `name` in the dump, or false when there is none.
bool NodeActive(const json& nodes, const std::string& name) {
    for (const json& node : nodes) {
        if (node["name"] == name) {
            return node.value("active", false);
        }
        if (NodeActive(node.value("children", json::array()), name)) {
            return true;
        }
    }
    return false;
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

// Where a tap lands on a screen of `width` x `height` pixels for a point the menu canvas places
// at `anchor` (a fraction of the screen) plus `offset` canvas units: the canvas is laid out at
// 1080 x 1920 and scaled by the geometric mean of the two ratios (its match of 0.5).
json TapAt(double t, double width, double height, double anchorX, double anchorY, double offsetX,
           double offsetY) {
    const double scale = std::sqrt(width / 1080.0 * (height / 1920.0));
    const double x = anchorX * width + offsetX * scale;
    const double y = anchorY * height + offsetY * scale;
    return json::array({{{"t", t}, {"pointer", "down"}, {"x", x}, {"y", y}},
                        {{"t", t + 0.05}, {"pointer", "up"}}});
}

TEST_F(MenuFlowRun, OnPhoneScreensTheFlowIsWalkedByTouchToItsEndAndStartsOverFromThere) {
    const int scene = MenuFlowIndex();
    ASSERT_GE(scene, 0);
    const struct {
        const char* name;
        double width, height;
    } screens[] = {{"portrait reference", 1080, 1920},
                   {"20:9 phone", 720, 1600},
                   {"19.5:9 phone", 1170, 2532}};
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.name);
        const double w = screen.width;
        const double h = screen.height;
        // Start; a colour and OK; the eyes and OK; "I'm ready" and OK; the end screen tapped at
        // once, well before its own 2 s; then, long after those 2 s, "Tap to finish"; and the
        // finished panel.
        const json taps[] = {
            TapAt(0.5, w, h, 0.5, 0.5, 0, 0), TapAt(1.5, w, h, 0.5, 0, -174, 470),
            TapAt(2.0, w, h, 0.5, 0, 0, 250), TapAt(2.5, w, h, 0.5, 0, -400, 470),
            TapAt(3.0, w, h, 0.5, 0, 0, 250), TapAt(3.5, w, h, 0.5, 0, 0, 520),
            TapAt(4.0, w, h, 0.5, 0, 0, 250), TapAt(4.8, w, h, 0.5, 0.5, 0, 0),
            TapAt(8.0, w, h, 0.5, 0.5, 0, 0), TapAt(9.0, w, h, 0.5, 0.5, 0, 0),
        };
        json timeline = {{"screen", {static_cast<int>(w), static_cast<int>(h)}},
                         {"events", json::array()}};
        for (const json& tap : taps) {
            timeline["events"].insert(timeline["events"].end(), tap.begin(), tap.end());
        }
        std::ofstream(Path("walk.json")) << timeline.dump();

        const struct {
            const char* when;
            Args length; // none: until 2 s after the last tap
            int entry;
            bool completed;
            bool finishedShown;
        } moments[] = {
            {"the unlock screen, past the end screen's 2 s", {"--seconds", "7.9"}, 5, false, false},
            {"after tap to finish", {"--seconds", "8.9"}, 5, true, true},
            {"after the finished panel's tap", {}, 0, false, false},
        };
        for (const auto& moment : moments) {
            SCOPED_TRACE(moment.when);
            Args args{"run",
                      "--scene",
                      std::to_string(scene),
                      "--input",
                      Path("walk.json").string(),
                      "--dump",
                      Path("dump.json").string(),
                      "--fail-on-error"};
            args.insert(args.end(), moment.length.begin(), moment.length.end());
            const TuftRun run = Tuft(args);
            ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
            EXPECT_EQ((run.out + run.err).find("[warning]"), std::string::npos)
                << "nothing pushed the flow on: " << run.out << run.err;
            const json nodes = ReadJson(Path("dump.json"))["nodes"];
            const json flow = ScriptFields(nodes, "ScreenStepManager");
            EXPECT_EQ(flow["m_iCurrentStepIndex"], moment.entry);
            EXPECT_EQ(flow["isCompleted"], moment.completed);
            EXPECT_EQ(NodeActive(nodes, "Finished"), moment.finishedShown);
            if (moment.entry == 0) {
                EXPECT_EQ(ScriptFields(nodes, "StartScreen")["isShowed"], true);
            } else {
                EXPECT_EQ(ScriptFields(nodes, "UIScreen")["isShowed"], true) << "the unlock screen";
            }
        }
    }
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
