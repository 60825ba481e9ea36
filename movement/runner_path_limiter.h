// RunnerPathLimiter: before its first frame, writes its node's position in the local space of a
// path node to the log, once. Relies on the scene graph and the log.
#pragma once

#include "platform/core/engine_object.h"
#include "platform/scene/node_script.h"
#include "platform/scene/scene_node.h"

namespace movement {

class RunnerPathLimiter : public platform::NodeScript {
    TUFT_SCRIPT(RunnerPathLimiter)
public:
    platform::Handle<platform::SceneNode> path;

    void OnBeforeFirstFrame() override;
    void VisitFields(platform::FieldVisitor& visitor) override;
};

} // namespace movement
