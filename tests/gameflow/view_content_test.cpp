// The authored camera rig and state screens, loaded from the content folder beside a game
// manager: what the game scene instantiates, driven through a level's states.
#include "gameflow/camera_manager.h"
#include "gameflow/game_screen_custom.h"
#include "gameflow/register_scripts.h"
#include "gameflow/screen_manager.h"
#include "platform/camera/camera.h"
#include "platform/components/register_engine_scripts.h"
#include "platform/content/content_library.h"
#include "platform/serialization/scene_document_reader.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/push_button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "ui/register_scripts.h"
#include "view_fixture.h"

#include <filesystem>

namespace gameflow::testing {
namespace {

using platform::SceneNode;

// The project's content folder.
std::filesystem::path ContentFolder() {
    return TUFT_CONTENT_DIR;
}

// The game manager's node stands first so that it registers before the scripts in the two
// templates that read it, the same order the fixture's Load() keeps for scenes built in code.
constexpr const char* kScene = R"({ "nodes": [
    { "id": 1, "name": "GameManager", "scripts": [ { "id": 2, "type": "GameManager" } ] },
    { "template": "templates/camera_rig.json" },
    { "template": "templates/screens.json" } ] })";

class ViewContentTest : public ViewFixture {
protected:
    // Does the work of the fixture's Load() for a scene read from a document, so tests here start
    // with the scene loaded and one frame run. Script types and the content root have to be in
    // place before LoadSceneNow(0), because the document names its scripts by type and its
    // templates by a path within the content folder.
    ViewContentTest() {
        platform::ScriptRegistry& scripts = engine.Scripts();
        RegisterScripts(scripts);
        // The engine's own: cameras, the UI elements, the sound cues of the buttons.
        platform::RegisterEngineScripts(scripts);
        // The menus' own: the win screen's verdict and its unlock card.
        ui::RegisterScripts(scripts);
        platform::ContentLibrary::Of(engine).SetRoot(ContentFolder());
        engine.SetBuildList({{"Game", [](platform::Engine& e, platform::Scene& s) {
                                  const platform::ReadResult read = platform::LoadSceneDocumentText(
                                      e, s, kScene, "view.json", &platform::ContentLibrary::Of(e));
                                  // EXPECT rather than ASSERT: a fatal assertion returns void,
                                  // which a lambda returning bool can't do. The result is returned
                                  // as well, so the engine learns of a failed read.
                                  EXPECT_TRUE(read.Ok()) << read.error;
                                  return read.Ok();
                              }}});
        EXPECT_TRUE(engine.LoadSceneNow(0));
        Frames(1);
    }

    SceneNode& Find(std::string_view path) {
        SceneNode* node = engine.CurrentScene().Find(path);
        EXPECT_NE(node, nullptr) << path;
        return *node;
    }
};

TEST_F(ViewContentTest, TheRigFramesEveryStateTheLevelAndTheNeedleAskFor) {
    CameraManager& rig = *CameraManager::Instance();
    EXPECT_EQ(rig.Node().Name(), "CameraRig");
    for (CameraStates state : {CameraStates::Start, CameraStates::Felting, CameraStates::WinLevel,
                               CameraStates::FailLevel}) {
        EXPECT_TRUE(rig.CameraPositions.ContainsKey(state)) << static_cast<int>(state);
    }
    ASSERT_NE(platform::Camera::Main(), nullptr);
    EXPECT_EQ(platform::Camera::Main(), rig.GameCamera.Get()) << "the tools' rays start there";

    rig.SetCameraState(CameraStates::WinLevel);
    // 130 frames for the rig to travel. The position check below has no tolerance, so the hand
    // must have landed exactly on the state's position by then.
    Seconds(1.3);
    const CameraData& win = rig.CurrentCameraPosition();
    EXPECT_EQ(rig.m_Hand->LocalPosition(), win.Position);
    // Looking down at the pad: the camera's forward points below the horizon.
    EXPECT_LT(rig.GameCamera->Node().Forward().y, -0.5f);
}

TEST_F(ViewContentTest, ThePlayingScreenCarriesTheProgressDisplayAndTheHapticsToggle) {
    ScreenManager& screens = *ScreenManager::Instance();
    // The cast yields null if the screen registered for Playing is of another type, and the
    // assertion then ends the test before the pointer is used.
    auto* playing =
        dynamic_cast<GameScreenCustom*>(screens.ScreenByState(GameStates::Playing).Get());
    ASSERT_NE(playing, nullptr);
    ProgressModule& module = *playing->m_ProgressModel;
    EXPECT_EQ(module.progressDots->listDots.size(), 5u) << "one dot per step of the level";
    EXPECT_EQ(playing->GetAMount(), 0.0f);
    EXPECT_NE(playing->Node().FindChild("HapticsToggle"), nullptr);
    EXPECT_TRUE(screens.ScreenByState(GameStates::GameComplete));
    EXPECT_TRUE(screens.ScreenByState(GameStates::GameOver));
}

TEST_F(ViewContentTest, TheWinScreenOpensAfterItsDelayAndItsButtonReloadsTheScene) {
    SceneNode& playing = Find("Screens/PlayingScreen");
    SceneNode& win = Find("Screens/WinScreen");
    Game().SetGameState(GameStates::Playing);
    Seconds(0.6);
    EXPECT_TRUE(playing.ActiveSelf());
    EXPECT_FALSE(win.ActiveSelf());

    Game().SetGameState(GameStates::GameComplete);
    // No frame runs after the state change, so the playing screen has to close within SetGameState
    // itself.
    EXPECT_FALSE(playing.ActiveSelf());
    // Brackets the delay: still closed after 0.9 s, open after 1.1 s in all.
    Seconds(0.9);
    EXPECT_FALSE(win.ActiveSelf());
    Seconds(0.2);
    ASSERT_TRUE(win.ActiveSelf());

    // Kept only to compare addresses; the object may be gone after the reload, so it must not be
    // dereferenced.
    const GameManager* before = GameManager::Instance().Get();
    win.FindChild("NextButton")->GetScript<platform::PushButton>()->Click();
    // The click comes between frames; the reload has these two steps to finish.
    Frames(2);
    ASSERT_TRUE(GameManager::Instance());
    EXPECT_NE(GameManager::Instance().Get(), before) << "a fresh scene, a fresh game manager";
}

} // namespace
} // namespace gameflow::testing
