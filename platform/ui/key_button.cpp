// Holding the key while pressed.
#include "platform/ui/key_button.h"

#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/serialization/field_visitor.h"

namespace platform {

// Turns a press into a held key of the input layer, with m_held making each key-down pair with one
// key-up. Release and disabling share one path, which does nothing when no press is held.
void KeyButton::OnPointerDown(const PointerEventData& /*data*/) {
    if (m_held) {
        return;
    }
    const std::optional<Key> key = GetKey();
    if (!key) {
        Log::Error("KeyButton on '" + Node().Path() + "': no key named \"" + m_keyName + "\"");
        return;
    }
    m_held = true;
    // Kept apart from m_keyName, so renaming the key mid-press still lets up the one put down.
    m_heldKey = *key;
    GetEngine().GetInput().SetOnScreenKey(m_heldKey, true);
}

void KeyButton::OnPointerUp(const PointerEventData& /*data*/) {
    Release();
}

void KeyButton::OnDisabled() {
    Release();
}

void KeyButton::Release() {
    if (m_held) {
        m_held = false;
        GetEngine().GetInput().SetOnScreenKey(m_heldKey, false);
    }
}

void KeyButton::VisitFields(FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    Field(visitor, "key", m_keyName);
}

} // namespace platform
