// The button's click reaches the game manager, found through its accessor at click time, so the
// binding survives the manager being replaced by a scene reload.
#include "gameflow/restart_level_button.h"

#include "gameflow/game_manager.h"
#include "platform/serialization/field_visitor.h"

namespace gameflow {

void RestartLevelButton::OnButtonPress() {
    GameManager::Instance()->RestartLevel();
}

void RestartLevelButton::OnEnabled() {
    m_Button->AddListener<&RestartLevelButton::OnButtonPress>(this);
}

void RestartLevelButton::OnDisabled() {
    // The button may be gone first when the whole screen is torn down.
    if (m_Button) {
        m_Button->RemoveListener<&RestartLevelButton::OnButtonPress>(this);
    }
}

void RestartLevelButton::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    platform::Field(visitor, "m_Button", m_Button);
}

} // namespace gameflow
