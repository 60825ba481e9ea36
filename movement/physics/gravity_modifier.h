// GravityModifier: sets the relative force of its node's constant-force component to
// (0, gravityFactor, 0) before the first frame; a floating body takes gravityFactor = -gravity.y,
// which cancels the world's gravity. What the force then does is the physics world's business.
// Relies on ConstantForce and the physics world's gravity.
#pragma once

#include "platform/scene/node_script.h"

namespace VexmorLibrary::Tools::Physics {

class GravityModifier : public platform::NodeScript {
    TUFT_SCRIPT(GravityModifier)
public:
    bool isFloating = false;
    float gravityFactor = 0.0f;

    void OnBeforeFirstFrame() override;
    void VisitFields(platform::FieldVisitor& visitor) override;
};

} // namespace VexmorLibrary::Tools::Physics
