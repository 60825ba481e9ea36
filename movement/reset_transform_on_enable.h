// ResetTransformOnEnable: puts a node back to an authored local position whenever this script is
// enabled and whenever it is disabled; disabling also logs the error "Disable called". Relies on
// the scene graph and the log.
#pragma once

#include "platform/core/engine_object.h"
#include "platform/math/vec3.h"
#include "platform/scene/node_script.h"
#include "platform/scene/scene_node.h"

namespace movement {

class ResetTransformOnEnable : public platform::NodeScript {
    TUFT_SCRIPT(ResetTransformOnEnable)
public:
    platform::Vec3 m_Position;
    platform::Handle<platform::SceneNode> m_Transform;

    void OnEnabled() override;
    void OnDisabled() override;
    void VisitFields(platform::FieldVisitor& visitor) override;
};

} // namespace movement
