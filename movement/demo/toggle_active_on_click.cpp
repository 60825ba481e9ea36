/*
 * Flips the active state of a list of nodes when the PushButton on the script's own node is
 * clicked, listening only between enable and disable.
 */
#include "movement/demo/toggle_active_on_click.h"

#include "platform/serialization/field_visitor.h"
#include "platform/ui/push_button.h"

namespace movement {

void ToggleActiveOnClick::Toggle() {
    for (const auto& target : targets) {
        // Empty handles are skipped. Each node flips by its own flag, so a mixed list stays mixed,
        // and a node listed twice ends up unchanged.
        if (platform::SceneNode* node = target.Get()) {
            node->SetActive(!node->ActiveSelf());
        }
    }
}

void ToggleActiveOnClick::OnEnabled() {
    if (auto* button = Node().GetScript<platform::PushButton>()) {
        button->AddListener<&ToggleActiveOnClick::Toggle>(this);
    }
}

void ToggleActiveOnClick::OnDisabled() {
    if (auto* button = Node().GetScript<platform::PushButton>()) {
        button->RemoveListener<&ToggleActiveOnClick::Toggle>(this);
    }
}

void ToggleActiveOnClick::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    platform::Field(visitor, "targets", targets);
}

} // namespace movement
