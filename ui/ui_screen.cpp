// Showing and hiding a screen, and passing its steps' completions on while it is shown.
#include "ui/ui_screen.h"

#include "platform/scene/scene_node.h"
#include "platform/serialization/field_visitor.h"
#include "ui/ui_screen_steps_manager.h"

namespace ui {

void UIScreen::OnCreate() {
    stepManager = Node().GetScript<UIScreenStepsManager>();
}

void UIScreen::OnDestroyed() {
    // A screen destroyed while shown is still subscribed, and its steps manager may already be
    // gone, hence the test.
    if (UIScreenStepsManager* manager = stepManager.Get()) {
        manager->OnCompleteStep.Remove<&UIScreen::OnCompleteSingleStep>(this);
    }
}

void UIScreen::InitScreen() {
    isInitialized = true;
}

// Does not test isShowed itself; UIScreenManager::ShowScreen does so before calling, which keeps a
// shown screen from being subscribed again.
void UIScreen::ShowScreen() {
    isShowed = true;
    isHided = false;
    Node().SetActive(true);
    OnShowScreen.Raise(*this);
    // Added last, so a step completed by a listener of OnShowScreen is not passed on.
    stepManager->OnCompleteStep.Add<&UIScreen::OnCompleteSingleStep>(this);
}

void UIScreen::HideScreen() {
    isShowed = false;
    isHided = true;
    Node().SetActive(false);
    OnHideScreen.Raise(*this);
    // Undoes the subscription made in ShowScreen; from here on step completions no longer reach
    // OnCompleteStep.
    stepManager->OnCompleteStep.Remove<&UIScreen::OnCompleteSingleStep>(this);
}

void UIScreen::OnCompleteSingleStep(UIScreenStepsManager& /*manager*/) {
    OnCompleteStep.Raise(*this);
}

void UIScreen::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    platform::Field(visitor, "isInitialized", isInitialized);
    platform::Field(visitor, "isShowed", isShowed);
    platform::Field(visitor, "isHided", isHided);
    platform::Field(visitor, "screenType", screenType);
    platform::Field(visitor, "stepManager", stepManager, platform::FieldStore::Transient);
}

} // namespace ui
