// The playing screen's progress display: the bar's easing and its one step advance per step, and
// the dots marked by step updates.
#include "gameflow/dot.h"
#include "gameflow/game_screen_custom.h"
#include "gameflow/progress_bar_custom.h"
#include "gameflow/progress_dots_custom.h"
#include "gameflow/progress_module.h"
#include "platform/core/errors.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"
#include "view_fixture.h"

#include <vector>

namespace gameflow::testing {
namespace {

using platform::SceneNode;

// Builds a small playing screen in code and drives it by frames, seconds and game steps. Build
// wires a GameScreenCustom to a ProgressModule holding the bar and the dots. Tests push targets in
// through UpdateProgressBar and read the displayed value back through GetAMount. Step changes come
// either from the bar, a while after it is reported full, or straight from Game().UpdateStep, and
// show up as dot marks. Each test calls Build first, because the pointers the tests use are null
// until then.
class ProgressDisplayTest : public ViewFixture {
protected:
    static constexpr int kDots = 3;

    void Build(float speed = 5.0f, bool withImage = true) {
        Load([&](platform::Engine& e, platform::Scene& s) {
            SceneNode& screenNode = e.CreateNode("Playing", s);
            screen = &screenNode.AddScript<GameScreenCustom>();
            screen->ScreenState = GameStates::Playing;
            SceneNode& moduleNode = e.CreateNode("Progress", s, &screenNode);
            module = &moduleNode.AddScript<ProgressModule>();
            SceneNode& barNode = e.CreateNode("Bar", s, &moduleNode);
            // Without the image component the pointer stays null and the bar receives a null
            // imageFill, which is the setup of the last test.
            if (withImage) {
                image = &barNode.AddScript<platform::Image>();
            }
            bar = &barNode.AddScript<ProgressBarCustom>();
            bar->imageFill = image;
            bar->m_fSpeedFillAmount = speed;
            SceneNode& dotsNode = e.CreateNode("Dots", s, &moduleNode);
            dots = &dotsNode.AddScript<ProgressDotsCustom>();
            for (int i = 0; i < kDots; ++i) {
                SceneNode& dotNode = e.CreateNode("Dot" + std::to_string(i), s, &dotsNode);
                Dot& dot = dotNode.AddScript<Dot>();
                SceneNode& complete = e.CreateNode("Complete", s, &dotNode);
                SceneNode& inProgress = e.CreateNode("InProgress", s, &dotNode);
                // Both images start hidden so that an untouched dot reads "-" in Marks.
                complete.SetActive(false);
                inProgress.SetActive(false);
                // A scale other than the usual 1 lets the pop test tell the image's own scale from
                // a unit scale.
                inProgress.SetLocalScale({2.0f, 2.0f, 2.0f});
                dot.completeImage = &complete;
                dot.inProgressImage = &inProgress;
                dots->listDots.emplace_back(&dot);
            }
            screen->m_ProgressModel = module;
            module->progressBar = bar;
            module->progressDots = dots;
        });
        Frames(1); // before-first-frame: the display resets and marks dot 0
    }

    // "c" completed image shown, "p" in-progress image shown, "-" neither, "cp" both.
    std::string Marks(int i) const {
        const Dot& dot = *dots->listDots[static_cast<std::size_t>(i)];
        std::string marks;
        marks += dot.completeImage->ActiveSelf() ? "c" : "";
        marks += dot.inProgressImage->ActiveSelf() ? "p" : "";
        return marks.empty() ? "-" : marks;
    }

