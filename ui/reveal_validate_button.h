// RevealValidateButton: the authored binding that reveals a validate step's button - a tap on
// `button` calls `step`.ShowBtnValidate() (the step shows its validate button once). Listens
// while enabled.
// Relies on UIButton and UIScreenStepValidate.
#pragma once

#include "platform/core/engine_object.h"
#include "platform/scene/node_script.h"
#include "ui/ui_button.h"
#include "ui/ui_screen_step_validate.h"

namespace ui {

class RevealValidateButton : public platform::NodeScript {
    TUFT_SCRIPT(RevealValidateButton)
public:
    // Authored: the control whose tap reveals the step's validate button.
    platform::Handle<UIButton> button;
    // Authored.
    platform::Handle<UIScreenStepValidate> step;

    void OnEnabled() override;
    void OnDisabled() override;

    void VisitFields(platform::FieldVisitor& visitor) override;

private:
    void OnClick(UIButton& btn);
};

} // namespace ui
