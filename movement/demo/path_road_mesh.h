// PathRoadMesh: draws the road of a demo scene - a flat ribbon `halfWidth` to each side of the
// BezierPath on the same node, built once before the first frame into that node's own mesh
// (the node's MeshRenderer shows it). Demo content only; the movement scripts never read it.
// Relies on BezierPath and MeshHolder.
#pragma once

#include "platform/scene/node_script.h"

namespace movement {

class PathRoadMesh : public platform::NodeScript {
    TUFT_SCRIPT(PathRoadMesh)
public:
    float halfWidth = 1.0f;
    // Texture repeats per unit of length along the road.
    float uvPerUnit = 0.25f;

    void OnBeforeFirstFrame() override;
    void VisitFields(platform::FieldVisitor& visitor) override;
};

} // namespace movement
