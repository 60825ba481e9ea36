// The preference is read from the store on every use rather than cached, so two toggles (or a
// prefs edit) can never disagree with what is stored.
#include "gameflow/tog_vib.h"

#include "platform/reporting/reporting.h"
#include "platform/scene/engine.h"

namespace gameflow {

bool TogVib::HapticsOn() const {
    return GetEngine().Prefs().GetInt(kHapticsOnKey, 1) == 1;
}

void TogVib::SetHapticsOn(bool on) {
    GetEngine().Prefs().SetInt(kHapticsOnKey, on ? 1 : 0);
}

void TogVib::OnButtonPress() {
    SetHapticsOn(!HapticsOn());
    UpdateButton();
}

void TogVib::UpdateButton() {
    const bool on = HapticsOn();
    platform::Reporting::Current().GetHaptics().SetEnabled(on);
    m_ButtonSprite->SetSprite(on ? m_OnSprite : m_OffSprite);
}

void TogVib::OnEnabled() {
    UpdateButton();
    m_Button->AddListener<&TogVib::OnButtonPress>(this);
}

void TogVib::OnDisabled() {
    m_Button->RemoveAllListeners();
}

void TogVib::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    platform::Field(visitor, "m_ButtonSprite", m_ButtonSprite);
    platform::Field(visitor, "m_Button", m_Button);
    platform::Field(visitor, "m_OnSprite", m_OnSprite);
    platform::Field(visitor, "m_OffSprite", m_OffSprite);
}

} // namespace gameflow
