// BF_RotatorDisplay: a constant spin about the world's vertical axis, RotSpeed degrees per second
// of game time. Relies on the node's transform and the frame time.
#pragma once

#include "platform/scene/node_script.h"

namespace crafting {

class BF_RotatorDisplay : public platform::NodeScript {
    TUFT_SCRIPT(BF_RotatorDisplay)
public:
    float RotSpeed = 1.0f;

    void OnFrame() override;
    void VisitFields(platform::FieldVisitor& visitor) override;
};

} // namespace crafting
