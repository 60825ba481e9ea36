// SurfaceFollow: a tool node that glides, while a press of the world holds (one begun on the UI is
// the UI's), toward the point of a surface under the pointer (the ray from the game camera through
// it, on `m_Layer`), raised by `height`. Released, it stays where it is. This is how the trimming
// tool follows the player's finger over the felted creature seen from above (MoveWithMouse keeps
// a constant world z, which suits a camera looking along z, not down). Relies on the game camera
// (pointer_ray.h), the physics world, the input manager and the frame time.
#pragma once

#include "platform/scene/node_script.h"

namespace crafting {

class SurfaceFollow : public platform::NodeScript {
    TUFT_SCRIPT(SurfaceFollow)
public:
    // Approach rate per second toward the point under the pointer.
    float speedMove = 20.0f;
    // Layers the pointer ray considers, one bit per layer.
    int m_Layer = 0;
    // World height above the hit point.
    float height = 0.0f;

    void OnFrame() override;
    void VisitFields(platform::FieldVisitor& visitor) override;
};

} // namespace crafting
