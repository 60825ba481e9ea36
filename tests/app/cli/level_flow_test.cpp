// One level end to end through the built `tuft`, on the project's own content and a fresh data
// folder: boot, the game scene's level 0, the debug key walking its five steps, the completion's
// saves, reports, haptic and camera framing, and the next run starting level 1.
#include "gameflow/camera_states.h"
#include "gameflow/game_states.h"
#include "tests/app/run_tuft.h"
#include "tests/platform/storage/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace tuft {
namespace {

using nlohmann::json;
using platform::testing_support::ReadBytes;
using platform::testing_support::TempFolder;
using testing_support::RunTuftBinary;
using testing_support::TuftRun;
using Args = std::vector<std::string>;

constexpr int kSteps = 5;

class LevelFlowRun : public ::testing::Test {
protected:
    std::filesystem::path Path(const std::string& name) const { return m_temp.Path() / name; }

    TuftRun Tuft(Args args) const {
        Args all{"--data-dir", Path("saves").string()};
        all.insert(all.end(), args.begin(), args.end());
        return RunTuftBinary(all, {"HOME=" + Path("home").string()}, m_temp.Path());
    }

    // X pressed once a second from 1 s on, once per step.
    std::string WalkTimeline() const {
        json events = json::array();
        for (int i = 0; i < kSteps; ++i) {
            const double t = 1.0 + i;
            events.push_back({{"t", t}, {"key", "X"}, {"down", true}});
            events.push_back({{"t", t + 0.05}, {"key", "X"}, {"down", false}});
        }
        const std::string path = Path("walk.json").string();
        std::ofstream(path) << json{{"screen", {1080, 1920}}, {"events", events}}.dump();
        return path;
    }

    // The events.jsonl lines of the level's reports and haptic plays, in order, with the
    // level_finish "time" (whole seconds of play, checked apart) taken out.
    std::vector<json> LevelReports(std::string& finishTime) const {
        std::vector<json> reports;
        std::istringstream lines(ReadBytes(Path("saves/events.jsonl")));
        for (std::string line; std::getline(lines, line);) {
            json call = json::parse(line);
            const std::string name = call["call"];
            if (name == "initialize" || name == "subscribe_impressions" || name == "set_enabled") {
                continue;
            }
            if (call["args"].contains("params") && call["args"]["params"].contains("time")) {
                finishTime = call["args"]["params"]["time"];
                call["args"]["params"].erase("time");
            }
            reports.push_back(std::move(call));
        }
        return reports;
    }

    static std::size_t Occurrences(const std::string& text, const std::string& what) {
        std::size_t count = 0;
        for (std::size_t at = text.find(what); at != std::string::npos;
             at = text.find(what, at + what.size())) {
            ++count;
        }
        return count;
    }

    // The fields of the first script of `type` in a dump.
    static json ScriptFields(const json& nodes, const std::string& type) {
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

    TempFolder m_temp;
};

TEST_F(LevelFlowRun, TheDebugKeyWalksLevelZeroToItsCompletionAndTheNextRunStartsLevelOne) {
    const TuftRun walk = Tuft(
        {"run", "--scene", "0", "--input", WalkTimeline(), "--dump", Path("dump.json").string()});
    const std::string log = walk.out + walk.err;
    ASSERT_EQ(walk.exitCode, 0) << log;
    // The mouth preview reports each mouth it shows at error level; nothing else may.
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("[error]", 0) == 0) {
            EXPECT_EQ(line.rfind("[error] Change Item ", 0), 0u) << line;
        }
    }
    EXPECT_EQ(Occurrences(log, "LevelComplete"), 1u) << log;
    EXPECT_NE(walk.out.find("game: level 0, step 5, state GameComplete (stored level 1)"),
              std::string::npos)
        << walk.out;

    const json dump = json::parse(ReadBytes(Path("dump.json")));
    EXPECT_EQ(ScriptFields(dump["nodes"], "CameraManager")["m_CameraState"], "WinLevel");
    const json game = ScriptFields(dump["nodes"], "GameManager");
    EXPECT_EQ(game["m_GameState"], "GameComplete");
    EXPECT_EQ(game["Step"], kSteps);
    const TuftRun stored = Tuft({"prefs", "get", "CurrentLevel"});
    EXPECT_EQ(stored.out, "1\n");

    // The start's reports, the success haptic, then the finish's, each in the facade's order.
    std::string finishTime;
    const std::vector<json> expected{
        json::parse(R"({"sdk": "analytics", "call": "progression",
                        "args": {"status": "Start", "progression": "1"}})"),
        json::parse(R"({"sdk": "analytics", "call": "design_event",
                        "args": {"eventId": "level_start :1"}})"),
        json::parse(R"({"sdk": "appmetrics", "call": "report_event",
                        "args": {"name": "level_start", "params": {"level": "1"}}})"),
        json::parse(R"({"sdk": "appmetrics", "call": "flush", "args": {}})"),
        json::parse(R"({"sdk": "haptics", "call": "play", "args": {"kind": 1}})"),
        json::parse(R"({"sdk": "analytics", "call": "progression",
                        "args": {"status": "Complete", "progression": "1", "score": 1}})"),
        json::parse(R"({"sdk": "analytics", "call": "design_event",
                        "args": {"eventId": "level_finished :1"}})"),
        json::parse(R"({"sdk": "appmetrics", "call": "report_event",
                        "args": {"name": "level_finish",
                                 "params": {"level": "1", "result": "win", "progress": "100%"}}})"),
        json::parse(R"({"sdk": "appmetrics", "call": "flush", "args": {}})"),
    };
    EXPECT_EQ(LevelReports(finishTime), expected);
    // The last step advances half a second after the fifth press at 5 s.
    EXPECT_EQ(finishTime, "5");

    const TuftRun next = Tuft({"run", "--scene", "0", "--seconds", "2", "--fail-on-error"});
    ASSERT_EQ(next.exitCode, 0) << next.out << next.err;
    EXPECT_NE(next.out.find("game: level 1, step 0, state Playing (stored level 1)"),
              std::string::npos)
        << next.out;
    EXPECT_EQ(Occurrences(next.out + next.err, "LevelComplete"), 0u);
}

} // namespace
} // namespace tuft