    GameScreenCustom* screen = nullptr;
    ProgressModule* module = nullptr;
    ProgressBarCustom* bar = nullptr;
    ProgressDotsCustom* dots = nullptr;
    platform::Image* image = nullptr;
};

// Each step adds a tenth of the remaining gap: 0 + 0.1 * 0.5 = 0.05, then 0.05 + 0.1 * 0.45 =
// 0.095.
TEST_F(ProgressDisplayTest, TheDisplayedFillEasesTowardTheTargetEachPhysicsStep) {
    Build(5.0f); // 5 per second over a 0.02 s step: a tenth of the gap per step
    screen->UpdateProgressBar(0.5f);
    Frames(1, 0.02);
    EXPECT_FLOAT_EQ(screen->GetAMount(), 0.05f);
    Frames(1, 0.02);
    EXPECT_FLOAT_EQ(screen->GetAMount(), 0.095f);
    // The gap shrinks by a factor of 0.9 per step, so after 100 more steps it is 0.405 * 0.9^100,
    // about 0.00001, within the tolerance of 0.0001.
    Frames(100, 0.02);
    EXPECT_NEAR(screen->GetAMount(), 0.5f, 1e-4f);
    // A new target eases on from the displayed value, not from zero: 0.5 + 0.1 * 0.4 = 0.54.
    screen->UpdateProgressBar(0.9f);
    Frames(1, 0.02);
    EXPECT_NEAR(screen->GetAMount(), 0.54f, 1e-4f);
}

TEST_F(ProgressDisplayTest, AFullBarStaysFullUntilItIsReset) {
    Build(100.0f); // the rate clamps to 1: the bar jumps to its target
    // No frame runs between the two reports, so only the second target, 1.0, is ever eased toward.
    // The rate is 100 * 0.02 = 2 before the clamp.
    screen->UpdateProgressBar(0.999f);
    screen->UpdateProgressBar(1.0f);
    Frames(1, 0.02);
    ASSERT_EQ(screen->GetAMount(), 1.0f);
    // Writing the field directly lowers the target without a report. The five steps last 0.1 s,
    // well short of the 0.8 s advance that would reset the bar.
    bar->m_fCurrentFillAmount = 0.3f;
    Frames(5, 0.02);
    EXPECT_EQ(screen->GetAMount(), 1.0f);
}

TEST_F(ProgressDisplayTest, TheFirstReportOfOneAdvancesTheStepOnce0_8SecondsLater) {
    Build();
    screen->UpdateProgressBar(0.5f);
    screen->UpdateProgressBar(1.0f);
    // The wait is cut into 0.4 + 0.39 = 0.79 s, just short of 0.8, and then 0.02 more to reach
    // 0.81. If the reports at 0.4 s restarted the wait, the step would come only at 1.2 s and the
    // check after 0.81 s would fail.
    Seconds(0.4);
    screen->UpdateProgressBar(1.2f); // later reports only move the target
    screen->UpdateProgressBar(1.0f);
    EXPECT_FLOAT_EQ(bar->m_fCurrentFillAmount, 1.0f);
    Seconds(0.39);
    EXPECT_EQ(Game().Step, 0);
    Seconds(0.02);
    EXPECT_EQ(Game().Step, 1);
    EXPECT_EQ(bar->m_fCurrentFillAmount, 0.0f) << "the step update resets the bar";
    EXPECT_EQ(screen->GetAMount(), 0.0f);
    // The cleared flag goes with the reset, and the report of 1 further down is able to advance
    // the step again.
    EXPECT_FALSE(bar->m_Completed);
    // Dot 0 has been in progress since Build, so completing it shows both images, while dot 1 has
    // only just started.
    EXPECT_EQ(Marks(0), "cp");
    EXPECT_EQ(Marks(1), "p");
    // Long enough to expose a second advance, had the reports made at 0.4 s queued one of their
    // own.
    Seconds(2.0);
    EXPECT_EQ(Game().Step, 1) << "one advance per step";
    screen->UpdateProgressBar(1.0f);
    Seconds(0.81);
    EXPECT_EQ(Game().Step, 2) << "the next step's first report of 1 advances again";
}

TEST_F(ProgressDisplayTest, TheAdvanceWaitsInGameTime) {
    Build();
    screen->UpdateProgressBar(1.0f);
    // At time scale 0 the two seconds add nothing to the wait, so after resuming the full 0.8 s
    // still has to pass.
    engine.Time().SetTimeScale(0.0f);
    Seconds(2.0);
    EXPECT_EQ(Game().Step, 0);
    engine.Time().SetTimeScale(1.0f);
    Seconds(0.81);
    EXPECT_EQ(Game().Step, 1);
}

TEST_F(ProgressDisplayTest, StepUpdatesMarkTheDotsUpToTheLastStep) {
    Build();
    struct Case {
        int step;
        const char* marks[kDots];
    };
    // Neither mark hides the other image; past the last dot nothing changes.
    const Case cases[] = {{0, {"p", "-", "-"}},
                          {1, {"cp", "p", "-"}},
                          {2, {"cp", "cp", "p"}},
                          {3, {"cp", "cp", "p"}}};
    // The rows build on each other and must stay in order: the first checks the state Build
    // leaves, and each later one adds one step to the marks already there.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        if (c.step > 0) {
            Game().UpdateStep();
        }
        ASSERT_EQ(Game().Step, c.step);
        for (int i = 0; i < kDots; ++i) {
            // Marks returns a std::string, so this compares the text and not the pointers.
            EXPECT_EQ(Marks(i), c.marks[i]) << "dot " << i;
        }
    }
}

