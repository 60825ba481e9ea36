// Dot marking follows the game manager's step; the module listens from its first frame until it
// is destroyed, since the step-update event outlives the screen.
#include "gameflow/progress_module.h"

#include "gameflow/game_manager.h"
#include "platform/serialization/field_visitor.h"

#include <cstddef>

namespace gameflow {

void ProgressModule::InitProgressModule() {
    progressBar->InitProgressBar();
    UpdateStep();
}

void ProgressModule::UpdateStep() {
    const int step = GameManager::Instance()->Step;
    const int dots = static_cast<int>(progressDots->listDots.size());
    if (step == 0) {
        progressDots->SetStepInProgress(0);
    } else if (step <= dots - 1) {
        progressDots->SetStepCompleted(step - 1);
        progressDots->SetStepInProgress(step);
    }
}

void ProgressModule::OnBeforeFirstFrame() {
    InitProgressModule();
    GameManager::OnStepUpdate().Add<&ProgressModule::UpdateStep>(this);
}

void ProgressModule::OnDestroyed() {
    GameManager::OnStepUpdate().Remove<&ProgressModule::UpdateStep>(this);
}

void ProgressModule::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    platform::Field(visitor, "progressBar", progressBar);
    platform::Field(visitor, "progressDots", progressDots);
}

} // namespace gameflow
