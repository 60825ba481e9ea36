/*
 * Flips a magnet's enabled state from a PushButton on the same node. The listener is attached
 * while the script is enabled and removed when it is disabled, so each enable must be matched by a
 * disable.
 */
#include "movement/demo/magnet_switch.h"

#include "platform/scene/scene_node.h"
#include "platform/serialization/field_visitor.h"
#include "platform/ui/push_button.h"

namespace movement {

void MagnetSwitch::Switch() {
    VexmorLibrary::Tools::Physics::Magnet& target = *magnet;
    // The overload without an argument reads the state; the one with an argument writes it.
    target.enableMagnet(!target.enableMagnet());
}

void MagnetSwitch::OnEnabled() {
    if (auto* button = Node().GetScript<platform::PushButton>()) {
        button->AddListener<&MagnetSwitch::Switch>(this);
    }
}

void MagnetSwitch::OnDisabled() {
    if (auto* button = Node().GetScript<platform::PushButton>()) {
        button->RemoveListener<&MagnetSwitch::Switch>(this);
    }
}

void MagnetSwitch::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    platform::Field(visitor, "magnet", magnet);
}

} // namespace movement
