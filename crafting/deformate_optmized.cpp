// The world-space variant's setup and frame; the pass itself is in range_pass.cpp.
#include "crafting/deformate_optmized.h"

#include "crafting/pointer_ray.h"
#include "gameflow/camera_manager.h"
#include "gameflow/input_manager.h"
#include "platform/log/log.h"
#include "platform/math/mathf.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_node.h"
#include "platform/serialization/field_visitor.h"

#include <string>

namespace crafting {

// A missing holder, a missing target mesh or unequal vertex counts leave m_Ready false, and
// OnFrame then does nothing.
void DeformateOptmized::OnBeforeFirstFrame() {
    auto* holder = Node().GetScript<platform::MeshHolder>();
    if (holder == nullptr) {
        platform::Log::Error("DeformateOptmized on '" + Node().Path() +
                             "' has no MeshHolder to reshape");
        return;
    }
    mesh = holder->OwnMesh();
    mesh2 = meshFilter->SharedMesh();
    if (!mesh2 || mesh2->VertexCount() != mesh->VertexCount()) {
        platform::Log::Error("DeformateOptmized on '" + Node().Path() +
                             "': the target mesh is missing or has another vertex count");
        return;
    }
    displacedVertices = mesh->Vertices();
    meshCollider = Node().GetScript<platform::MeshCollider>();
    mesh->MarkDynamic();
    m_Ready = true;
}

void DeformateOptmized::OnFrame() {
    if (!m_Ready || !gameflow::InputManager::Instance()->IsInputDown()) {
        return;
    }
    const platform::Ray ray =
        PointerRay(*gameflow::CameraManager::Instance()->GameCamera, GetEngine().InputNow());
    platform::RaycastHit hit;
    // No layer mask is passed and the hit node is not examined, unlike in Deformat. A hit on some
    // other node's collider runs the pass as well, and reach alone decides whether a vertex moves.
    if (!platform::PhysicsWorld::Current().Raycast(ray, hit)) {
        return;
    }
    RangeVertex(hit.point);
    UpdateMesh();
}

void DeformateOptmized::RangeVertex(platform::Vec3 triangle) {
    // The step does not depend on the real frame time, so twice as many frames move the surface
    // through twice as many steps. If the fixed step were 0.02, a rate of 2 would give 0.04 of the
    // remaining way; the clamp rules out overshoot.
    const float t = platform::mathf::Clamp01(pushAmount2 * platform::FrameTime::kFixedStep);
    // The transform is read anew in each pass, so the node may move between frames.
    const platform::Mat4 localToWorld = Node().LocalToWorldMatrix();
    RangePass(displacedVertices, mesh2->Vertices(), localToWorld, localToWorld.InverseAffine(),
              triangle, range, t, m_Scratch);
}

void DeformateOptmized::UpdateMesh() {
    // The vertices go in before the collider is handed the mesh, so that collision is set up from
    // the new shape and not the previous one.
    mesh->SetVertices(displacedVertices);
    meshCollider->SetSharedMesh(mesh);
}

// Only the rate, the reach and the target holder are stored; setup fills in the others.
void DeformateOptmized::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    using platform::Field;
    using platform::FieldStore;
    Field(visitor, "displacedVertices", displacedVertices, FieldStore::Transient);
    Field(visitor, "pushAmount2", pushAmount2);
    Field(visitor, "range", range);
    Field(visitor, "mesh", mesh, FieldStore::Transient);
    Field(visitor, "meshFilter", meshFilter);
    Field(visitor, "mesh2", mesh2, FieldStore::Transient);
    Field(visitor, "meshCollider", meshCollider, FieldStore::Transient);
}

} // namespace crafting
