/*
 * Both callbacks write the same stored position to the referenced node, which may be another than
 * the script's own; the position is never captured from the node here, so it has to be set
 * beforehand.
 */
#include "movement/reset_transform_on_enable.h"

#include "platform/log/log.h"
#include "platform/serialization/field_visitor.h"

namespace movement {

void ResetTransformOnEnable::OnEnabled() {
    m_Transform->SetLocalPosition(m_Position);
}

void ResetTransformOnEnable::OnDisabled() {
    m_Transform->SetLocalPosition(m_Position);
    platform::Log::Error("Disable called");
}

void ResetTransformOnEnable::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    platform::Field(visitor, "m_Position", m_Position);
    platform::Field(visitor, "m_Transform", m_Transform);
}

} // namespace movement
