// CutCalculation: how much of a surface a trimming tool has passed over. Every vertex of the
// target mesh that comes within reach of a tool point is marked once; the share of marked
// vertices, measured against an authored completion share, is the step's progress, sent to the
// playing screen's progress bar. At completion the tool node is hidden. The surface itself never
// changes.
//
// The two measuring operations take the tool's world point; CutPointerFeed (cut_pointer_feed.h)
// is what calls them in our scenes. Relies on the target's mesh holder and mesh collider and the
// screen manager's playing screen.
#pragma once

#include "gameflow/game_screen_custom.h"
#include "platform/math/vec3.h"
#include "platform/mesh/mesh.h"
#include "platform/mesh/mesh_holder.h"
#include "platform/physics/mesh_collider.h"
#include "platform/scene/node_script.h"
#include "platform/scene/scene_node.h"

#include <vector>

namespace crafting {

class CutCalculation : public platform::NodeScript {
    TUFT_SCRIPT(CutCalculation)
public:
    // The renderer of the surface to trim; its node also carries the surface's mesh collider.
    platform::Handle<platform::MeshHolder> m_TargetMesh;
    // The target's own mesh instance.
    platform::Handle<platform::Mesh> mesh;
    // Reach, compared directly with squared distances in the target node's local space.
    float range = 0.0f;
    float ratio = 0.0f;
    // One flag per vertex: within reach at least once.
    std::vector<bool> m_FixedVertices;
    // The vertex positions of mesh, copied once at setup (mesh-local).
    std::vector<platform::Vec3> displacedVertices;
    platform::Handle<gameflow::GameScreenCustom> gs;
    // Number of flags set.
    int x = 0;
    // Deactivated at completion.
    platform::Handle<platform::SceneNode> m_ToolObject;
    // Share of the vertices that counts as complete; greater than 0.
    float m_RationLimit = 1.0f;
    platform::Handle<platform::MeshCollider> m_Collider;

    // Marks the vertices within planar reach of a world point: local XZ when the target node's
    // world rotation about X is exactly 0, else local XY.
    void Cutting(platform::Vec3 PositionToDeform);
    // Marks the vertices within spatial reach of a world point.
    void Cutting2(platform::Vec3 positionToDeform);

    void OnBeforeFirstFrame() override;
    void VisitFields(platform::FieldVisitor& visitor) override;

private:
    // Marks vertex i and reports the new ratio; the caller tested reach and the flag.
    void Mark(std::size_t i);
};

} // namespace crafting
