// Setup from the target surface, the two reach tests and the progress they report.
#include "crafting/cut_calculation.h"

#include "gameflow/screen_manager.h"
#include "platform/core/errors.h"
#include "platform/serialization/field_visitor.h"

namespace crafting {

// The order matters here: the target's own mesh instance is taken first, and both the collider and
// the vertex copy are then made from that instance. A missing collider throws before the copy
// exists, so the loops in Cutting and Cutting2 have no vertices to visit.
void CutCalculation::OnBeforeFirstFrame() {
    x = 0;
    mesh = m_TargetMesh->OwnMesh();
    m_Collider = m_TargetMesh->Node().GetScript<platform::MeshCollider>();
    if (!m_Collider) {
        throw platform::MissingReferenceError("CutCalculation: '" + m_TargetMesh->Node().Path() +
                                              "' has no MeshCollider");
    }
    // Ray casts then hit the instance that is drawn.
    m_Collider->SetSharedMesh(mesh);
    displacedVertices = mesh->Vertices();
    // Sized together with displacedVertices so that one index serves both; the measuring loops and
    // Mark rely on this.
    m_FixedVertices.assign(displacedVertices.size(), false);
    const platform::Handle<gameflow::ScreenBase> playing =
        gameflow::ScreenManager::Instance()->ScreenByState(gameflow::GameStates::Playing);
    gs = playing ? dynamic_cast<gameflow::GameScreenCustom*>(playing.Get()) : nullptr;
}

// Keeps x equal to the number of set flags. This holds because both callers test the flag first; a
// second call for the same vertex would count it twice.
void CutCalculation::Mark(std::size_t i) {
    x += 1;
    m_FixedVertices[i] = true;
    // With 200 vertices and a limit of 0.5, the 100th mark gives 100 / (0.5 * 200) = 1 and
    // completes the step.
    ratio = static_cast<float>(x) / (m_RationLimit * static_cast<float>(displacedVertices.size()));
    if (ratio >= 1.0f) {
        m_ToolObject->SetActive(false);
    }
    gs->UpdateProgressBar(ratio);
}

void CutCalculation::Cutting(platform::Vec3 PositionToDeform) {
    const platform::SceneNode& target = m_TargetMesh->Node();
    // The point is brought into local space once, which lets the loop compare stored vertices
    // without transforming each of them.
    const platform::Vec3 p = target.InverseTransformPoint(PositionToDeform);
    const bool horizontal = target.EulerAngles().x == 0.0f;
    for (std::size_t i = 0; i < displacedVertices.size(); ++i) {
        const platform::Vec3 v = displacedVertices[i];
        const float dx = v.x - p.x;
        // The axis left out does not count, so a vertex far above or below the point along it can
        // still be marked.
        const float second = horizontal ? v.z - p.z : v.y - p.y;
        // The comparison is strict and unsquared on the right: a range of 0.04 reaches just under
        // 0.2 local units, and a range of 0 marks nothing.
        if (dx * dx + second * second < range && !m_FixedVertices[i]) {
            Mark(i);
        }
    }
}

void CutCalculation::Cutting2(platform::Vec3 positionToDeform) {
    const platform::Vec3 p = m_TargetMesh->Node().InverseTransformPoint(positionToDeform);
    for (std::size_t i = 0; i < displacedVertices.size(); ++i) {
        const platform::Vec3 v = displacedVertices[i];
        const float dx = v.x - p.x;
        const float dy = v.y - p.y;
        const float dz = v.z - p.z;
        // Depth counts here: with a range of 0.02, a vertex 0.1 away on each axis gives 0.03 and
        // is left out, while Cutting would see only 0.01 + 0.01.
        if (dx * dx + dy * dy + dz * dz < range && !m_FixedVertices[i]) {
            Mark(i);
        }
    }
}

// The fields marked Transient are working state that setup and Mark fill in; the other four are
// the authored inputs.
void CutCalculation::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    using platform::Field;
    using platform::FieldStore;
    Field(visitor, "m_TargetMesh", m_TargetMesh);
    Field(visitor, "mesh", mesh, FieldStore::Transient);
    Field(visitor, "range", range);
    Field(visitor, "ratio", ratio, FieldStore::Transient);
    Field(visitor, "m_FixedVertices", m_FixedVertices, FieldStore::Transient);
    Field(visitor, "displacedVertices", displacedVertices, FieldStore::Transient);
    Field(visitor, "gs", gs, FieldStore::Transient);
    Field(visitor, "x", x, FieldStore::Transient);
    Field(visitor, "m_ToolObject", m_ToolObject);
    Field(visitor, "m_RationLimit", m_RationLimit);
    Field(visitor, "m_Collider", m_Collider, FieldStore::Transient);
}

} // namespace crafting
