// ConvertToSphere: when its node is created, relaxes the node's own mesh toward a sphere of
// `radius`: each of `iterations` rounds projects every vertex onto the sphere, then moves each
// vertex, in index order and seeing the vertices already moved, halfway toward the mean unit
// normal of its triangles times the radius. Normals and bounds are recomputed at the end (also
// with no iteration). Relies on the node's MeshHolder.
#pragma once

#include "platform/mesh/mesh.h"
#include "platform/scene/node_script.h"

namespace crafting {

class ConvertToSphere : public platform::NodeScript {
    TUFT_SCRIPT(ConvertToSphere)
public:
    float radius = 1.0f;
    int iterations = 10;
    platform::Handle<platform::Mesh> mesh;

    void SpherifyMesh();

    void OnCreate() override;
    // "radius", "iterations".
    void VisitFields(platform::FieldVisitor& visitor) override;
};

} // namespace crafting
