// MoveWithMouse: a node that glides toward the world point under the pointer, in a plane of
// constant world z. The plane's z is the node's own z, an authored value, or the z where a probe
// ray from the pointer meets the layer of a reference node. Relies on the main camera's screen
// conversions, the physics world's ray casts and the engine's input snapshot and frame time.
#pragma once

#include "platform/math/vec3.h"
#include "platform/scene/node_script.h"
#include "platform/scene/scene_node.h"

namespace crafting {

class MoveWithMouse : public platform::NodeScript {
    TUFT_SCRIPT(MoveWithMouse)
public:
    // How far the probe for the plane's z reaches.
    static constexpr float kProbeLength = 100.0f;

    // Approach rate per second toward the pointer point.
    float speedMove = 0.0f;
    // Added to the target point.
    platform::Vec3 offset;
    // Keep overrideZValue as authored instead of taking the node's own z.
    bool overrideZ = false;
    // World z of the plane the node moves in.
    float overrideZValue = 0.0f;
    // Take the plane's z from a probe hit on the layer of overrideTargetZValue's node.
    bool overrideTargetZ = false;
    platform::Handle<platform::SceneNode> overrideTargetZValue;

    void OnFrame() override;
    void VisitFields(platform::FieldVisitor& visitor) override;
};

} // namespace crafting
