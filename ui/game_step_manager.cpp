/*
 * Keeps one scene-side step current and pairs it with its UI step, hiding the old one before the
 * new one is shown.
 */
#include "ui/game_step_manager.h"

#include "platform/scene/scene_node.h"
#include "platform/serialization/field_visitor.h"

namespace ui {

void GameStepManager::OnCreate() {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        GameScreenStep& step = *steps[i];
        step.InitStep();
        step.stepIndex = static_cast<int>(i);
        // The node is switched off directly, so no step's own HideStep work runs at start-up.
        step.Node().SetActive(false);
    }
}

void GameStepManager::ShowStep(GameScreenStep* _step, UIScreenStep* _uiStep) {
    HideCurrentStep();
    m_currentStep = _step;
    if (_step != nullptr) {
        // Must precede the showing: a moving step finds its row through uiStep inside ShowStep.
        _step->uiStep = _uiStep;
        _step->ShowStep();
    }
}

void GameStepManager::HideCurrentStep() {
    // m_currentStep is left set, so a second call hides the same step again.
    if (GameScreenStep* step = m_currentStep.Get()) {
        step->HideStep();
    }
}

void GameStepManager::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    platform::Field(visitor, "steps", steps);
    platform::Field(visitor, "m_currentStep", m_currentStep, platform::FieldStore::Transient);
}

} // namespace ui
