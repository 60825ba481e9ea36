// The end of a level as a player meets it, played by touch in the real game: the win screen says
// "Perfect match!" only when colour, eyes and mouth are the picture's, and otherwise names what
// differed, while the level completes either way; the item a level unlocks is shown on the win
// screen and wears a "new" mark in its row until the player picks it, also after a restart.
#include "app/autoplay/autoplay_bot.h"
#include "gameflow/game_states.h"
#include "gameflow/storage_manager.h"
#include "platform/media/renderer.h"
#include "platform/scene/scene_node.h"
#include "platform/ui/text_label.h"
#include "tests/app/level_by_touch.h"
#include "tests/app/test_game_session.h"
#include "tests/platform/storage/temp_folder.h"
#include "ui/new_item_marks.h"
#include "ui/new_item_store.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace tuft {
namespace {

using platform::SceneNode;
using testing_support::LevelByTouch;

constexpr platform::ScreenSize kPhone{1080, 1920};
constexpr int kColours = 8;
constexpr int kEyes = 6;
constexpr int kMouths = 6;

// One run of the game on a data folder: opening it again on the same folder is a restart.
class GameRun {
public:
    explicit GameRun(const std::filesystem::path& folder) {
        std::string error;
        session = testing_support::OpenTestGameSession(folder, error);
        if (!session) {
            ADD_FAILURE() << error;
            return;
        }
        Engine().SetConsoleLogging(false);
        input.SetScreen(platform::ScreenInfo::Whole(kPhone));
        Engine().GetInput().AttachSource(&input);
    }
    platform::Engine& Engine() { return *session->engine; }
    // The game scene, one frame in.
    LevelByTouch& StartGame() {
        EXPECT_TRUE(Engine().LoadSceneNow(1));
        play.emplace(Engine(), input);
        play->Frame();
        return *play;
    }
    std::string Text(std::string_view path) {
        return play->Node(path).GetScript<platform::TextLabel>()->Text();
    }

