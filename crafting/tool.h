// Tool: a passive holder of a tool's tuning, authored on a tool node and read by nothing in the
// game; kept so that content authored with it loads. Relies on the scene and the tween handle.
#pragma once

#include "platform/scene/node_script.h"
#include "platform/scene/scene_node.h"
#include "platform/tween/tween_handle.h"

namespace crafting {

class Tool : public platform::NodeScript {
    TUFT_SCRIPT(Tool)
public:
    // Layers a tool would probe, one bit per layer.
    int m_DeformationLayer = 0;
    platform::Handle<platform::SceneNode> m_ToolObject;
    float m_StartSpeed = 0.0f;
    float m_Speed = 0.0f;
    float m_MaxSpeed = 0.0f;
    float m_IncreaseValue = 0.0f;
    float moveValue = 0.0f;
    // A running tween of the tool; none until one is started. Run-time only, never stored.
    platform::TweenHandle tweener;

    void VisitFields(platform::FieldVisitor& visitor) override;
};

} // namespace crafting
