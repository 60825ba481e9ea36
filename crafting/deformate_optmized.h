// DeformateOptmized (spelled so): the simpler felting variant. While the pointer is held over any
// collider, every vertex of the node's own surface mesh whose world position lies within reach of
// the hit point moves part of the way toward the target mesh's vertex (placed by this node's
// transform), and the deformed mesh becomes the node's collision mesh too. No progress is kept.
//
// The pass (range_pass.h) moves, for each value selected within reach, the first vertex holding
// that value at that moment, and runs in time linear in the vertex count. Relies on the camera
// rig's game camera, the input manager, the physics world and the node's mesh holder and collider.
#pragma once

#include "crafting/range_pass.h"
#include "platform/mesh/mesh.h"
#include "platform/mesh/mesh_holder.h"
#include "platform/physics/mesh_collider.h"
#include "platform/scene/node_script.h"

#include <vector>

namespace crafting {

class DeformateOptmized : public platform::NodeScript {
    TUFT_SCRIPT(DeformateOptmized)
public:
    // Working copy of the surface's vertex positions (node-local).
    std::vector<platform::Vec3> displacedVertices;
    // Approach rate per second, applied over one fixed step per frame.
    float pushAmount2 = 0.0f;
    // Reach, compared with squared world distances (inclusive).
    float range = 0.0f;
    platform::Handle<platform::Mesh> mesh;
    // The renderer that holds the target surface.
    platform::Handle<platform::MeshHolder> meshFilter;
    platform::Handle<platform::Mesh> mesh2;
    platform::Handle<platform::MeshCollider> meshCollider;

    // One fixed step of deformation around a world-space point.
    void RangeVertex(platform::Vec3 triangle);
    // Writes displacedVertices into mesh and makes mesh the collider's collision mesh.
    void UpdateMesh();

    void OnBeforeFirstFrame() override;
    void OnFrame() override;
    void VisitFields(platform::FieldVisitor& visitor) override;

private:
    bool m_Ready = false;
    RangePassScratch m_Scratch;
};

} // namespace crafting
