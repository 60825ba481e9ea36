// ScreenStepManager: the menu flow. It walks an authored list of screen steps (screen, UI step,
// optional scene-side step): the first entry is shown before its first frame, the next one each
// time the shown UI step completes, and the flow is completed after the last entry's UI step.
// An entry of the end screen shown while items are still locked moves on by itself 2 s later,
// unless the player completes its step first: an entry the player has not acted on is never
// skipped. An entry whose screen is missing from the table is reported (by UIScreenManager) and
// its scene-side step is still shown.
// It also owns two devices the UI steps share: the full-screen tap area (interactScreen) and the
// black overlay, faded through the motion toolkit.
//
// Past the last entry - reached only when the end screen's timer fires on the last entry, which
// an authored flow avoids by following every end-screen entry with another entry - nothing more
// is shown and a warning says so; an empty list shows nothing, with a warning too.
// Sits on the menu-flow node beside UIScreenManager and GameStepManager.
// Relies on the Singleton accessor (foundation), UIScreenManager, GameStepManager,
// ProgressManager, NodeScriptExtensions.Invoke and VexmorTools.ColorImageUI (motion).
#pragma once

#include "foundation/singleton.h"
#include "platform/core/engine_object.h"
#include "platform/events/event.h"
#include "platform/routines/routine_scheduler.h"
#include "platform/ui/image.h"
#include "ui/screen_step.h"
#include "ui/ui_button.h"

#include <vector>

namespace ui {

class UIScreenManager;
class GameStepManager;

class ScreenStepManager : public foundation::Singleton<ScreenStepManager> {
    TUFT_SCRIPT(ScreenStepManager)
public:
    using FadeEvent = platform::Event<void()>;
    using FlowEvent = platform::Event<void()>;

    // Seconds the end screen waits before moving on while items are still locked.
    static constexpr float kEndScreenDelay = 2.0f;

    // Raised when a fade of the black overlay to opaque ends.
    FadeEvent OnBlackScreenFadeInComplete;
    // Raised when a fade of the black overlay to transparent ends.
    FadeEvent OnBlackScreenFadeOutComplete;
    // Raised once the last entry's UI step completes, after isCompleted is set.
    FlowEvent OnFlowCompleted;
    // Authored: the full-screen tap area.
    platform::Handle<UIButton> interactScreen;
    // Authored: the black overlay.
    platform::Handle<platform::Image> blackScreen;
    // Authored: the flow, in order.
    std::vector<ScreenStep> screenSteps;
    // Set when the flow starts.
    bool isStarted = false;
    // Set when the last entry's UI step completes.
    bool isCompleted = false;
    // Found on the same node at creation.
    platform::Handle<ui::UIScreenManager> UIScreenManager;
    platform::Handle<ui::GameStepManager> gameStepManager;
    // Index in screenSteps of the entry last shown by ShowNextScreenStep; -1 before the first.
    int m_iCurrentStepIndex = -1;

    // Advances the flow by one entry and shows it.
    void ShowNextScreenStep();
    // Shows the entry at that index without moving m_iCurrentStepIndex and without the end
    // screen's timer.
    void ShowScreenStep(int _screenStepIndex);
    // Fade the overlay to opaque or transparent black; the matching event ends each.
    void FadeInBlackScreen(float _duration);
    void FadeOutBlackScreen(float _duration);
    // Activate or deactivate the tap area's node.
    void EnableInteractScreen();
    void DisableInteractScreen();

    // The flow starts: isStarted, then the first entry.
    void OnBeforeFirstFrame() override;
    void OnDestroyed() override;

    void VisitFields(platform::FieldVisitor& visitor) override;

protected:
    // The managers on the node, the flow not started, the tap area off.
    void OnAwakeEvent() override;

private:
    // Steps 2 and 3 of showing an entry: its screen and UI step, then its scene-side step with
    // the UI step the screen now shows.
    void ShowEntry(const ScreenStep& entry);
    void OnUICompleteScreenStep(ui::UIScreenManager& manager);

    // The end screen's pending advance; none when no timer waits.
    platform::RoutineHandle m_endScreenTimer;
};

} // namespace ui