TEST_F(ProgressDisplayTest, AMarkPopsTheImageInFromZeroToItsScale) {
    Build();
    const SceneNode& image1 = *dots->listDots[1]->inProgressImage;
    dots->SetStepInProgress(1);
    // The scale drops to zero within the call itself, before any frame runs.
    EXPECT_EQ(image1.LocalScale(), platform::Vec3::Zero);
    Seconds(0.1);
    EXPECT_GT(image1.LocalScale().x, 0.0f);
    EXPECT_LT(image1.LocalScale().x, 2.0f);
    // The scale now lies between 0 and 2. Taking this momentary value as the image's own scale
    // would end the second pop too small.
    dots->SetStepInProgress(1); // again, mid-pop
    Seconds(0.3);
    EXPECT_EQ(image1.LocalScale(), (platform::Vec3{2.0f, 2.0f, 2.0f}))
        << "a second mark mid-pop still ends at the image's own scale";
}

TEST_F(ProgressDisplayTest, TheCurrentStepMarksAndOutOfRangeDots) {
    Build();
    // The step update already marks dot 2 in progress, so completing it afterwards gives both
    // marks.
    Game().UpdateStep(2);
    dots->CompleteCurrentStep();
    EXPECT_EQ(Marks(2), "cp");
    // Valid indices are 0 to 2, so kDots and -1 are the nearest invalid values on either side.
    EXPECT_THROW(dots->SetStepCompleted(kDots), platform::IndexOutOfRangeError);
    EXPECT_THROW(dots->SetStepInProgress(-1), platform::IndexOutOfRangeError);
    // Moving past the last dot through the game raises nothing, whereas asking the dots directly
    // to start that step throws.
    Game().UpdateStep(kDots);
    EXPECT_THROW(dots->StartCurrentStep(), platform::IndexOutOfRangeError);
}

TEST_F(ProgressDisplayTest, ABarWithoutAnImageKeepsItsTargetOnReset) {
    Build(5.0f, false);
    // Counted after Build, so that only errors logged from here on matter.
    const std::size_t errorsBefore = log.Count(platform::LogLevel::Error);
    bar->SetFillAmount(0.4f);
    bar->InitProgressBar();
    // With an image, the step update's reset takes the target to 0; here 0.4 has to survive.
    EXPECT_FLOAT_EQ(bar->m_fCurrentFillAmount, 0.4f);
    Frames(4);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), errorsBefore) << "no bar, nothing to ease";
}

} // namespace
} // namespace gameflow::testing
