// The movement demo scenes end to end: each replayed from its timeline through the built `tuft
// run --input --dump` on the project's own content, and the dump checked for where the player's
// input left the runner, the car and the magnet's pieces. Scene indices are looked up by name in
// the build list, so scenes added before or after these do not matter.
#include "platform/math/vec3.h"
#include "platform/path/vertex_path.h"
#include "tests/app/run_tuft.h"
#include "tests/platform/storage/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tuft {
namespace {

using nlohmann::json;
using platform::Vec3;
using platform::testing_support::ReadBytes;
using platform::testing_support::TempFolder;
using testing_support::RunTuftBinary;
using testing_support::TuftRun;

const std::filesystem::path kContent = TUFT_CONTENT_DIR;

int SceneIndex(const std::string& name) {
    const json list = json::parse(ReadBytes(kContent / "build_list.json"));
    for (std::size_t i = 0; i < list["scenes"].size(); ++i) {
        if (list["scenes"][i]["name"] == name) {
            return static_cast<int>(i);
        }
    }
    ADD_FAILURE() << "no scene named " << name << " in the build list";
    return -1;
}

Vec3 ToVec3(const json& v) {
    return Vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
}

// Every node of the dump by its path from the root ("Car/Body").
std::map<std::string, json> NodesByPath(const json& dump) {
    std::map<std::string, json> out;
    std::vector<std::pair<std::string, const json*>> stack;
    for (const json& root : dump["nodes"]) {
        stack.emplace_back(root["name"].get<std::string>(), &root);
    }
    while (!stack.empty()) {
        auto [path, node] = stack.back();
        stack.pop_back();
        out[path] = *node;
        if (node->contains("children")) {
            for (const json& child : (*node)["children"]) {
                stack.emplace_back(path + "/" + child["name"].get<std::string>(), &child);
            }
        }
    }
    return out;
}

const json& ScriptOf(const json& node, const std::string& type) {
    for (const json& script : node["scripts"]) {
        if (script["type"] == type) {
            return script;
        }
    }
    static const json none;
    ADD_FAILURE() << "no " << type << " on " << node["name"];
    return none;
}

class MovementDemoRun : public ::testing::Test {
protected:
    // Replays the scene's own timeline and returns the dump.
    json Replay(const std::string& sceneName, const std::string& timeline) {
        const int scene = SceneIndex(sceneName);
        const std::string dump = (m_temp.Path() / "dump.json").string();
        const TuftRun run =
            RunTuftBinary({"--data-dir", (m_temp.Path() / "saves").string(), "run", "--scene",
                           std::to_string(scene), "--input",
                           (kContent / "timelines" / timeline).string(), "--dump", dump},
                          {"HOME=" + (m_temp.Path() / "home").string()}, m_temp.Path());
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.out.find("'" + sceneName + "'"), std::string::npos) << run.out;
        m_out = run.out;
        m_err = run.err;
        return json::parse(ReadBytes(dump));
    }

    TempFolder m_temp;
    std::string m_out;
    std::string m_err; // warnings and errors of the log
};

