// UIScreenStepsManager: the ordered UI steps of one menu screen, on the screen's node beside its
// UIScreen. When the node is created it collects the steps (the children of its steps container
// that carry a UIScreenStep, in child order); it shows one step at a time, optionally marks the
// screen's progress dots as a step starts and completes, and reports each completed step upward
// with one OnCompleteStep - at most one per showing of a step.
// Relies on UIScreenStep and the progress display's ProgressModule and dots (gameflow), which mark
// the dot of the game manager's current step index.
#pragma once

#include "gameflow/progress_module.h"
#include "platform/core/engine_object.h"
#include "platform/events/event.h"
#include "platform/scene/node_script.h"
#include "platform/scene/scene_node.h"
#include "ui/ui_screen_step.h"

#include <vector>

namespace ui {

class UIScreenStepsManager : public platform::NodeScript {
    TUFT_SCRIPT(UIScreenStepsManager)
public:
    using ManagerEvent = platform::Event<void(UIScreenStepsManager&)>;

    static constexpr const char* kMissingContainerError =
        "There are no steps container reference in UIStepsUIScreenManager: ";
    // {0}: the child's name, {1}: its position.
    static constexpr const char* kMissingStepWarning =
        "There are no UIScreenStep script on the gameobject {0} at position {1}";
    static constexpr const char* kNotEnoughDotsError =
        "There are not enough dots in progressDots for this step manager ";

    // Raised when the shown step completes.
    ManagerEvent OnCompleteStep;
    // Authored: the parent whose children are the steps, in display order.
    platform::Handle<platform::SceneNode> stepsContainer;
    // Authored: mark the progress dots when a step starts and completes.
    bool useProgressModule = false;
    // Authored, optional: the dots and bar of this screen.
    platform::Handle<gameflow::ProgressModule> progressModule;
    // The steps found at start-up, in child order.
    std::vector<platform::Handle<UIScreenStep>> uiSteps;
    // The step last shown; none at start; never cleared.
    platform::Handle<UIScreenStep> currentStep;

    // Hides the current step, makes _step current and shows it.
    void ShowStep(UIScreenStep& _step);
    // Hides the current step and stops listening to it.
    void HideCurrentStep();

    // InitUIStepUIScreenManager(), then InitSteps().
    void OnCreate() override;
    void OnDestroyed() override;

    void VisitFields(platform::FieldVisitor& visitor) override;

private:
    void InitUIStepUIScreenManager();
    void InitSteps();
    void ShowCurrentStep();
    void CompleteStep(UIScreenStep& step);
    // Every step's own ShowStep or HideStep, in list order.
    void ShowAllSteps();
    void HideAllSteps();
};

} // namespace ui
