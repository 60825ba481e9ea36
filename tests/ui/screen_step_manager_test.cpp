// The menu flow's sequencer and its scene-side steps: walking the entries to completion, the end
// screen's own advance while items are locked (never past an entry the player reached by tapping),
// an entry whose screen is missing, the black overlay's fade events, and the cube that each
// scene-side step colours or moves with the row's selections.
#include "platform/math/quat.h"
#include "tests/ui/menu_fixture.h"
#include "ui/game_step_end.h"
#include "ui/game_step_in_game_1.h"
#include "ui/game_step_in_game_2.h"
#include "ui/game_step_intro.h"
#include "ui/game_step_unlock.h"
#include "ui/progress_manager.h"
#include "ui/ui_screen_step_screen_interact.h"
#include "ui/ui_screen_step_scroller.h"

#include <cmath>
#include <string>
#include <vector>

namespace ui::testing {
namespace {

// Builds menu flows from recording and tappable steps, then drives them by completing steps,
// tapping or letting time run, and checks which entry is current, which nodes are active and which
// warnings appear. The fixture creates the screens, each test lists its entries with AddFlow
// before Start, and the first frame after Start shows entry 0. An entry pairs a screen type and a
// UI step with an optional scene-side step, so the later tests watch a cube to see what the scene
// side does. Step indices, the show/hide record and the log are the shared evidence.
class FlowTest : public MenuFixture {
protected:
    // Leaves two steps on the game screen, so a flow can move between entries that share a screen
    // (B to C) as well as between screens (A to B). D sits on the end screen, the one that moves
    // on by itself.
    void SetUp() override {
        startScreen = &AddScreen(UIScreenType::start);
        a = &AddStep<RecordingStep>(*startScreen, "A");
        gameScreen = &AddScreen(UIScreenType::game);
        b = &AddStep<RecordingStep>(*gameScreen, "B");
        c = &AddStep<RecordingStep>(*gameScreen, "C");
        endScreen = &AddScreen(UIScreenType::end);
        d = &AddStep<RecordingStep>(*endScreen, "D");
    }

    // The place in gameSteps->steps becomes the step's stepIndex, so the order of the calls
    // matters; call it before Start, which hands the indices out.
    GameScreenStep& AddSceneStep(const std::string& name) {
        GameScreenStep& step =
            engine.CreateNode(name, &SceneStepsParent()).AddScript<GameScreenStep>();
        gameSteps->steps.emplace_back(&step);
        return step;
    }

    // The progression, with everything unlocked already or not.
    void AddProgress(bool allUnlocked) {
        // The flag goes into the saves before the manager exists, because the manager loads its
        // saved state once and keeps it.
        if (allUnlocked) {
            engine.Prefs().SetInt(ProgressManager::KEY_UNLOCK_ALL_ITEMS, 1);
        }
        // With the flag absent, this record starts at 1 of 6, so items are still locked.
        engine.CreateNode("Progress").AddScript<ProgressManager>().progressItems = {
            ProgressItem{ProgressCategories::foo1, "UNLOCK_EYES", {1, 6}}};
    }