    std::optional<cli::GameSession> session;
    platform::ScriptedSource input;
    std::optional<LevelByTouch> play;
};

// Felts the letter with the autoplay bot, which first taps the level's own colour; with
// `colour` another, that one is tapped once the felting is done, in the moment before the step
// passes, while the colour row is still there.
bool Felt(platform::Engine& engine, platform::ScriptedSource& input, LevelByTouch& play, int colour,
          std::string& why) {
    autoplay::AutoplayBot bot(engine, input, 1, nullptr);
    for (int frame = 0; frame < 120 * 60; ++frame) {
        if (bot.Done()) {
            why = "the bot gave up felting: " + bot.Levels().back().failure;
            return false;
        }
        if (!bot.Levels().empty() && bot.Levels().back().feltSeconds >= 0.0) {
            break;
        }
        bot.Act();
        play.Frame();
    }
    if (colour != play.Level().CorrectColor &&
        !play.Choose(play.Row(play.Game().ColorSelector), colour, why)) {
        return false;
    }
    if (!play.Until([&] { return play.Step() != LevelByTouch::kFeltStep; }, 3.0)) {
        why = "the felt step never passed";
        return false;
    }
    return true;
}

// The level played by touch with each choice the level's own, or the next item of its row when
// `wrong...` is set; up to the win screen's "Next" button on screen.
bool PlayLevel(GameRun& run, bool wrongColour, bool wrongEyes, bool wrongMouth, std::string& why) {
    LevelByTouch& play = *run.play;
    if (!play.Until([&] { return play.Game().GameState() == gameflow::GameStates::Playing; },
                    3.0)) {
        why = "the level never started";
        return false;
    }
    const gameflow::MeshLevel& level = play.Level();
    const int colour = wrongColour ? (level.CorrectColor + 1) % kColours : level.CorrectColor;
    const int eyes = wrongEyes ? (level.CorrectEye + 1) % kEyes : level.CorrectEye;
    const int mouth = wrongMouth ? (level.CorrectMouth + 1) % kMouths : level.CorrectMouth;
    if (!Felt(run.Engine(), run.input, play, colour, why) || !play.PassTrim(why) ||
        !play.Choose(play.Row(play.Game().EyesSelector), eyes, why) ||
        !play.Validate("Level/Eyes/EyesUI/ValidateEyes", LevelByTouch::kEyesStep, why) ||
        !play.Choose(play.Row(play.Game().MouthSelector), mouth, why) ||
        !play.Validate("Level/Mouth/MouthUI/ValidateMouth", LevelByTouch::kMouthStep, why) ||
        !play.Decorate(why)) {
        return false;
    }
    if (play.Game().SelectedColor() != colour) {
        why = "the colour tapped is not the one chosen";
        return false;
    }
    SceneNode& next = play.Node("Screens/WinScreen/NextButton");
    if (!play.Until([&] { return next.ActiveInHierarchy(); }, 5.0)) {
        why = "the win screen never came up";
        return false;
    }
    return true;
}

TEST(LevelEnding, TheWinScreenNamesWhatDifferedFromThePicture) {
    struct Case {
        const char* name;
        bool wrongColour, wrongEyes, wrongMouth;
        const char* title;
        const char* details;
    };
    const Case cases[] = {
        {"all right", false, false, false, "Perfect match!", ""},
        {"colour", true, false, false, "Not quite the picture", "The colour was different"},
        {"eyes", false, true, false, "Not quite the picture", "The eyes were different"},
        {"mouth", false, false, true, "Not quite the picture", "The mouth was different"},
        {"colour and mouth", true, false, true, "Not quite the picture",
         "The colour was different\nThe mouth was different"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::testing_support::TempFolder folder;
        GameRun run(folder.Path());
        ASSERT_TRUE(run.session);
        // Every eye and mouth unlocked, so that a wrong one can be tapped.
        run.Engine().Prefs().SetInt("UNLOCK_EYES", kEyes);
        run.Engine().Prefs().SetInt("UNLOCK_MOUTHS", kMouths);
        LevelByTouch& play = run.StartGame();
        std::string why;
        ASSERT_TRUE(PlayLevel(run, c.wrongColour, c.wrongEyes, c.wrongMouth, why)) << why;

        EXPECT_EQ(play.Game().GameState(), gameflow::GameStates::GameComplete);
        EXPECT_EQ(gameflow::StorageManager::Instance()->CurrentLevel(), 1)
            << "a wrong choice completes the level too";
        EXPECT_EQ(run.Text("Screens/WinScreen/Title"), c.title);
        EXPECT_EQ(run.Text("Screens/WinScreen/Details"), c.details);
        const bool right = std::string(c.details).empty();
        EXPECT_EQ(play.Node("Level/Decorate/Winning").ActiveSelf(), right)
            << "the celebration comes with a match only";
        EXPECT_FALSE(play.Node("Level/Decorate/Winning/WinningUI").ActiveInHierarchy())
            << "the win screen's title says the verdict, not a second label";
        EXPECT_TRUE(play.Node("Level/ReferenceCanvas/ReferenceImage").ActiveInHierarchy())
            << "the picture stays beside the creature";
    }
}

TEST(LevelEnding, AnUnlockedItemIsShownThenMarkedNewUntilPickedAcrossRestarts) {
    platform::testing_support::TempFolder folder;
    constexpr int kSecondEye = 1; // the eye the first completed level unlocks
    // The mark put on the second eye of the row.
    const auto markOfSecondEye = [&](GameRun& run) -> SceneNode& {
        LevelByTouch& play = *run.play;
        const ui::ScrollItem& item = *play.Row(play.Game().EyesSelector).items.at(kSecondEye);
        SceneNode* mark = run.Engine().FindScript<ui::NewItemMarks>()->MarkOf(item);
        if (mark == nullptr) {
            throw std::runtime_error("the second eye has no mark");
        }
        return *mark;
    };
    {
        GameRun run(folder.Path());
        ASSERT_TRUE(run.session);
        LevelByTouch& play = run.StartGame();
        EXPECT_FALSE(markOfSecondEye(run).ActiveSelf()) << "a locked eye is not new yet";
        std::string why;
        ASSERT_TRUE(PlayLevel(run, false, false, false, why)) << why;
        EXPECT_TRUE(play.Node("Screens/WinScreen/UnlockCard").ActiveInHierarchy());
        EXPECT_EQ(run.Text("Screens/WinScreen/UnlockCard/Label"), "New eye unlocked!");
        EXPECT_TRUE(ui::NewItemStore::IsNew(run.Engine().Prefs(), ui::ProgressCategories::foo1,
                                            kSecondEye + 1));
    }
    // A restart: the mark is still there, in the row, until the eye is tapped.
    {
        GameRun run(folder.Path());
        ASSERT_TRUE(run.session);
        LevelByTouch& play = run.StartGame();
        EXPECT_TRUE(markOfSecondEye(run).ActiveSelf()) << "the mark is remembered";
        for (const auto& item : play.Row(play.Game().MouthSelector).items) {
            EXPECT_FALSE(run.Engine().FindScript<ui::NewItemMarks>()->MarkOf(*item)->ActiveSelf())
                << "no mouth was unlocked";
        }
        std::string why;
        ASSERT_TRUE(
            play.Choose(play.Row(play.Game().ColorSelector), play.Level().CorrectColor, why) &&
            play.Felt(why) && play.PassTrim(why))
            << why;
        ASSERT_TRUE(play.Until([&] { return markOfSecondEye(run).ActiveInHierarchy(); }, 3.0))
            << "the mark shows with the eyes row";
        ASSERT_TRUE(play.Choose(play.Row(play.Game().EyesSelector), kSecondEye, why)) << why;
        EXPECT_FALSE(markOfSecondEye(run).ActiveSelf()) << "picking the eye clears its mark";
        EXPECT_FALSE(ui::NewItemStore::IsNew(run.Engine().Prefs(), ui::ProgressCategories::foo1,
                                             kSecondEye + 1));
    }
    {
        GameRun run(folder.Path());
        ASSERT_TRUE(run.session);
        run.StartGame();
        EXPECT_FALSE(markOfSecondEye(run).ActiveSelf()) << "a picked item stays unmarked";
    }
}

TEST(LevelEnding, TheMouthStepDrawsTheChosenMouthOnce) {
    platform::testing_support::TempFolder folder;
    GameRun run(folder.Path());
    ASSERT_TRUE(run.session);
    LevelByTouch& play = run.StartGame();
    std::string why;
    bool seen = false;
    ASSERT_TRUE(play.PlayToDecorate(why, {}, [&] {
        play.Frame();
        // The preview's model, and nothing drawn with the face texture the row sets beside it.
        int models = 0;
        int faces = 0;
        for (platform::Renderer* renderer : run.Engine().FindScripts<platform::Renderer>()) {
            const std::string& name = renderer->Node().Name();
            models += name.rfind("MouthModel_", 0) == 0 ? 1 : 0;
            faces += renderer->SharedMaterial().Get() == play.Game().Step4Material.Get() ? 1 : 0;
        }
        EXPECT_EQ(models, 1);
        EXPECT_EQ(faces, 0) << "a second, faded mouth is drawn under the preview";
        seen = true;
    })) << why;
    EXPECT_TRUE(seen);
}

} // namespace
} // namespace tuft
