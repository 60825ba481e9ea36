// CutPointerFeed: what drives a CutCalculation in our scenes. Once per frame while a press of the
// world holds (one begun on the UI is the UI's), the ray from the game camera through the pointer
// is cast against `m_Layer`, and a hit point is measured by `m_Cut` (planar reach, or spatial reach
// with `m_Spatial`). Relies on the game camera (pointer_ray.h), the physics world, the input
// manager and the engine's input snapshot.
#pragma once

#include "crafting/cut_calculation.h"
#include "platform/scene/node_script.h"

namespace crafting {

class CutPointerFeed : public platform::NodeScript {
    TUFT_SCRIPT(CutPointerFeed)
public:
    platform::Handle<CutCalculation> m_Cut;
    // Layers the pointer ray considers, one bit per layer.
    int m_Layer = 0;
    // Cutting2 (spatial reach) instead of Cutting (planar reach).
    bool m_Spatial = false;

    void OnFrame() override;
    void VisitFields(platform::FieldVisitor& visitor) override;
};

} // namespace crafting
