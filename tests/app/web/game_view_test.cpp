// The page's view of the game on the project's own content, in process from a fresh data folder:
// boot, the felt step's progress and pad, the debug key walking the level, the next level, and the
// menu flow's shown entry.
#include "app/web/game_view.h"
#include "platform/input/scripted_source.h"
#include "tests/app/test_game_session.h"
#include "tests/platform/storage/temp_folder.h"

#include <functional>
#include <gtest/gtest.h>

namespace tuft::web {
namespace {

using platform::testing_support::TempFolder;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kSteps = 5;

class GameViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        m_session = testing_support::OpenTestGameSession(m_folder.Path(), error);
        ASSERT_TRUE(m_session) << error;
        Engine().SetConsoleLogging(false);
        Engine().GetInput().AttachSource(&m_input);
    }

    platform::Engine& Engine() { return *m_session->engine; }

    // Steps frames until `done(view)` holds, for at most `seconds` of game time.
    GameView StepUntil(const std::function<bool(const GameView&)>& done, double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds / kFrame); ++frame) {
            Engine().Step(kFrame);
            const GameView view = ReadGameView(Engine());
            if (done(view)) {
                return view;
            }
        }
        ADD_FAILURE() << "not reached within " << seconds << " s";
        return ReadGameView(Engine());
    }

    void PressX() {
        m_input.PressKey(platform::Key::X);
        Engine().Step(kFrame);
        m_input.ReleaseKey(platform::Key::X);
        Engine().Step(kFrame);
    }

    TempFolder m_folder;
    std::optional<cli::GameSession> m_session;
    platform::ScriptedSource m_input;
};

TEST_F(GameViewTest, TheBootSceneShowsOnlyTheStoredLevel) {
    ASSERT_TRUE(Engine().LoadSceneNow(0));
    const GameView view = ReadGameView(Engine());
    EXPECT_EQ(view.storedLevel, 0);
    EXPECT_EQ(view.step, std::nullopt);
    EXPECT_EQ(view.state, std::nullopt);
    EXPECT_EQ(view.feltProgress, std::nullopt);
    EXPECT_EQ(view.padOnScreen, std::nullopt);
}

TEST_F(GameViewTest, TheFeltStepShowsItsProgressAndWhereThePadIsOnTheScreen) {
    ASSERT_TRUE(Engine().LoadSceneNow(0));
    const GameView start =
        StepUntil([](const GameView& v) { return v.state == "Playing" && v.padOnScreen; }, 10.0);
    EXPECT_EQ(start.storedLevel, 0);
    EXPECT_EQ(start.step, 0);
    EXPECT_EQ(start.feltProgress, 0.0f);
    ASSERT_TRUE(start.padOnScreen);
    const platform::Rect pad = *start.padOnScreen;
    // The headless screen is 1080 x 1920; the pad is most of its width, in its middle.
    EXPECT_GT(pad.width, 540.0f);
    EXPECT_GT(pad.height, 400.0f);
    EXPECT_TRUE(pad.Contains({540.0f, 960.0f})) << pad.x << ", " << pad.y;

    // Holding the pointer on the pad's centre felts there: the view reports the progress.
    const platform::Vec2 centre = pad.Center();
    m_input.PressPointer(centre.x, centre.y);
    const GameView felting =
        StepUntil([](const GameView& v) { return v.feltProgress && *v.feltProgress > 0.0f; }, 2.0);
    EXPECT_EQ(felting.step, 0);
    m_input.ReleasePointer();
    Engine().Step(kFrame);
}

TEST_F(GameViewTest, TheDebugKeyWalksTheLevelAndTheNextLoadStartsTheNextLevel) {
    ASSERT_TRUE(Engine().LoadSceneNow(0));
    StepUntil([](const GameView& v) { return v.state == "Playing"; }, 10.0);
    for (int step = 0; step < kSteps - 1; ++step) {
        PressX();
        const GameView next = StepUntil([&](const GameView& v) { return v.step == step + 1; }, 2.0);
        EXPECT_EQ(next.state, "Playing") << "step " << step + 1;
        EXPECT_EQ(next.storedLevel, 0);
    }
    PressX();
    const GameView done =
        StepUntil([](const GameView& v) { return v.state == "GameComplete"; }, 2.0);
    EXPECT_EQ(done.storedLevel, 1);

    ASSERT_TRUE(Engine().LoadSceneNow(0));
    const GameView next = StepUntil([](const GameView& v) { return v.state == "Playing"; }, 10.0);
    EXPECT_EQ(next.storedLevel, 1);
    EXPECT_EQ(next.step, 0);
    EXPECT_EQ(next.feltProgress, 0.0f);
}

TEST_F(GameViewTest, TheMenuFlowShowsItsEntryAndNoLevel) {
    // The menu flow's build index, found by name: other scenes come and go in the list. The boot
    // scene is passed over, since it asks for the game scene to be loaded next.
    int menu = -1;
    for (int i = 1; i < static_cast<int>(Engine().SceneCountInBuildList()) && menu < 0; ++i) {
        if (Engine().LoadSceneNow(i) && Engine().CurrentScene().Name() == "Menu flow") {
            menu = i;
        }
    }
    ASSERT_GE(menu, 0) << "no 'Menu flow' scene in the build list";
    EXPECT_EQ(ReadGameView(Engine()).menuStep, -1) << "before its first frame";
    const GameView view = StepUntil([](const GameView& v) { return v.menuStep == 0; }, 1.0);
    EXPECT_FALSE(view.menuCompleted);
    EXPECT_EQ(view.step, std::nullopt);
    EXPECT_EQ(view.state, std::nullopt);
}

} // namespace
} // namespace tuft::web
