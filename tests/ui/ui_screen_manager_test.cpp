// The UI screen manager: switching screens in order, showing the current type again, a type the
// table lacks, which completions travel up, and finding a screen's steps.
#include "tests/ui/menu_fixture.h"
#include "ui/end_screen.h"
#include "ui/game_screen.h"
#include "ui/start_screen.h"

#include <string>
#include <vector>

namespace ui::testing {
namespace {

// Writes the events of the manager and its screens to the fixture's record.
struct EventLog {
    // Has to be set before the first event arrives, since the handlers write through it without a
    // check; SetUp points it at the fixture's record.
    std::vector<std::string>* record;
    void ScreenShown(UIScreen& s) { record->push_back("screen shown " + s.Node().Name()); }
    void ScreenHidden(UIScreen& s) { record->push_back("screen hidden " + s.Node().Name()); }
    void ManagerShown(UIScreenManager&) { record->push_back("manager shown"); }
    void ManagerHidden(UIScreenManager&) { record->push_back("manager hidden"); }
    // Kept apart from the record, so tests can compare exact lists of show and hide events without
    // completions mixed in.
    int completions = 0;
    void Completed(UIScreenManager&) { ++completions; }
};

class ScreenManagerTest : public MenuFixture {
protected:
    // Start (steps A, B), game (step C), end (step D); the unlock type is left out of the table.
    void SetUp() override {
        start = &AddScreen<StartScreen>(UIScreenType::start);
        a = &AddStep<RecordingStep>(*start, "A");
        b = &AddStep<RecordingStep>(*start, "B");
        game = &AddScreen<GameScreen>(UIScreenType::game);
        c = &AddStep<RecordingStep>(*game, "C");
        end = &AddScreen<EndScreen>(UIScreenType::end);
        d = &AddStep<RecordingStep>(*end, "D");
        Start();
        // The log is attached after Start, so events raised during start-up do not reach it. The
        // first switching test compares the record without clearing it and relies on this.
        events.record = &record;
        screenManager->OnShowScreen.Add<&EventLog::ManagerShown>(&events);
        screenManager->OnHideScreen.Add<&EventLog::ManagerHidden>(&events);
        screenManager->OnScreenCompleteStep.Add<&EventLog::Completed>(&events);
        for (ScreenParts* parts : {start, game, end}) {
            parts->screen->OnShowScreen.Add<&EventLog::ScreenShown>(&events);
            parts->screen->OnHideScreen.Add<&EventLog::ScreenHidden>(&events);
        }
    }

