// Showing and hiding the nodes of one level step.
#include "gameflow/step.h"

namespace gameflow {

void Step::ActivateStep() {
    for (const auto& node : m_StepGameObjects) {
        node->SetActive(true);
    }
}

void Step::DisactivateStep() {
    for (const auto& node : m_StepGameObjects) {
        node->SetActive(false);
    }
}

void Step::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    platform::Field(visitor, "m_StepGameObjects", m_StepGameObjects);
}

} // namespace gameflow
