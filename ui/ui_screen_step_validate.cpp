// A revealed validate button; its press hides the step and completes it at full black.
#include "ui/ui_screen_step_validate.h"

#include "platform/scene/scene_node.h"
#include "platform/serialization/field_visitor.h"
#include "ui/screen_step_manager.h"

namespace ui {

void UIScreenStepValidate::InitStep() {}

void UIScreenStepValidate::ShowStep() {
    Node().SetActive(true);
    btnValidate->Node().SetActive(false);
    // Hidden with the button unpressed, an earlier showing left it attached: the next reveal
    // attaches it once.
    btnValidate->OnMouseClick.Remove<&UIScreenStepValidate::OnClickBtnValidate>(this);
}

void UIScreenStepValidate::HideStep() {
    Node().SetActive(false);
}

void UIScreenStepValidate::ShowBtnValidate() {
    platform::SceneNode& button = btnValidate->Node();
    if (button.ActiveSelf()) {
        return;
    }
    button.SetActive(true);
    btnValidate->OnMouseClick.Add<&UIScreenStepValidate::OnClickBtnValidate>(this);
}

void UIScreenStepValidate::OnDestroyed() {
    if (UIButton* button = btnValidate.Get()) {
        button->OnMouseClick.Remove<&UIScreenStepValidate::OnClickBtnValidate>(this);
    }
    if (!ScreenStepManager::IsInstanceNull()) {
        ScreenStepManager::Instance()
            ->OnBlackScreenFadeInComplete
            .Remove<&UIScreenStepValidate::OnBlackScreenFadeInComplete>(this);
    }
}

void UIScreenStepValidate::OnClickBtnValidate(UIButton& /*btn*/) {
    // The base's hiding, not the override's.
    UIScreenStep::HideStep();
    btnValidate->OnMouseClick.Remove<&UIScreenStepValidate::OnClickBtnValidate>(this);
    // Completion comes as the tap-to-continue step's does: at full black, under the fade back.
    ScreenStepManager& flow = *ScreenStepManager::Instance();
    flow.OnBlackScreenFadeInComplete.Add<&UIScreenStepValidate::OnBlackScreenFadeInComplete>(this);
    flow.FadeInBlackScreen(kFadeDuration);
}

void UIScreenStepValidate::OnBlackScreenFadeInComplete() {
    ScreenStepManager& flow = *ScreenStepManager::Instance();
    flow.OnBlackScreenFadeInComplete.Remove<&UIScreenStepValidate::OnBlackScreenFadeInComplete>(
        this);
    flow.FadeOutBlackScreen(kFadeDuration);
    OnCompleteStep.Raise(*this);
}

void UIScreenStepValidate::VisitFields(platform::FieldVisitor& visitor) {
    UIScreenStep::VisitFields(visitor);
    platform::Field(visitor, "btnValidate", btnValidate);
}

} // namespace ui