    ScreenParts* start = nullptr;
    ScreenParts* game = nullptr;
    ScreenParts* end = nullptr;
    RecordingStep* a = nullptr;
    RecordingStep* b = nullptr;
    RecordingStep* c = nullptr;
    RecordingStep* d = nullptr;
    EventLog events;
};

TEST_F(ScreenManagerTest, StartsWithEveryScreenInitialisedAndHidden) {
    for (const ScreenParts* parts : {start, game, end}) {
        SCOPED_TRACE(parts->screen->Node().Name());
        EXPECT_TRUE(parts->screen->isInitialized);
        EXPECT_FALSE(parts->screen->isShowed);
        EXPECT_FALSE(parts->screen->Node().ActiveSelf());
        EXPECT_EQ(parts->screen->stepManager.Get(), parts->steps);
    }
    EXPECT_EQ(start->screen->screenType, UIScreenType::start);
    EXPECT_EQ(end->screen->screenType, UIScreenType::end);
    // Starting selects no screen: the first ShowScreenStep call has nothing to hide.
    EXPECT_EQ(screenManager->currentScreen.Get(), nullptr);
}

TEST_F(ScreenManagerTest, SwitchingHidesTheOldStepThenTheOldScreenThenShowsTheNew) {
    // With no current screen there are no hide events. The step comes last, once its screen and
    // the manager have reported being shown.
    screenManager->ShowScreenStep(UIScreenType::start, b);
    EXPECT_EQ(record,
              (std::vector<std::string>{"screen shown StartScreen", "manager shown", "show B"}));
    record.clear();

    screenManager->ShowScreenStep(UIScreenType::game, c);
    // The old side closes from the inside out, step before screen, and is finished before the new
    // screen opens. Listeners may count on never seeing two screens shown during a switch.
    EXPECT_EQ(record,
              (std::vector<std::string>{"hide B", "screen hidden StartScreen", "manager hidden",
                                        "screen shown GameScreen", "manager shown", "show C"}));
    EXPECT_FALSE(start->screen->Node().ActiveSelf());
    EXPECT_TRUE(start->screen->isHided);
    EXPECT_TRUE(game->screen->isShowed);
    EXPECT_EQ(screenManager->currentScreen.Get(), game->screen);
}

TEST_F(ScreenManagerTest, ShowingTheCurrentTypeAgainRaisesNoScreenEvent) {
    screenManager->ShowScreenStep(UIScreenType::start, a);
    // Drops the events of the first showing, so the comparison below covers the second call alone.
    record.clear();
    // The screen is current and shown: only the steps change, the screen neither hides nor shows.
    screenManager->ShowScreenStep(UIScreenType::start, b);
    EXPECT_EQ(record, (std::vector<std::string>{"hide A", "show B"}));
    EXPECT_TRUE(start->screen->isShowed);
    EXPECT_EQ(start->steps->currentStep.Get(), b);
}

TEST_F(ScreenManagerTest, ATypeMissingFromTheTableIsReportedAndChangesNothing) {
    screenManager->ShowScreenStep(UIScreenType::start, a);
    record.clear();
    // Step c is a valid step of the game screen, so only the missing type can stop this call. It
    // gives one warning and the lookup on the next line gives the other, hence two in the list.
    screenManager->ShowScreenStep(UIScreenType::unlock, c);
    EXPECT_EQ(screenManager->GetUIScreenStep(UIScreenType::unlock, 1), nullptr);
    EXPECT_EQ(Warnings(), (std::vector<std::string>{UIScreenManager::kMissingScreenWarning,
                                                    UIScreenManager::kMissingScreenWarning}));
    EXPECT_EQ(record, std::vector<std::string>{});
    EXPECT_TRUE(start->screen->isShowed);
    EXPECT_EQ(screenManager->currentScreen.Get(), start->screen);
    EXPECT_FALSE(c->Node().ActiveSelf());
}

TEST_F(ScreenManagerTest, NoStepDoesNothingEvenForAMissingType) {
    // The step is tested before the type is looked up. The same type with a real step gives a
    // warning in the test above; with a null step it stays silent.
    screenManager->ShowScreenStep(UIScreenType::unlock, nullptr);
    EXPECT_EQ(Warnings(), std::vector<std::string>{});
    EXPECT_EQ(screenManager->currentScreen.Get(), nullptr);
}

TEST_F(ScreenManagerTest, HidingTheCurrentScreenKeepsItCurrentAndItsStepShown) {
    screenManager->ShowScreenStep(UIScreenType::game, c);
    record.clear();
    // Unlike a switch, which begins with the step's own hide event, this call stops at the screen
    // and the manager.
    screenManager->HideCurrentScreen();
    EXPECT_EQ(record, (std::vector<std::string>{"screen hidden GameScreen", "manager hidden"}));
    // The current screen therefore says which screen was used last, not that it is visible;
    // isShowed has to be read for that.
    EXPECT_EQ(screenManager->currentScreen.Get(), game->screen);
    EXPECT_TRUE(c->Node().ActiveSelf()) << "the step itself is not hidden";
}

TEST_F(ScreenManagerTest, OnlyTheShownScreenForwardsCompletions) {
    // Showing both in turn leaves the start screen hidden but with a working steps manager, which
    // is the state the test needs.
    screenManager->ShowScreenStep(UIScreenType::start, a);
    screenManager->ShowScreenStep(UIScreenType::game, c);
    // The start screen is hidden: a completion reported by its steps manager goes nowhere.
    start->steps->ShowStep(*b);
    b->CompleteStep();
    EXPECT_EQ(events.completions, 0);
    // Proves the zero above came from the hidden screen and not from a log that was never
    // connected.
    c->CompleteStep();
    EXPECT_EQ(events.completions, 1);
}

TEST_F(ScreenManagerTest, GetUIScreenStepCountsFromOne) {
    // Position 1 is the first step added. A lookup counting from zero would return b here and
    // fail.
    EXPECT_EQ(screenManager->GetUIScreenStep(UIScreenType::start, 1), a);
    EXPECT_EQ(screenManager->GetUIScreenStep(UIScreenType::start, 2), b);
    EXPECT_EQ(screenManager->GetUIScreenStep(UIScreenType::end, 1), d);
}

} // namespace
} // namespace ui::testing
