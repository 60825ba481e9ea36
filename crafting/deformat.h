// Deformat: the felting mechanic. While the pointer is held on the letter (a ray hit on a collider
// tagged "Player"), every listed vertex whose mesh-local XY lies within reach of the touched point
// moves part of the way toward its position in the target mesh. A listed vertex that comes close
// enough to its target counts as fixed, once; the share of fixed vertices is the step's progress,
// reported to the playing screen's progress bar. Once 98 % are fixed the progress reaches 1, the
// tool node is hidden and the deformation stops.
//
// The script sits on a node that renders the surface (one of the level's grass renderers) and
// reshapes that holder's own mesh instance, so the level's mesh asset stays as authored. The mesh
// is re-uploaded only in frames where a vertex became fixed; movement in other frames accumulates
// in displacedVertices. An upload writes only the vertices moved since the last one (the pass
// marks them), so the mesh - and the renderer after it - re-reads a patch, not the whole surface.
// Relies on the level flow (the chosen level's vertex index list), the camera
// rig's game camera, the input manager, the screen manager's playing screen and the physics world.
#pragma once

#include "gameflow/game_screen_custom.h"
#include "gameflow/step_manager.h"
#include "platform/math/mat4.h"
#include "platform/mesh/mesh.h"
#include "platform/mesh/mesh_holder.h"
#include "platform/scene/node_script.h"
#include "platform/scene/scene_node.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace crafting {

class Deformat : public platform::NodeScript {
    TUFT_SCRIPT(Deformat)
public:
    static constexpr std::string_view kSurfaceTag = "Player";
    // Share of the listed vertices that completes the step.
    static constexpr float kCompleteShare = 0.98f;

    // Working copy of the surface's vertex positions (mesh-local); the mesh is uploaded from it.
    std::vector<platform::Vec3> displacedVertices;
    // Approach rate per second.
    float pushAmount2 = 0.0f;
    // Reach, compared with squared distances: within reach when the squared XY distance is below
    // it, in place when the squared distance to the target is at most half of it.
    float range = 0.0f;
    // The node's own instance of the surface mesh.
    platform::Handle<platform::Mesh> mesh;
    // The renderer that holds the target surface.
    platform::Handle<platform::MeshHolder> meshFilter;
    platform::Handle<platform::Mesh> mesh2;
    float ratio = 0.0f;
    // One flag per entry of the vertex index list (by position in the list).
    std::vector<bool> m_FixedVertices;
    // Number of flags set.
    int x = 0;
    platform::Handle<gameflow::GameScreenCustom> gs;
    // Layers the touch ray considers, one bit per layer.
    int m_DeformationLayer = 0;
    std::vector<platform::Vec3> positionsTarget;
    // The tool node hidden at completion.
    platform::Handle<platform::SceneNode> m_Tool;
    // The node's world-to-local matrix, taken once at setup: the node must not move during the
    // step.
    platform::Mat4 inverseMatrix;
    // A vertex became fixed since the last upload.
    bool Updated = false;

    // The chosen level's vertex index list: the step manager's own list, not a copy. The engine's
    // missing-reference error before setup.
    std::vector<int>& VerticesToModifyIndex() const;

    // One frame of deformation around a world-space point.
    void DeformThisPlane2(platform::Vec3 PositionToDeform);
    // Writes displacedVertices into mesh and clears Updated. Only the vertices the pass moved since
    // the last upload are copied; the whole array when the mesh was changed by anything else.
    void UpdateMesh();

    void OnBeforeFirstFrame() override;
    void OnFrame() override;
    void VisitFields(platform::FieldVisitor& visitor) override;

private:
    // Setup found everything it needs; otherwise the reason was logged and nothing deforms.
    bool m_Ready = false;
    // Where m_VerticesToModifyIndex lives.
    platform::Handle<gameflow::StepManager> m_Level;
    // Vertices moved since the last upload: a flag per vertex and the moved indices in the order
    // first moved; kept between frames so marking allocates nothing.
    std::vector<std::uint8_t> m_Moved;
    std::vector<int> m_MovedList;
    std::vector<platform::VertexRange> m_MovedRuns;
    // The mesh's vertex version after this script last wrote it: any other means the mesh was
    // changed elsewhere, and the next upload writes every vertex.
    std::uint64_t m_WrittenVersion = 0;
};

} // namespace crafting
