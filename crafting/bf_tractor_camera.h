// BF_TractorCamera: a lagging follow camera. Every physics step the camera node moves a share of
// the way to a point behind and above its target and turns toward a smoothed look point ahead of
// it. Relies on the target's transform only.
#pragma once

#include "platform/math/vec3.h"
#include "platform/scene/node_script.h"
#include "platform/scene/scene_node.h"

namespace crafting {

class BF_TractorCamera : public platform::NodeScript {
    TUFT_SCRIPT(BF_TractorCamera)
public:
    // How far behind and ahead of the target, along its horizontal forward, the camera places
    // itself and looks.
    static constexpr float kLead = 8.0f;

    platform::Handle<platform::SceneNode> target;
    // Share of the way covered per physics step, clamped to [0, 1].
    float smoothSpeed = 0.125f;
    platform::Vec3 offset;
    platform::Vec3 smoothedLook;

    void OnPhysicsStep() override;
    void VisitFields(platform::FieldVisitor& visitor) override;
};

} // namespace crafting
