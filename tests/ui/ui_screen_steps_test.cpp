// A screen's steps: collecting them from the container, showing one at a time, one completion per
// showing, the step dots, and the three kinds of step as a player completes them - a tap and the
// black fade, a choice then validate, a revealed validate button.
#include "tests/ui/menu_fixture.h"
#include "ui/ui_screen_step_screen_interact.h"
#include "ui/ui_screen_step_scroller.h"
#include "ui/ui_screen_step_validate.h"

#include <functional>
#include <string>
#include <vector>

namespace ui::testing {
namespace {

// Screens, steps and any flow are built before Start, because the checks on collected steps,
// warnings and errors read what start-up did with them. After that the tests drive the steps
// either by direct calls to the steps manager or by simulated taps and frames. Counters are
// attached to OnCompleteStep after Start, so they count completions caused by the test alone. The
// scroller and fade fixtures also run one frame and use a flow with a single step, which that flow
// shows by itself.
struct Completions {
    int count = 0;
    void Completed(UIScreenStepsManager&) { ++count; }
};

using StepsTest = MenuFixture;

TEST_F(StepsTest, CollectsTheContainersStepsAndWarnsOfAChildWithoutOne) {
    ScreenParts& screen = AddScreen(UIScreenType::start);
    UIScreenStep& a = AddStep(screen, "A");
    // A bare node between two real steps makes the list index and the child position differ: C is
    // at index 1 in uiSteps but has stepIndex 2.
    engine.CreateNode("B", screen.container);
    UIScreenStep& c = AddStep(screen, "C");
    Start();
    ASSERT_EQ(screen.steps->uiSteps.size(), 2u);
    EXPECT_EQ(screen.steps->uiSteps[0].Get(), &a);
    EXPECT_EQ(screen.steps->uiSteps[1].Get(), &c);
    EXPECT_EQ(a.stepIndex, 0);
    EXPECT_EQ(c.stepIndex, 2) << "the child position, counting the child without a step";
    EXPECT_FALSE(a.Node().ActiveSelf());
    EXPECT_FALSE(c.Node().ActiveSelf());
    EXPECT_EQ(Warnings(),
              std::vector<std::string>{
                  "There are no UIScreenStep script on the gameobject B at position 1"});
}

TEST_F(StepsTest, AMissingContainerIsAnErrorAndLeavesNoSteps) {
    ScreenParts& screen = AddScreen(UIScreenType::start);
    // Cleared before Start, because that is when the container is read and the error raised.
    screen.steps->stepsContainer = nullptr;
    Start();
    EXPECT_TRUE(screen.steps->uiSteps.empty());
    EXPECT_EQ(Errors(),
              "There are no steps container reference in UIStepsUIScreenManager: StartScreen\n");
}

TEST_F(StepsTest, ShowingAStepHidesTheCurrentOneFirst) {
    ScreenParts& screen = AddScreen(UIScreenType::start);
    RecordingStep& x = AddStep<RecordingStep>(screen, "X");
    RecordingStep& y = AddStep<RecordingStep>(screen, "Y");
    Start();
    Completions done;
    screen.steps->OnCompleteStep.Add<&Completions::Completed>(&done);

    screen.steps->ShowStep(y);
    screen.steps->ShowStep(x);
    // X is already the current step. The call is not skipped: X is hidden and shown again, which
    // gives the last two entries of the record.
    screen.steps->ShowStep(x);
    EXPECT_EQ(record, (std::vector<std::string>{"show Y", "hide Y", "show X", "hide X", "show X"}));
    EXPECT_FALSE(y.Node().ActiveSelf());
    EXPECT_TRUE(x.Node().ActiveSelf());

    // Shown twice, listened to once; the step stays visible after completing.
    x.CompleteStep();
    // X was shown twice, so a listener added at each showing and never removed would make this 2.
    EXPECT_EQ(done.count, 1);
    EXPECT_TRUE(x.Node().ActiveSelf());
}

TEST_F(StepsTest, AStepCompletingTwiceInOneShowingIsReportedOnce) {
    ScreenParts& screen = AddScreen(UIScreenType::start);
    UIScreenStep& step = AddStep(screen, "Step");
    Start();
    Completions done;
    screen.steps->OnCompleteStep.Add<&Completions::Completed>(&done);
    screen.steps->ShowStep(step);
    step.CompleteStep();
    // The second call falls in the same showing and must add nothing to the count.
    step.CompleteStep();
    EXPECT_EQ(done.count, 1);
    // A new showing reports again.
    screen.steps->ShowStep(step);
    step.CompleteStep();
    EXPECT_EQ(done.count, 2);
}

// --- the step dots: they mark the game manager's step, so the game scene is loaded -----------

struct DotsCase {
    // Also becomes the suffix of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    bool useProgressModule;
    // After a step starts, then after it completes: which image of dot 0 is shown.
    bool inProgressShown;
    bool completedShown;
};

// GoogleTest finds this overload by argument type and prints the case's name in failure messages
// instead of its raw bytes.
void PrintTo(const DotsCase& c, std::ostream* os) {
    *os << c.name;
}

// GetParam works only inside TEST_P. FewerDotsThanStepsIsAnError uses this fixture through TEST_F,
// so the helpers here must not call it.
class StepDots : public MenuFixture, public ::testing::WithParamInterface<DotsCase> {
protected:
    // A module with a bar and two dots, each dot with its two images.
    gameflow::ProgressModule& AddModule(platform::SceneNode& parent) {
        platform::SceneNode& node = engine.CreateNode("Progress", &parent);
        auto& module = node.AddScript<gameflow::ProgressModule>();
        platform::SceneNode& barNode = engine.CreateNode("Bar", &node);
        auto& bar = barNode.AddScript<gameflow::ProgressBarCustom>();
        bar.imageFill = &engine.CreateNode("Fill", &barNode).AddScript<platform::Image>();
        module.progressBar = &bar;
        auto& row = engine.CreateNode("Dots", &node).AddScript<gameflow::ProgressDotsCustom>();
        // The count of two matters to the tests: one checks that the second dot stays unmarked,
        // another needs fewer dots than its three steps.
        for (int i = 0; i < 2; ++i) {
            platform::SceneNode& dotNode = engine.CreateNode("Dot" + std::to_string(i), &node);
            auto& dot = dotNode.AddScript<gameflow::Dot>();
            dot.inProgressImage = &engine.CreateNode("InProgress", &dotNode);
            dot.completeImage = &engine.CreateNode("Complete", &dotNode);
            // The row gets the dot for the module to mark, and the fixture keeps a pointer in the
            // same order, so dots[0] is the dot of game step 0.
            row.listDots.emplace_back(&dot);
            dots.push_back(&dot);
        }
        module.progressDots = &row;
        return module;
    }