TEST_F(MovementDemoRun, TheRunnerIsPastTheRoadsHalfwayMark) {
    const auto nodes = NodesByPath(Replay("Movement runner", "movement_runner.json"));
    // The road as the scene holds it: its bezier path's points, sampled the way the engine does.
    const json& road = ScriptOf(nodes.at("Road"), "BezierPath")["fields"];
    std::vector<Vec3> controls;
    for (const json& p : road["points"]) {
        controls.push_back(ToVec3(p));
    }
    ASSERT_EQ(controls.size(), 10u);
    // Sampled densely straight from the cubic segments: independent of the engine's sampler.
    std::vector<Vec3> dense;
    for (std::size_t s = 0; s + 3 < controls.size(); s += 3) {
        for (int k = s == 0 ? 0 : 1; k <= 200; ++k) {
            const float t = static_cast<float>(k) / 200.0f;
            const float u = 1.0f - t;
            dense.push_back(controls[s] * (u * u * u) + controls[s + 1] * (3 * u * u * t) +
                            controls[s + 2] * (3 * u * t * t) + controls[s + 3] * (t * t * t));
        }
    }
    const platform::VertexPath path(dense);
    const Vec3 runner = ToVec3(nodes.at("Runner")["position"]);
    const float along = path.GetClosestDistanceAlongPath(runner);
    EXPECT_GT(along, path.Length() / 2) << "runner at " << along << " of " << path.Length();
    EXPECT_LT((path.GetClosestPointOnPath(runner) - runner).Magnitude(), 3.0f) << "on the road";
    // The minion rides the road beside the runner.
    const Vec3 minion = ToVec3(nodes.at("Minion")["position"]);
    EXPECT_LT((path.GetClosestPointOnPath(minion) - minion).Magnitude(), 0.05f);
    EXPECT_LT((minion - runner).Magnitude(), 3.0f);
    EXPECT_NE(m_out.find("(0, 0, 0)"), std::string::npos) << "the limiter's start report";
}

TEST_F(MovementDemoRun, TheCarAndTheWalkersMovedForward) {
    const auto nodes = NodesByPath(Replay("Movement yard", "movement_yard.json"));
    // Where the scene document puts them.
    const json scene = json::parse(ReadBytes(kContent / "scenes" / "movement_yard.json"));
    const auto authored = NodesByPath(scene);
    const auto moved = [&](const std::string& path) {
        return ToVec3(nodes.at(path)["position"]) - ToVec3(authored.at(path)["position"]);
    };
    EXPECT_GT(moved("Car").z, 5.0f) << "driven forward by the stick";
    EXPECT_GT(moved("Walker").z, 3.0f);
    EXPECT_GT(moved("Character").z, 3.0f);
    // Turned right in the end: the character kept inside its corridor of the lane.
    const float laneX = ToVec3(nodes.at("Lane")["position"]).x;
    EXPECT_LE(ToVec3(nodes.at("Character")["position"]).x - laneX, 2.0f);
    EXPECT_TRUE(
        ScriptOf(nodes.at("Walker"), "SimplyControls")["fields"]["groundedPlayer"].get<bool>())
        << "landed after its jump";
}

TEST_F(MovementDemoRun, EveryMagnetPieceIsConsumedAndTheDecoysStay) {
    const json dump = Replay("Movement physics", "movement_physics.json");
    const auto nodes = NodesByPath(dump);
    int pieces = 0;
    int decoys = 0;
    for (const auto& [path, node] : nodes) {
        pieces += path.rfind("Piece", 0) == 0 ? 1 : 0;
        decoys += path.rfind("Decoy", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(pieces, 0);
    EXPECT_EQ(decoys, 2) << "not on the magnet's layer";
    const json& magnet = ScriptOf(nodes.at("Magnet"), "Magnet")["fields"];
    EXPECT_TRUE(magnet["m_enableMagnet"].get<bool>()) << "switched on by its button";
    EXPECT_TRUE(magnet["m_listItems"].empty());
    // The toggle button switched the emitter and the balloons off and on again: the emitter's
    // rate was stored, and the riser put back where it started.
    EXPECT_TRUE(nodes.at("Sparks")["active"].get<bool>());
    bool stored = false;
    for (const json& pref : dump["prefs"]) {
        stored = stored || (pref["key"] == "EmissionRate1" && pref["value"] == 20.0);
    }
    EXPECT_TRUE(stored) << dump["prefs"];
    EXPECT_NE(m_err.find("Disable called"), std::string::npos);
    const Vec3 floater = ToVec3(nodes.at("Floater")["position"]);
    EXPECT_NEAR(floater.y, 2.0f, 0.01f) << "floating where it was put";
}

} // namespace
} // namespace tuft
