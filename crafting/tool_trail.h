// ToolTrail: the trimmed-wool look behind a trimming tool that no mowing tool drives (the cutting
// demo, whose score marks vertices and leaves the surface as it is). While the pointer is held and
// the tool is shown, it paints a trimmed disc of `radius` into the wool's mask (TrimMask) under
// the tool after every frame, so the wool looks cut wherever the tool has passed.
// Relies on TrimMask and the engine's pointer input.
#pragma once

#include "crafting/trim_mask.h"
#include "platform/core/engine_object.h"
#include "platform/scene/node_script.h"
#include "platform/scene/scene_node.h"

namespace crafting {

class ToolTrail : public platform::NodeScript {
    TUFT_SCRIPT(ToolTrail)
public:
    // Authored.
    platform::Handle<TrimMask> m_Mask;
    platform::Handle<platform::SceneNode> m_Tool;
    // World radius of the painted disc.
    float radius = 0.08f;

    void OnLateFrame() override;
    void VisitFields(platform::FieldVisitor& visitor) override;
};

} // namespace crafting
