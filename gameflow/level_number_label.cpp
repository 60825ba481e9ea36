#include "gameflow/level_number_label.h"

#include "gameflow/storage_manager.h"
#include "platform/serialization/field_visitor.h"

namespace gameflow {

void LevelNumberLabel::Refresh() {
    const int level = StorageManager::Instance()->CurrentLevel();
    // Widened: a stored level at the largest int still shows one more, without overflowing.
    m_Label->SetText(m_Prefix + std::to_string(static_cast<long long>(level) + 1));
}

void LevelNumberLabel::OnEnabled() {
    Refresh();
}

void LevelNumberLabel::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    platform::Field(visitor, "m_Label", m_Label);
    platform::Field(visitor, "m_Prefix", m_Prefix);
}

} // namespace gameflow
