// GameStepManager: the scene-side steps of the menu flow, shown one at a time, each handed the UI
// step it accompanies. When its node is created every step is prepared, numbered and hidden.
// Sits on the menu-flow node beside ScreenStepManager and UIScreenManager.
// Relies on GameScreenStep.
#pragma once

#include "platform/core/engine_object.h"
#include "platform/scene/node_script.h"
#include "ui/game_screen_step.h"
#include "ui/ui_screen_step.h"

#include <vector>

namespace ui {

class GameStepManager : public platform::NodeScript {
    TUFT_SCRIPT(GameStepManager)
public:
    // Authored: every scene-side step of the flow.
    std::vector<platform::Handle<GameScreenStep>> steps;
    // The step last shown; none at start.
    platform::Handle<GameScreenStep> m_currentStep;

    // Hides the current step, then shows _step (if any) with _uiStep. With no step, none is
    // current.
    void ShowStep(GameScreenStep* _step, UIScreenStep* _uiStep);
    void HideCurrentStep();

    void OnCreate() override;

    void VisitFields(platform::FieldVisitor& visitor) override;
};

} // namespace ui
