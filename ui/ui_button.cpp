// A button's pointer notifications become its events while it can be used.
#include "ui/ui_button.h"

#include "platform/serialization/field_visitor.h"

namespace ui {

void UIButton::OnPointerDown(const platform::PointerEventData& /*data*/) {
    if (interactable) {
        OnMouseDown.Raise(*this);
    }
}

void UIButton::OnPointerUp(const platform::PointerEventData& /*data*/) {
    if (interactable) {
        OnMouseUp.Raise(*this);
    }
}

void UIButton::OnPointerClick(const platform::PointerEventData& /*data*/) {
    if (interactable) {
        OnMouseClick.Raise(*this);
    }
}

void UIButton::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    platform::Field(visitor, "interactable", interactable);
}

} // namespace ui