    ScreenParts* startScreen = nullptr;
    ScreenParts* gameScreen = nullptr;
    ScreenParts* endScreen = nullptr;
    RecordingStep* a = nullptr;
    RecordingStep* b = nullptr;
    RecordingStep* c = nullptr;
    RecordingStep* d = nullptr;
};

TEST_F(FlowTest, ThreeEntriesCompletedInTurnEndTheFlow) {
    AddFlow(
        {{UIScreenType::start, a, {}}, {UIScreenType::game, b, {}}, {UIScreenType::game, c, {}}});
    Start();
    // Start alone shows nothing: the index stays at -1 until the first frame moves it to 0.
    EXPECT_FALSE(flow->isStarted);
    EXPECT_EQ(flow->m_iCurrentStepIndex, -1);
    EXPECT_FALSE(interact->Node().ActiveSelf());
    Frames(1);
    EXPECT_TRUE(flow->isStarted);
    EXPECT_EQ(record, std::vector<std::string>{"show A"});

    // Completing a step moves the flow on within the call, so no frame is needed between these:
    // the index goes from 0 to 1 to 2.
    a->CompleteStep();
    b->CompleteStep();
    EXPECT_EQ(flow->m_iCurrentStepIndex, 2);
    EXPECT_FALSE(flow->isCompleted);
    // Entry 2 is the last, so this completion only sets isCompleted; the record therefore ends
    // with "show C" and has no "hide C".
    c->CompleteStep();
    EXPECT_TRUE(flow->isCompleted);
    EXPECT_EQ(record, (std::vector<std::string>{"show A", "hide A", "show B", "hide B", "show C"}))
        << "the last completion shows nothing new";
    EXPECT_TRUE(c->Node().ActiveSelf()) << "the last step stays shown";
    EXPECT_EQ(Errors(), "");
}

TEST_F(FlowTest, AnEntryWithoutSceneSideStepHidesThePreviousOne) {
    GameScreenStep& first = AddSceneStep("First");
    GameScreenStep& second = AddSceneStep("Second");
    AddFlow({{UIScreenType::start, a, &first},
             {UIScreenType::game, b, {}},
             {UIScreenType::game, c, &second}});
    Start();
    EXPECT_EQ(first.stepIndex, 0);
    // The index counts scene-side steps, not flow entries: this one is 1 although its entry is
    // number 2.
    EXPECT_EQ(second.stepIndex, 1);
    Frames(1);
    EXPECT_TRUE(first.Node().ActiveSelf());
    EXPECT_FALSE(second.Node().ActiveSelf());
    EXPECT_EQ(first.uiStep.Get(), a);

    a->CompleteStep();
    // Entry 1 names no scene-side step, so the previous one must be hidden and the current one
    // cleared; otherwise it would stay visible behind a screen it does not belong to.
    EXPECT_FALSE(first.Node().ActiveSelf());
    EXPECT_EQ(gameSteps->m_currentStep.Get(), nullptr);
    b->CompleteStep();
    EXPECT_TRUE(second.Node().ActiveSelf());
    EXPECT_EQ(second.uiStep.Get(), c);
}

struct EndCase {
    const char* name;
    bool allUnlocked;
    // The index of the current entry once the end screen has been up for 2 s: 2 if it moved on, 1
    // if it stayed.
    int entryAfterTwoSeconds;
};

class EndScreenAdvance : public FlowTest, public ::testing::WithParamInterface<EndCase> {};

// The end screen is entry 1 of 0 to 2, so there is an entry to move on to, and staying put can
// only come from the unlock state.
TEST_P(EndScreenAdvance, MovesOnByItselfOnlyWhileItemsAreLocked) {
    AddProgress(GetParam().allUnlocked);
    AddFlow(
        {{UIScreenType::start, a, {}}, {UIScreenType::end, d, {}}, {UIScreenType::game, b, {}}});
    Start();
    Frames(1);
    a->CompleteStep();
    // The two waits bracket the 2 s delay: at 1.9 s nothing has moved, at 2.1 s the advance is
    // due.
    Seconds(1.9);
    EXPECT_EQ(flow->m_iCurrentStepIndex, 1);
    Seconds(0.2);
    EXPECT_EQ(flow->m_iCurrentStepIndex, GetParam().entryAfterTwoSeconds);
    // A further 5 s shows that the timer moves the flow once at most and that an unlocked
    // progression does not merely delay it.
    Seconds(5.0);
    EXPECT_EQ(flow->m_iCurrentStepIndex, GetParam().entryAfterTwoSeconds);
    EXPECT_EQ(Errors(), "");
}

// The case name becomes part of the test's name, so it must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Progress, EndScreenAdvance,
                         ::testing::Values(EndCase{"ItemsLocked", false, 2},
                                           EndCase{"AllUnlocked", true, 1}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(FlowTest, TheEndTimerFiringAfterTheLastEntryShowsNothingMore) {
    AddProgress(false);
    // An end-screen entry last in the list, left to its timer.
    AddFlow({{UIScreenType::start, a, {}}, {UIScreenType::end, d, {}}});
    Start();
    Frames(1);
    a->CompleteStep();
    // The 2 s timer fires here with entry 1 already the last: the index must not step to 2, D
    // stays up, and exactly one warning is logged.
    Seconds(2.5);
    EXPECT_EQ(flow->m_iCurrentStepIndex, 1);
    EXPECT_TRUE(d->Node().ActiveSelf());
    EXPECT_EQ(Errors(), "");
    EXPECT_EQ(Warnings(), std::vector<std::string>{
                              "ScreenStepManager on MenuFlow: no screen step after entry 1, the "
                              "flow stays where it is"});
}

TEST_F(FlowTest, APlayerWhoTapsTheEndScreenEarlyIsNeverPushedPastTheNextEntry) {
    AddProgress(false);
    auto& tapEnd = AddStep<UIScreenStepScreenInteract>(*endScreen, "TapEnd");
    auto& tapStart = AddStep<UIScreenStepScreenInteract>(*startScreen, "TapStart");
    auto& tapGame = AddStep<UIScreenStepScreenInteract>(*gameScreen, "TapGame");
    // The end screen comes first so that its timer starts at entry 0, with two entries after it: a
    // stale timer would show up as index 2.
    AddFlow({{UIScreenType::end, &tapEnd, {}},
             {UIScreenType::start, &tapStart, {}},
             {UIScreenType::game, &tapGame, {}}});
    Start();
    Frames(1);
    Seconds(0.5);
    // The tap lands at 0.5 s, well before the timer is due at 2 s; the next half second leaves
    // time for the fade to finish.
    TapScreen();
    Seconds(0.5);
    ASSERT_EQ(flow->m_iCurrentStepIndex, 1) << "the tap and its fade move on";
    // Well past the end screen's 2 s: the entry the player reached waits for the player.
    Seconds(3.0);
    EXPECT_EQ(flow->m_iCurrentStepIndex, 1);
    EXPECT_TRUE(tapStart.Node().ActiveInHierarchy());
    EXPECT_FALSE(tapGame.Node().ActiveInHierarchy());
    // A second tap still moves on, from 1 to 2, so the flow was waiting for the player and not
    // stuck.
    TapScreen();
    Seconds(0.5);
    EXPECT_EQ(flow->m_iCurrentStepIndex, 2);
    EXPECT_TRUE(tapGame.Node().ActiveInHierarchy());
    EXPECT_EQ(Errors(), "");
    EXPECT_EQ(Warnings(), std::vector<std::string>{});
}

TEST_F(FlowTest, AFirstEntryWhoseScreenIsMissingStillShowsItsSceneSideStep) {
    GameScreenStep& intro = AddSceneStep("Intro");
    // No unlock screen in the table.
    AddFlow({{UIScreenType::unlock, a, &intro}, {UIScreenType::start, a, {}}});
    Start();
    Frames(2);
    EXPECT_EQ(flow->m_iCurrentStepIndex, 0);
    EXPECT_TRUE(intro.Node().ActiveSelf());
    EXPECT_EQ(intro.uiStep.Get(), nullptr) << "no screen shows a UI step";
    EXPECT_EQ(Errors(), "");
    // Two frames have passed, yet the warning stands once: the missing screen is not looked up
    // again on each frame.
    EXPECT_EQ(Warnings(), std::vector<std::string>{"There is not screen with this type in list"});
}

TEST_F(FlowTest, AnEmptyFlowShowsNothing) {
    AddFlow({});
    Start();
    Frames(2);
    EXPECT_TRUE(flow->isStarted);
    EXPECT_EQ(screenManager->currentScreen.Get(), nullptr);
    EXPECT_EQ(Warnings(),
              std::vector<std::string>{"ScreenStepManager on MenuFlow has no screen steps"});
}

// Counts the overlay's fade events.
struct FadeEvents {
    int in = 0;
    int out = 0;
    void In() { ++in; }
    void Out() { ++out; }
};

TEST_F(FlowTest, EachFadeRaisesItsEventOnceAtItsEnd) {
    AddFlow({{UIScreenType::start, a, {}}});
    Start();
    Frames(1);
    FadeEvents events;
    flow->OnBlackScreenFadeInComplete.Add<&FadeEvents::In>(&events);
    flow->OnBlackScreenFadeOutComplete.Add<&FadeEvents::Out>(&events);

    flow->FadeInBlackScreen(0.25f);
    // The fade lasts 0.25 s: at 0.2 s the overlay is still partly clear, at 0.3 s it is exactly
    // opaque and the event has come. The further second checks that it does not repeat.
    Seconds(0.2);
    EXPECT_EQ(events.in, 0);
    EXPECT_LT(BlackAlpha(), 1.0f);
    Seconds(0.1);
    EXPECT_EQ(events.in, 1);
    EXPECT_EQ(BlackAlpha(), 1.0f);
    Seconds(1.0);
    EXPECT_EQ(events.in, 1);
    EXPECT_EQ(events.out, 0);

    // Starts from the opaque overlay left by the fade in; the fade in's count must stay at 1,
    // since each direction raises only its own event.
    flow->FadeOutBlackScreen(0.25f);
    Seconds(0.3);
    EXPECT_EQ(events.out, 1);
    EXPECT_EQ(BlackAlpha(), 0.0f);
    EXPECT_EQ(events.in, 1);
}

// --- the scene-side steps --------------------------------------------------------------------

class SceneStepTest : public FlowTest {
protected:
    // A cube turned so that its up and right are not the world's.
    platform::SceneNode& TurnedCube() {
        platform::SceneNode& cube = AddCube(kP);
        // On an unturned cube, moves along its own axes and along the world's would end at the
        // same points, and the tests could not tell them apart.
        cube.SetRotation(platform::Quat::Euler({0.0f, 0.0f, 30.0f}));
        return cube;
    }

    // A scroller step on the game screen with a row of four items.
    UIScreenStepScroller& AddScrollerStep() {
        UIScreenStepScroller& step = AddStep<UIScreenStepScroller>(*gameScreen, "Choose");
        // AddRow hangs the row under canvas, so this must come first: it makes the row a child of
        // the step, shown and hidden with it.
        canvas = &step.Node();
        // Four items without automatic selection or progression, so the cube gets no selection
        // until a test taps an item.
        step.scroller = &AddRow({4});
        step.btnValidate = &AddButton(step.Node(), "Validate", 400, 1000);
        return step;
    }

    static constexpr platform::Vec3 kP{1.0f, 2.0f, 3.0f};
};

::testing::AssertionResult Near(platform::Vec3 actual, platform::Vec3 expected) {
    const platform::Vec3 d = actual - expected;
    if (std::abs(d.x) <= 1e-5f && std::abs(d.y) <= 1e-5f && std::abs(d.z) <= 1e-5f) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "at (" << actual.x << ", " << actual.y << ", " << actual.z << "), expected ("
           << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

TEST_F(SceneStepTest, InGame1MovesTheCubeFromWhereItStartedAndPutsItBack) {
    platform::SceneNode& cube = TurnedCube();
    UIScreenStepScroller& choose = AddScrollerStep();
    auto& moving = engine.CreateNode("Moving", &SceneStepsParent()).AddScript<GameStepInGame_1>();
    moving.cube = &cube;
    gameSteps->steps.emplace_back(&moving);
    AddFlow({{UIScreenType::game, &choose, &moving}, {UIScreenType::start, a, {}}});
    Start();
    Frames(1);
    EXPECT_TRUE(Near(moving.m_v3InitPositionCube, kP));
    // Both axes are read before the first move, so every expected point is worked out from the
    // cube's starting state.
    const platform::Vec3 up = cube.Up();
    const platform::Vec3 right = cube.Right();

    TapItem(0);
    EXPECT_TRUE(Near(cube.Position(), kP + 2.0f * up));
    // The offset is taken from the starting position, not from where item 0 left the cube: the
    // result is kP + 2 right, without the earlier 2 up.
    TapItem(2);
    EXPECT_TRUE(Near(cube.Position(), kP + 2.0f * right));
    TapItem(3);
    EXPECT_TRUE(Near(cube.Position(), kP + 2.0f * right)) << "any other selection leaves it";

    // Validating moves on to an entry without a scene-side step, which hides this one; hiding it
    // is what returns the cube to kP.
    TapButton(*choose.btnValidate);
    EXPECT_TRUE(Near(cube.Position(), kP));
    EXPECT_FALSE(moving.Node().ActiveSelf());
    TapItem(1);
    EXPECT_TRUE(Near(cube.Position(), kP)) << "a hidden step no longer listens";
    EXPECT_EQ(Errors(), "");
}

TEST_F(SceneStepTest, InGame2TurnsTheCubeGreenAndMovesItDown) {
    platform::SceneNode& cube = TurnedCube();
    UIScreenStepScroller& choose = AddScrollerStep();
    auto& moving = engine.CreateNode("Moving", &SceneStepsParent()).AddScript<GameStepInGame_2>();
    moving.cube = &cube;
    gameSteps->steps.emplace_back(&moving);
    AddFlow({{UIScreenType::game, &choose, &moving}});
    Start();
    Frames(1);
    TapItem(1);
    EXPECT_TRUE(Near(cube.Position(), kP - 2.0f * cube.Up()));
    EXPECT_EQ(cube.GetScript<platform::MeshRenderer>()->SharedMaterial()->MainColor(),
              (platform::Rgba{0, 1, 0, 1}));
}

struct ColourCase {
    const char* name;
    platform::Rgba colour;
};

class CubeColour : public SceneStepTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(CubeColour, ShowingTheStepColoursOnlyThisCube) {
    platform::SceneNode& cube = AddCube({0, 0, 0});
    auto* renderer = cube.GetScript<platform::MeshRenderer>();
    // Taken before the step is shown: afterwards SharedMaterial() returns the renderer's own
    // material, and the original could no longer be compared.
    const platform::Handle<platform::Material> shared = renderer->SharedMaterial();
    platform::SceneNode& node = engine.CreateNode("Step", &SceneStepsParent());
    GameScreenStep* step = nullptr;
    // The case name also picks the step type; any name other than "Intro" or "Unlock" builds the
    // end step.
    const std::string kind = GetParam().name;
    if (kind == "Intro") {
        step = &node.AddScript<GameStepIntro>();
        // The pointer has the base type, while cube is reached through the concrete step class,
        // hence the cast in each branch.
        static_cast<GameStepIntro*>(step)->cube = &cube;
    } else if (kind == "Unlock") {
        step = &node.AddScript<GameStepUnlock>();
        static_cast<GameStepUnlock*>(step)->cube = &cube;
    } else {
        step = &node.AddScript<GameStepEnd>();
        static_cast<GameStepEnd*>(step)->cube = &cube;
    }
    gameSteps->steps.emplace_back(step);
    AddFlow({{UIScreenType::start, a, step}});
    Start();
    EXPECT_FALSE(node.ActiveSelf());
    Frames(1);
    EXPECT_TRUE(node.ActiveSelf());
    EXPECT_TRUE(renderer->HasOwnMaterial());
    EXPECT_EQ(renderer->SharedMaterial()->MainColor(), GetParam().colour);
    EXPECT_NE(shared->MainColor(), GetParam().colour) << "the shared material is left alone";
}

// Colours are compared exactly, so the end colour needs its full digits: 235/255 is 0.92156863 and
// 4/255 is 0.015686275, and a rounded 0.92 would fail.
INSTANTIATE_TEST_SUITE_P(Kinds, CubeColour,
                         ::testing::Values(ColourCase{"Intro", {1, 0, 0, 1}},
                                           ColourCase{"Unlock", {0, 0, 1, 1}},
                                           ColourCase{"End", {1, 0.92156863f, 0.015686275f, 1}}),
                         [](const auto& tested) { return std::string(tested.param.name); });

} // namespace
} // namespace ui::testing
