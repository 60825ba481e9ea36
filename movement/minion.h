// Minion: keeps its node on a bezier path at the point closest to a target, turned along the path
// without roll, and tells whether a point lies off the road (farther sideways than the road's
// half-width). Relies on the engine's BezierPath and its vertex path.
#pragma once

#include "platform/core/engine_object.h"
#include "platform/math/vec3.h"
#include "platform/path/bezier_path.h"
#include "platform/scene/node_script.h"
#include "platform/scene/scene_node.h"

namespace movement {

class Minion : public platform::NodeScript {
    TUFT_SCRIPT(Minion)
public:
    platform::Handle<platform::BezierPath> pathObject;
    platform::Handle<platform::SceneNode> target;
    platform::Vec3 m_v3RelativePositionFromMinion;
    float m_fWidthRoad = 9.0f;

    void OnFrame() override;
    bool ItsOutOfTheRoad(const platform::SceneNode& _target);
    bool ItsOutOfTheRoad(platform::Vec3 _position);

    void VisitFields(platform::FieldVisitor& visitor) override;
};

} // namespace movement
