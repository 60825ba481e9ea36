/*
 * Default behaviour of a menu step: showing and hiding only toggle its node, while completing only
 * raises the event and leaves the node active until HideStep runs.
 */
#include "ui/ui_screen_step.h"

#include "platform/scene/scene_node.h"
#include "platform/serialization/field_visitor.h"

namespace ui {

void UIScreenStep::InitStep() {}

void UIScreenStep::ShowStep() {
    Node().SetActive(true);
}

void UIScreenStep::HideStep() {
    Node().SetActive(false);
}

void UIScreenStep::CompleteStep() {
    OnCompleteStep.Raise(*this);
}

void UIScreenStep::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    platform::Field(visitor, "stepIndex", stepIndex);
}

} // namespace ui
