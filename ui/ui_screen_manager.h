// UIScreenManager: the menu flow's screens, one per UIScreenType in an authored table. It keeps
// exactly one current screen, switches between screens (hiding the old screen's current step and
// the old screen before showing the new one), shows a given UI step on a given screen, and
// forwards every step completion of the shown screen as one event, OnScreenCompleteStep, which
// the screen-step sequencer listens to. Sits on the menu-flow node beside ScreenStepManager and
// GameStepManager.
// Relies on UIScreen, UIScreenStepsManager and the engine's log.
#pragma once

#include "platform/core/engine_object.h"
#include "platform/events/event.h"
#include "platform/scene/node_script.h"
#include "ui/ui_screen_type.h"
#include "ui/ui_screens_dict.h"

namespace ui {

class UIScreen;
class UIScreenStep;

class UIScreenManager : public platform::NodeScript {
    TUFT_SCRIPT(UIScreenManager)
public:
    using ManagerEvent = platform::Event<void(UIScreenManager&)>;

    static constexpr const char* kMissingScreenWarning =
        "There is not screen with this type in list";

    // Raised after ShowScreen has shown a screen.
    ManagerEvent OnShowScreen;
    // Raised after HideScreen has hidden a screen.
    ManagerEvent OnHideScreen;
    // Raised when the shown screen reports a completed UI step.
    ManagerEvent OnScreenCompleteStep;
    // Authored: the screens, at most one per type.
    UIScreensDict uiScreens;
    // The screen last selected by ShowScreen; none at start; never cleared.
    platform::Handle<UIScreen> currentScreen;

    // Makes the screen of _screenType current and shown, then shows _step on it. No step: nothing,
    // not even the warning for a missing type.
    void ShowScreenStep(UIScreenType _screenType, UIScreenStep* _step);
    // Hides the current screen, if any, without hiding its current step first; currentScreen
    // keeps naming it.
    void HideCurrentScreen();
    // The step at position _stepIndex (from 1) of that screen's steps; none, after the warning,
    // when the table has no screen of that type.
    UIScreenStep* GetUIScreenStep(UIScreenType _screenType, int _stepIndex);

    // InitScreens().
    void OnCreate() override;
    void OnDestroyed() override;

    void VisitFields(platform::FieldVisitor& visitor) override;

private:
    // Every screen: its type from its key, InitScreen(), its node deactivated.
    void InitScreens();
    void ShowScreen(UIScreenType type);
    void HideScreen(UIScreenType type);
    // True when the table has the type; otherwise the warning.
    bool CheckScreenExist(UIScreenType type);
    void OnCompleteStep(UIScreen& screen);
    // Every screen's own ShowScreen or HideScreen, in table order, without the manager's
    // bookkeeping or events.
    void ShowAllScreen();
    void HideAllScreen();
};

} // namespace ui
