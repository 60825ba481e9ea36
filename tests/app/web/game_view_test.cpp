// The page's view of the game on the project's own content, in process from a fresh data folder:
// boot, the felt step's progress and pad, the debug key walking the level, the next level, and the
// touch targets, which are all the browser test has to win a level with, and the menu flow's shown
// entry.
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

    // A tap: press in one frame, release at the same point in the next.
    void Tap(platform::Vec2 point) {
        m_input.PressPointer(point.x, point.y);
        Engine().Step(kFrame);
        m_input.ReleasePointer(point.x, point.y);
        Engine().Step(kFrame);
    }

    // Lets the shown step's nodes finish their punch in scale.
    void Settle() {
        for (int i = 0; i < 30; ++i) {
            Engine().Step(kFrame);
        }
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

TEST_F(GameViewTest, TheTouchTargetsAloneChooseDecorateAndWinTheLevel) {
    ASSERT_TRUE(Engine().LoadSceneNow(0));
    GameView view = StepUntil(
        [](const GameView& v) { return v.state == "Playing" && v.targets.colour.has_value(); },
        10.0);
    EXPECT_EQ(view.targets.eye, std::nullopt) << "the eyes row belongs to step 2";
    EXPECT_EQ(view.targets.pieces.size(), 0u);
    EXPECT_EQ(view.targets.next, std::nullopt);
    Settle();
    Tap(*ReadGameView(Engine()).targets.colour);
    // Felting and trimming are not what this test is about: the debug key passes them. The trim
    // step shows where its grass is, for a finger to sweep.
    EXPECT_EQ(view.targets.trimArea, std::nullopt);
    for (int step = 0; step < 2; ++step) {
        PressX();
        view = StepUntil([&](const GameView& v) { return v.step == step + 1; }, 2.0);
        if (step == 0) {
            view = StepUntil([](const GameView& v) { return v.targets.trimArea.has_value(); }, 2.0);
            ASSERT_TRUE(view.targets.trimArea);
            // Most of the screen's width, around its middle.
            EXPECT_GT(view.targets.trimArea->width, 540.0f);
            EXPECT_TRUE(view.targets.trimArea->Contains({540.0f, 960.0f}));
        }
    }
    for (const int step : {2, 3}) {
        Settle();
        view = ReadGameView(Engine());
        const std::optional<platform::Vec2> item =
            step == 2 ? view.targets.eye : view.targets.mouth;
        ASSERT_TRUE(item && view.targets.validate) << "step " << step;
        Tap(*item);
        Tap(*view.targets.validate);
        StepUntil([&](const GameView& v) { return v.step == step + 1; }, 3.0);
    }
    Settle();
    view = ReadGameView(Engine());
    ASSERT_EQ(view.targets.pieces.size(), 2u);
    ASSERT_TRUE(view.targets.creature);
    EXPECT_FALSE(view.targets.winning);
    while (!view.targets.pieces.empty()) {
        const std::size_t left = view.targets.pieces.size();
        const platform::Vec2 piece = view.targets.pieces.front();
        const platform::Vec2 creature = *view.targets.creature;
        Tap(piece);
        m_input.PressPointer(piece.x, piece.y);
        // A release in a frame without a physics step is not taken: press and let go again.
        for (int tries = 0; tries < 4 && ReadGameView(Engine()).targets.pieces.size() == left;
             ++tries) {
            for (int i = 1; i <= 10; ++i) {
                const float share = static_cast<float>(i) / 10.0f;
                m_input.MovePointer(piece.x + (creature.x - piece.x) * share,
                                    piece.y + (creature.y - piece.y) * share);
                Engine().Step(kFrame);
            }
            m_input.ReleasePointer(creature.x, creature.y);
            Engine().Step(kFrame);
            m_input.PressPointer(creature.x, creature.y);
        }
        m_input.ReleasePointer(creature.x, creature.y);
        Engine().Step(kFrame);
        view = ReadGameView(Engine());
        ASSERT_LT(view.targets.pieces.size(), left) << "a piece did not drop";
    }
    EXPECT_TRUE(view.targets.winning) << "the level's own choices, dropped, win it";
    view = StepUntil([](const GameView& v) { return v.targets.next.has_value(); }, 10.0);
    EXPECT_EQ(view.state, "GameComplete");
    EXPECT_TRUE(view.targets.winning);
    Tap(*view.targets.next);
    view = StepUntil([](const GameView& v) { return v.state == "Playing"; }, 10.0);
    EXPECT_EQ(view.storedLevel, 1);
    EXPECT_EQ(view.targets.next, std::nullopt);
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
