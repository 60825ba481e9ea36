// UIScreenStepValidate: a step with a validate button that other code or an authored binding
// reveals (ShowBtnValidate). Pressing the revealed button hides the step and fades the black
// overlay in over 0.25 s; at full black the overlay fades back and the step completes, as the
// tap-to-continue step does.
// Relies on ScreenStepManager (its fades and fade event) and UIButton.
#pragma once

#include "platform/core/engine_object.h"
#include "ui/ui_button.h"
#include "ui/ui_screen_step.h"

namespace ui {

class UIScreenStepValidate : public UIScreenStep {
    TUFT_SCRIPT(UIScreenStepValidate)
public:
    static constexpr float kFadeDuration = 0.25f;

    // Authored.
    platform::Handle<UIButton> btnValidate;

    void InitStep() override;
    // The node shown, the validate button hidden.
    void ShowStep() override;
    void HideStep() override;
    // Shows the validate button and listens to it, unless it is already shown.
    void ShowBtnValidate();

    void OnDestroyed() override;

    void VisitFields(platform::FieldVisitor& visitor) override;

private:
    void OnClickBtnValidate(UIButton& btn);
    void OnBlackScreenFadeInComplete();
};

} // namespace ui
