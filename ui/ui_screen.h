// UIScreen: one menu screen, a canvas node with its own ordered UI steps (UIScreenStepsManager on
// the same node). It is hidden (node inactive) or shown; while shown it passes each completed
// step of its steps manager on as its own OnCompleteStep, which the UI screen manager listens to.
// The three kinds of screen (StartScreen, GameScreen, EndScreen) derive from it.
// Relies on UIScreenStepsManager and the engine's events.
#pragma once

#include "platform/core/engine_object.h"
#include "platform/events/event.h"
#include "platform/scene/node_script.h"
#include "ui/ui_screen_type.h"

namespace ui {

class UIScreenStepsManager;

class UIScreen : public platform::NodeScript {
    TUFT_SCRIPT(UIScreen)
public:
    using ScreenEvent = platform::Event<void(UIScreen&)>;

    // Raised by ShowScreen, after the node is activated.
    ScreenEvent OnShowScreen;
    // Raised by HideScreen, after the node is deactivated.
    ScreenEvent OnHideScreen;
    // Raised when the steps manager reports a completed step, while the screen is shown.
    ScreenEvent OnCompleteStep;
    bool isInitialized = false;
    // True between ShowScreen and HideScreen.
    bool isShowed = false;
    // True after HideScreen, false after ShowScreen; false at start.
    bool isHided = false;
    // Set by the manager from the table key at start-up.
    UIScreenType screenType = UIScreenType::start;
    // The steps manager on the screen's own node, looked up when the node is created.
    platform::Handle<UIScreenStepsManager> stepManager;

    virtual void InitScreen();
    virtual void ShowScreen();
    virtual void HideScreen();

    void OnCreate() override;
    // The steps manager's event outlives neither node, but a screen destroyed alone leaves it.
    void OnDestroyed() override;

    void VisitFields(platform::FieldVisitor& visitor) override;

private:
    void OnCompleteSingleStep(UIScreenStepsManager& manager);
};

} // namespace ui
