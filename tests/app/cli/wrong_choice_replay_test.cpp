// A wrong choice played back: the bot's recorded level with its eye tap moved onto another eye,
// replayed by the built `tuft` from a fresh data folder, still completes the level, with the
// winning node hidden; the recording as it was shows it.
#include "app/autoplay/autoplay_runner.h"
#include "crafting/object_spawner.h"
#include "gameflow/game_manager.h"
#include "platform/input/timeline.h"
#include "platform/ui/rect_transform.h"
#include "tests/app/run_tuft.h"
#include "tests/app/test_game_session.h"
#include "tests/platform/storage/temp_folder.h"
#include "ui/horizontal_scroller.h"
#include "ui/scroll_item.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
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

// The first node of that name in a dump, or null.
const json* FindNode(const json& nodes, const std::string& name) {
    for (const json& node : nodes) {
        if (node.value("name", "") == name) {
            return &node;
        }
        // Into the node's own children, not a copy: the answer points into the dump.
        if (const auto children = node.find("children"); children != node.end()) {
            if (const json* found = FindNode(*children, name)) {
                return found;
            }
        }
    }
    return nullptr;
}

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

class WrongChoiceReplay : public ::testing::Test {
protected:
    // Two eyes unlocked, so that level 0 (whose own eye is the first) has a wrong one to offer.
    static constexpr int kUnlockedEyes = 2;

    TuftRun Tuft(const std::string& saves, Args args) const {
        Args all{"--data-dir", (m_temp.Path() / saves).string()};
        all.insert(all.end(), args.begin(), args.end());
        return RunTuftBinary(all, {"HOME=" + (m_temp.Path() / "home").string()}, m_temp.Path());
    }

    // Replays `timeline` on fresh saves of its own with two eyes unlocked; the dump.
    json Replay(const std::string& saves, const platform::InputTimeline& timeline) const {
        const std::string path = (m_temp.Path() / (saves + ".json")).string();
        platform::SaveTimelineFile(path, timeline);
        EXPECT_EQ(
            Tuft(saves, {"prefs", "set", "UNLOCK_EYES", std::to_string(kUnlockedEyes)}).exitCode,
            0);
        // The level completes two seconds after the last drop, the timeline's last event.
        const std::string dump = (m_temp.Path() / (saves + "-dump.json")).string();
        const TuftRun run =
            Tuft(saves, {"run", "--scene", "0", "--input", path, "--seconds",
                         std::to_string(timeline.events.back().time + 4.0), "--dump", dump});
        EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
        return json::parse(ReadBytes(dump));
    }

    TempFolder m_temp;
};

TEST_F(WrongChoiceReplay, AnotherEyeStillCompletesTheLevelWithTheWinningNodeHidden) {
    std::string error;
    std::optional<cli::GameSession> session =
        testing_support::OpenTestGameSession(m_temp.Path() / "bot", error);
    ASSERT_TRUE(session) << error;
    platform::Engine& engine = *session->engine;
    engine.Prefs().SetInt("UNLOCK_EYES", kUnlockedEyes);
    platform::InputTimeline recorded;
    autoplay::AutoplayOptions options;
    options.record = &recorded;
    const autoplay::AutoplayResult result = autoplay::RunAutoplay(engine, options);
    ASSERT_EQ(result.failure, "");
    const autoplay::LevelOutcome& level = result.levels.at(0);
    ASSERT_TRUE(level.winningShown);
    ASSERT_EQ(level.chosenEye, 0);

    // Where the second eye is: the eye row lies as it did when the bot tapped the first.
    const gameflow::GameManager* game = engine.FindScript<gameflow::GameManager>();
    ASSERT_NE(game, nullptr);
    const auto* eyes = dynamic_cast<const ui::HorizontalScroller*>(game->EyesSelector.Get());
    ASSERT_NE(eyes, nullptr);
    ASSERT_GE(eyes->items.size(), 2u);
    const auto centre = [&](std::size_t i) {
        return eyes->items[i]->Node().GetScript<platform::RectTransform>()->ScreenRect().Center();
    };
    const auto tap = std::find_if(level.touches.begin(), level.touches.end(),
                                  [](const autoplay::TouchRecord& t) { return t.what == "eye 0"; });
    ASSERT_NE(tap, level.touches.end());
    const platform::Vec2 wrong(tap->point.x + centre(1).x - centre(0).x,
                               tap->point.y + centre(1).y - centre(0).y);
    const auto* spawner = dynamic_cast<const crafting::ObjectSpawner*>(game->m_ObjectSpawner.Get());
    ASSERT_NE(spawner, nullptr);
    ASSERT_TRUE(spawner->Winning && spawner->SelectedText);
    const std::string winning = spawner->Winning->Name();
    const std::string choiceLabel = spawner->SelectedText->Node().Name();

    // The tap is a press at the recorded time and the release that follows it.
    platform::InputTimeline edited = recorded;
    std::size_t moved = 0;
    for (std::size_t i = 0; i < edited.events.size(); ++i) {
        platform::InputEvent& event = edited.events[i].event;
        if (event.kind == platform::InputEventKind::PointerDown &&
            std::abs(edited.events[i].time - tap->realTime) < 1e-9) {
            event.x = wrong.x;
            event.y = wrong.y;
            for (std::size_t j = i + 1; j < edited.events.size(); ++j) {
                platform::InputEvent& up = edited.events[j].event;
                if (up.kind == platform::InputEventKind::PointerUp) {
                    up.x = wrong.x;
                    up.y = wrong.y;
                    up.hasPosition = true;
                    break;
                }
            }
            ++moved;
        }
    }
    ASSERT_EQ(moved, 1u);

    // Both replays complete the level and store the next; only the bot's own choice wins.
    for (const bool asRecorded : {true, false}) {
        SCOPED_TRACE(asRecorded ? "as recorded" : "another eye");
        const json dump = Replay(asRecorded ? "right" : "wrong", asRecorded ? recorded : edited);
        EXPECT_EQ(ScriptFields(dump["nodes"], "GameManager")["m_GameState"], "GameComplete");
        const json* shown = FindNode(dump["nodes"], winning);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ((*shown)["active"], asRecorded);
        const json* label = FindNode(dump["nodes"], choiceLabel);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(ScriptFields(json::array({*label}), "TextLabel")["text"],
                  asRecorded ? " Eye 0 Mouth 0" : " Eye 1 Mouth 0");
        const auto stored = std::find_if(dump["prefs"].begin(), dump["prefs"].end(),
                                         [](const json& e) { return e["key"] == "CurrentLevel"; });
        ASSERT_NE(stored, dump["prefs"].end());
        EXPECT_EQ((*stored)["value"], 1);
    }
}

} // namespace
} // namespace tuft
