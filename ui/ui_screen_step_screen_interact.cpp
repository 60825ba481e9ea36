// A tap, a fade to black and back, and the step completes at full black.
#include "ui/ui_screen_step_screen_interact.h"

#include "platform/scene/scene_node.h"
#include "ui/screen_step_manager.h"

namespace ui {

void UIScreenStepScreenInteract::InitStep() {}

void UIScreenStepScreenInteract::ShowStep() {
    Node().SetActive(true);
    ScreenStepManager& flow = *ScreenStepManager::Instance();
    flow.EnableInteractScreen();
    flow.interactScreen->OnMouseClick.Add<&UIScreenStepScreenInteract::OnClickInteractScreen>(this);
}

void UIScreenStepScreenInteract::HideStep() {
    Node().SetActive(false);
    ScreenStepManager& flow = *ScreenStepManager::Instance();
    flow.DisableInteractScreen();
    // After a tap this listener is already gone; the removal counts for a step hidden untapped,
    // whose handler would otherwise answer taps meant for a later step.
    flow.interactScreen->OnMouseClick.Remove<&UIScreenStepScreenInteract::OnClickInteractScreen>(
        this);
}

void UIScreenStepScreenInteract::OnDestroyed() {
    // At teardown the sequencer may be destroyed first, which leaves nothing to detach from.
    if (ScreenStepManager::IsInstanceNull()) {
        return;
    }
    ScreenStepManager& flow = *ScreenStepManager::Instance();
    if (UIButton* button = flow.interactScreen.Get()) {
        button->OnMouseClick.Remove<&UIScreenStepScreenInteract::OnClickInteractScreen>(this);
    }
    flow.OnBlackScreenFadeInComplete
        .Remove<&UIScreenStepScreenInteract::OnBlackScreenFadeInComplete>(this);
}

void UIScreenStepScreenInteract::OnClickInteractScreen(UIButton& /*btn*/) {
    ScreenStepManager& flow = *ScreenStepManager::Instance();
    // Detached on the first tap, so tapping again during the 0.25 s fade cannot start a second
    // one.
    flow.interactScreen->OnMouseClick.Remove<&UIScreenStepScreenInteract::OnClickInteractScreen>(
        this);
    flow.OnBlackScreenFadeInComplete.Add<&UIScreenStepScreenInteract::OnBlackScreenFadeInComplete>(
        this);
    flow.FadeInBlackScreen(kFadeDuration);
}

void UIScreenStepScreenInteract::OnBlackScreenFadeInComplete() {
    ScreenStepManager& flow = *ScreenStepManager::Instance();
    // The sequencer's fade event is shared between steps; staying attached would complete this
    // step again at a later step's full black.
    flow.OnBlackScreenFadeInComplete
        .Remove<&UIScreenStepScreenInteract::OnBlackScreenFadeInComplete>(this);
    flow.FadeOutBlackScreen(kFadeDuration);
    // Raised last, because a listener may hide this step or show the next one inside the call.
    OnCompleteStep.Raise(*this);
}

} // namespace ui
