// Collecting a screen's steps, showing one at a time, and reporting their completions.
#include "ui/ui_screen_steps_manager.h"

#include "platform/log/log.h"
#include "platform/serialization/field_visitor.h"

#include <string>

namespace ui {
namespace {

// The format's {0} and {1}, each once.
std::string MissingStepText(const std::string& childName, std::size_t position) {
    std::string text = UIScreenStepsManager::kMissingStepWarning;
    text.replace(text.find("{0}"), 3, childName);
    text.replace(text.find("{1}"), 3, std::to_string(position));
    return text;
}

} // namespace

void UIScreenStepsManager::OnCreate() {
    // The list is emptied first because InitSteps only appends to it.
    InitUIStepUIScreenManager();
    InitSteps();
}

void UIScreenStepsManager::OnDestroyed() {
    if (UIScreenStep* step = currentStep.Get()) {
        step->OnCompleteStep.Remove<&UIScreenStepsManager::CompleteStep>(this);
    }
}

void UIScreenStepsManager::InitUIStepUIScreenManager() {
    uiSteps = {};
    if (!stepsContainer) {
        platform::Log::Error(kMissingContainerError + Node().Name());
    }
}

void UIScreenStepsManager::InitSteps() {
    // Without a container no step is collected, yet the progress module below is still
    // initialised.
    if (platform::SceneNode* container = stepsContainer.Get()) {
        for (std::size_t i = 0; i < container->ChildCount(); ++i) {
            platform::SceneNode& child = container->Child(i);
            UIScreenStep* step = child.GetScript<UIScreenStep>();
            if (step == nullptr) {
                platform::Log::Warning(MissingStepText(child.Name(), i));
                continue;
            }
            step->InitStep();
            // The index counts all children, not collected steps: with children 0, 1 and 2 where 1
            // carries no step, uiSteps[1] gets stepIndex 2.
            step->stepIndex = static_cast<int>(i);
            // Deactivated directly rather than through HideStep, whose overrides also undo what
            // only ShowStep sets up, such as the tap area or the item row's listener.
            child.SetActive(false);
            uiSteps.emplace_back(step);
        }
    }
    if (gameflow::ProgressModule* module = progressModule.Get()) {
        module->InitProgressModule();
        if (module->progressDots->listDots.size() < uiSteps.size()) {
            platform::Log::Error(kNotEnoughDotsError + Node().Name());
        }
    }
}

void UIScreenStepsManager::ShowStep(UIScreenStep& _step) {
    // Must run before currentStep changes, since it hides and detaches the step that handle names.
    // Showing the same step again therefore restarts it with a single listener.
    HideCurrentStep();
    currentStep = &_step;
    ShowCurrentStep();
}

void UIScreenStepsManager::ShowCurrentStep() {
    if (useProgressModule) {
        progressModule->progressDots->StartCurrentStep();
    }
    currentStep->ShowStep();
    // Attached after ShowStep, so a completion raised inside a step's own ShowStep would go
    // unreported.
    currentStep->OnCompleteStep.Add<&UIScreenStepsManager::CompleteStep>(this);
}

void UIScreenStepsManager::HideCurrentStep() {
    if (UIScreenStep* step = currentStep.Get()) {
        step->HideStep();
        step->OnCompleteStep.Remove<&UIScreenStepsManager::CompleteStep>(this);
    }
}

void UIScreenStepsManager::CompleteStep(UIScreenStep& step) {
    // Detached before the event goes out: a listener may answer by calling ShowStep, which
    // attaches again, and removing afterwards would drop that new attachment if the same step is
    // shown.
    step.OnCompleteStep.Remove<&UIScreenStepsManager::CompleteStep>(this);
    if (useProgressModule) {
        progressModule->progressDots->CompleteCurrentStep();
    }
    OnCompleteStep.Raise(*this);
}

// Leaves currentStep and the completion listener as they are, so steps shown this way do not
// report upward unless already attached.
void UIScreenStepsManager::ShowAllSteps() {
    for (const platform::Handle<UIScreenStep>& step : uiSteps) {
        step->ShowStep();
    }
}

void UIScreenStepsManager::HideAllSteps() {
    for (const platform::Handle<UIScreenStep>& step : uiSteps) {
        step->HideStep();
    }
}

void UIScreenStepsManager::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    platform::Field(visitor, "stepsContainer", stepsContainer);
    platform::Field(visitor, "useProgressModule", useProgressModule);
    platform::Field(visitor, "progressModule", progressModule);
    platform::Field(visitor, "uiSteps", uiSteps, platform::FieldStore::Transient);
    platform::Field(visitor, "currentStep", currentStep, platform::FieldStore::Transient);
}

} // namespace ui
