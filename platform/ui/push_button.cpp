// A click reaches the listeners only while the button can be used.
#include "platform/ui/push_button.h"

#include "platform/serialization/field_visitor.h"

namespace platform {

void PushButton::Click() {
    if (m_interactable && IsActiveAndEnabled()) {
        m_onClick.Raise();
    }
}

void PushButton::OnPointerClick(const PointerEventData& /*data*/) {
    Click();
}

void PushButton::VisitFields(FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    Field(visitor, "interactable", m_interactable);
}

} // namespace platform
