// ToggleActiveOnClick: a demo button's action - each click of the PushButton on the same node
// switches every target node off when it is on and on when it is off. Relies on PushButton.
#pragma once

#include "platform/core/engine_object.h"
#include "platform/scene/node_script.h"
#include "platform/scene/scene_node.h"

#include <vector>

namespace movement {

class ToggleActiveOnClick : public platform::NodeScript {
    TUFT_SCRIPT(ToggleActiveOnClick)
public:
    std::vector<platform::Handle<platform::SceneNode>> targets;

    void Toggle();

    void OnEnabled() override;
    void OnDisabled() override;
    void VisitFields(platform::FieldVisitor& visitor) override;
};

} // namespace movement
