// GenerateSphere: a sphere of rings of three points each, its ring count the rounded square root
// of numVertices; the rings' width is scaled by radius but not their height (so radius other
// than 1 gives a spheroid). Generate() is called from outside (the generators' demo scene has a
// button for it); it builds into the node's mesh holder, adding one when the node has none.
// Relies on the mesh components.
#pragma once

#include "platform/mesh/mesh.h"
#include "platform/scene/node_script.h"

namespace crafting {

class GenerateSphere : public platform::NodeScript {
    TUFT_SCRIPT(GenerateSphere)
public:
    // 2π over the golden angle, rounded: the points per ring.
    static constexpr float kPointsPerRing = 2.6180341243743896f;
    static constexpr float kGoldenAngle = 2.3999631f;

    int numVertices = 0;
    float radius = 1.0f;

    void Generate();

    // "numVertices", "radius".
    void VisitFields(platform::FieldVisitor& visitor) override;
};

} // namespace crafting
