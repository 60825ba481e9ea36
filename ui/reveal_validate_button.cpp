/*
 * Adds OnClick to the button's click event when enabled and takes it off when disabled, so the two
 * hooks must stay paired.
 */
#include "ui/reveal_validate_button.h"

#include "platform/serialization/field_visitor.h"

namespace ui {

void RevealValidateButton::OnEnabled() {
    button->OnMouseClick.Add<&RevealValidateButton::OnClick>(this);
}

void RevealValidateButton::OnDisabled() {
    // The button may be gone before this script, so the handle is tested first.
    if (UIButton* tapped = button.Get()) {
        tapped->OnMouseClick.Remove<&RevealValidateButton::OnClick>(this);
    }
}

void RevealValidateButton::OnClick(UIButton& /*btn*/) {
    step->ShowBtnValidate();
}

void RevealValidateButton::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    platform::Field(visitor, "button", button);
    platform::Field(visitor, "step", step);
}

} // namespace ui