    // Gives both images of each dot a known hidden state, so an image found active later was
    // switched on after this call.
    void HideDotImages() {
        for (gameflow::Dot* dot : dots) {
            dot->inProgressImage->SetActive(false);
            dot->completeImage->SetActive(false);
        }
    }

    std::vector<gameflow::Dot*> dots;
};

TEST_P(StepDots, MarkTheGameStepsDotOnlyWhenAsked) {
    const DotsCase& c = GetParam();
    LoadGameFirst();
    ScreenParts& screen = AddScreen(UIScreenType::start);
    UIScreenStep& step = AddStep(screen, "Step");
    screen.steps->useProgressModule = c.useProgressModule;
    screen.steps->progressModule = &AddModule(*menuCanvas);
    Start();
    Frames(1);
    // Start-up initialises the module, whatever the flag says; only later marks count here.
    HideDotImages();

    screen.steps->ShowStep(step);
    // With the flag set, the dot is marked when the step starts and again when it completes.
    // Without it both images stay as HideDotImages left them.
    EXPECT_EQ(dots[0]->inProgressImage->ActiveSelf(), c.inProgressShown);
    step.CompleteStep();
    EXPECT_EQ(dots[0]->completeImage->ActiveSelf(), c.completedShown);
    EXPECT_FALSE(dots[1]->inProgressImage->ActiveSelf()) << "the game is at step 0";
    EXPECT_FALSE(dots[1]->completeImage->ActiveSelf());
    EXPECT_EQ(Errors(), "");
}

// The generator turns the two cases into names ending in /Used and /Unused, which can be picked
// with a test filter.
INSTANTIATE_TEST_SUITE_P(Module, StepDots,
                         ::testing::Values(DotsCase{"Used", true, true, true},
                                           DotsCase{"Unused", false, false, false}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(StepDots, FewerDotsThanStepsIsAnError) {
    LoadGameFirst();
    ScreenParts& screen = AddScreen(UIScreenType::start);
    // Three steps against the two dots made by AddModule. The check runs at start-up, so no step
    // has to be shown for the error to appear.
    for (const char* name : {"S0", "S1", "S2"}) {
        AddStep(screen, name);
    }
    screen.steps->progressModule = &AddModule(*menuCanvas);
    Start();
    EXPECT_EQ(Errors(),
              "There are not enough dots in progressDots for this step manager StartScreen\n");
    EXPECT_EQ(screen.steps->uiSteps.size(), 3u) << "start-up goes on";
}

// --- choose, then validate -----------------------------------------------------------------

class ScrollerStepTest : public MenuFixture {
protected:
    void SetUp() override {
        ScreenParts& screen = AddScreen(UIScreenType::game);
        scrollerStep = &AddStep<UIScreenStepScroller>(screen, "Choose");
        canvas = &scrollerStep->Node();
        scrollerStep->scroller = &AddRow({3});
        scrollerStep->btnValidate = &AddButton(scrollerStep->Node(), "Validate", 400, 1000);
        // The flow holds this one step, so completing it completes the whole flow, which the first
        // test checks through isCompleted.
        AddFlow({{UIScreenType::game, scrollerStep, {}}});
        Start();
        Frames(1);
        steps = screen.steps;
        // Attached after the flow has shown the step, so the count starts from a step that is
        // visible and not yet completed.
        steps->OnCompleteStep.Add<&Completions::Completed>(&done);
    }

    bool ValidateShown() const { return scrollerStep->btnValidate->Node().ActiveSelf(); }

    UIScreenStepScroller* scrollerStep = nullptr;
    UIScreenStepsManager* steps = nullptr;
    Completions done;
};

TEST_F(ScrollerStepTest, TheFirstChoiceRevealsValidateWhosePressCompletesOnce) {
    ASSERT_TRUE(scrollerStep->Node().ActiveSelf());
    EXPECT_FALSE(ValidateShown());
    TapItem(1);
    EXPECT_TRUE(ValidateShown());
    // A later choice must leave the button visible; a handler that toggled it would hide it here.
    TapItem(2);
    EXPECT_TRUE(ValidateShown());
    TapButton(*scrollerStep->btnValidate);
    // The button is still on screen, so this press reaches it. The count stays at 1 because the
    // step has already completed in this showing.
    TapButton(*scrollerStep->btnValidate);
    EXPECT_EQ(done.count, 1);
    EXPECT_TRUE(ValidateShown()) << "the button stays visible";
    EXPECT_TRUE(flow->isCompleted);
    EXPECT_EQ(Errors(), "");
}

TEST_F(ScrollerStepTest, ShownAgainItHidesValidateUntilTheNextChoice) {
    TapItem(0);
    TapButton(*scrollerStep->btnValidate);
    ASSERT_EQ(done.count, 1);

    // The step is already the current one, so this hides and shows it again, which puts the button
    // back to hidden.
    steps->ShowStep(*scrollerStep);
    EXPECT_FALSE(ValidateShown());
    TapButton(*scrollerStep->btnValidate);
    EXPECT_EQ(done.count, 1) << "a hidden button cannot be pressed";
    // Two choices before one press. If each choice attached another press handler, or the handler
    // of the first showing were left behind, a single press could be reported more than once.
    TapItem(2);
    TapItem(1);
    EXPECT_TRUE(ValidateShown());
    TapButton(*scrollerStep->btnValidate);
    EXPECT_EQ(done.count, 2) << "attached once, reported once";
}

TEST_F(ScrollerStepTest, AHiddenStepIgnoresItsRow) {
    steps->HideCurrentStep();
    // Switches the node back on behind the step's back, so the row can be tapped again. The button
    // staying hidden then shows that the step stopped listening when it was hidden, not merely
    // that its node was off.
    scrollerStep->Node().SetActive(true);
    TapItem(0);
    EXPECT_FALSE(ValidateShown());
}

// --- tap to continue, and the revealed validate button: both complete at full black ----------

struct FadeIns {
    // Counts fades separately from completions: a second fade could run without the step
    // completing twice, and the completion count alone would miss it.
    int count = 0;
    void Ended() { ++count; }
};

class FadeStepTest : public MenuFixture {
protected:
    // `prepare` sets the step's fields before the scene starts.
    template <class Step>
    Step& Build(const std::function<void(Step&)>& prepare = {}) {
        ScreenParts& screen = AddScreen(UIScreenType::start);
        Step& step = AddStep<Step>(screen, "Step");
        // The default argument is an empty function, and calling an empty std::function throws.
        if (prepare) {
            prepare(step);
        }
        AddScreen(UIScreenType::end);
        AddFlow({{UIScreenType::start, &step, {}}});
        // Start comes after prepare and AddFlow, so the step's fields and the flow are in place
        // when the scene starts.
        Start();
        Frames(1);
        screen.steps->OnCompleteStep.Add<&Completions::Completed>(&done);
        return step;
    }

    Completions done;
};

TEST_F(FadeStepTest, ATapFadesToBlackCompletesAtFullBlackAndFadesBack) {
    UIScreenStepScreenInteract& step = Build<UIScreenStepScreenInteract>();
    ASSERT_TRUE(interact->Node().ActiveSelf()) << "the tap area is on while the step is shown";
    FadeIns fades;
    flow->OnBlackScreenFadeInComplete.Add<&FadeIns::Ended>(&fades);
    TapScreen();
    // Strictly between clear and black: the fade has begun but is not over, so the step must not
    // have completed yet.
    EXPECT_GT(BlackAlpha(), 0.0f);
    EXPECT_LT(BlackAlpha(), 1.0f);
    EXPECT_EQ(done.count, 0);
    TapScreen(); // during the fade
    // Less than the full quarter second, because frames have already passed since the fade began.
    // The wait should end near full black, before much of the fade back has run.
    Seconds(0.25 - 2 * kFrame);
    EXPECT_EQ(done.count, 1);
    EXPECT_TRUE(step.Node().ActiveSelf()) << "the step stays until the next one is shown";
    // Fading back from full black.
    Frames(1);
    // One frame after the peak the screen is still mostly black, so it fades back gradually
    // instead of clearing at once.
    EXPECT_GT(BlackAlpha(), 0.5f);
    Seconds(0.3);
    EXPECT_EQ(BlackAlpha(), 0.0f);
    EXPECT_EQ(fades.count, 1) << "the second tap started no fade";
    EXPECT_EQ(done.count, 1);
    // Leaves time for a fade queued by the second tap to show itself.
    Seconds(0.5);
    EXPECT_EQ(BlackAlpha(), 0.0f);
    EXPECT_EQ(Errors(), "");
}

TEST_F(FadeStepTest, FullBlackComesAQuarterSecondAfterTheTap) {
    Build<UIScreenStepScreenInteract>();
    // Pressed and released by hand instead of through TapScreen, so the frame of the click is
    // known and counting can start right after it.
    input.PressPointer(kWidth / 2, kHeight / 2);
    Frames(1);
    input.ReleasePointer(kWidth / 2, kHeight / 2);
    Frames(1); // the click: the fade starts here
    int frames = 0;
    // The limit of 100 frames ends the loop if the step never completes; the check after it then
    // fails instead of the test hanging.
    while (done.count == 0 && frames < 100) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(done.count, 1);
    // Allows two frames either way, since completion can only be noticed on a whole frame.
    EXPECT_NEAR(frames * kFrame, 0.25, 2 * kFrame);
}

TEST_F(FadeStepTest, HidingTheTapStepTurnsTheTapAreaOffAndLeavesIt) {
    UIScreenStepScreenInteract& step = Build<UIScreenStepScreenInteract>();
    step.HideStep();
    EXPECT_FALSE(interact->Node().ActiveSelf());
    // Turned back on by hand so that the tap can land. Nothing happening then means the step let
    // go of the area when it was hidden.
    interact->Node().SetActive(true);
    TapScreen();
    // Twice the time a fade to black needs, so a fade started by mistake would have completed the
    // step by now.
    Seconds(0.5);
    EXPECT_EQ(done.count, 0);
    EXPECT_EQ(BlackAlpha(), 0.0f);
}

TEST_F(FadeStepTest, ARevealedValidatePressHidesTheStepAndCompletesAtFullBlack) {
    UIScreenStepValidate& step = Build<UIScreenStepValidate>([this](UIScreenStepValidate& s) {
        // Made inside prepare because the button needs the step's node as its parent and has to be
        // assigned before Start, which leaves it hidden.
        s.btnValidate = &AddButton(s.Node(), "Validate", 400, 1000);
    });
    EXPECT_FALSE(step.btnValidate->Node().ActiveSelf());
    step.ShowBtnValidate();
    // Revealing twice is deliberate: the press must still be handled once, as the count of 1 below
    // shows.
    step.ShowBtnValidate();
    ASSERT_TRUE(step.btnValidate->Node().ActiveSelf());

    TapButton(*step.btnValidate);
    EXPECT_FALSE(step.Node().ActiveSelf()) << "hidden at the press";
    EXPECT_EQ(done.count, 0) << "not before full black";
    // The step's node is inactive throughout this wait, and the completion still arrives.
    Seconds(0.25);
    EXPECT_EQ(done.count, 1);
    Seconds(0.3);
    EXPECT_EQ(BlackAlpha(), 0.0f);
    EXPECT_EQ(done.count, 1);
    EXPECT_EQ(Errors(), "");
}

TEST_F(FadeStepTest, AValidateStepShownAgainRevealsAndCompletesOnce) {
    UIScreenStepValidate& step = Build<UIScreenStepValidate>([this](UIScreenStepValidate& s) {
        s.btnValidate = &AddButton(s.Node(), "Validate", 400, 1000);
    });
    step.ShowBtnValidate();
    // Hidden with the button unpressed, then shown and revealed again.
    step.HideStep();
    step.ShowStep();
    // The second reveal follows one whose button was never pressed. A handler left over from the
    // first would complete the step twice.
    step.ShowBtnValidate();
    TapButton(*step.btnValidate);
    // Long enough for the fade to black and back, so a late second completion would be counted.
    Seconds(0.6);
    EXPECT_EQ(done.count, 1);
}

} // namespace
} // namespace ui::testing
