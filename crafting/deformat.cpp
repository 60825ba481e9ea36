// The felting pass, its setup from the chosen level, and the progress it reports.
#include "crafting/deformat.h"

#include "crafting/pointer_ray.h"
#include "gameflow/camera_manager.h"
#include "gameflow/game_manager.h"
#include "gameflow/input_manager.h"
#include "gameflow/screen_manager.h"
#include "platform/core/errors.h"
#include "platform/log/log.h"
#include "platform/math/mathf.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/engine.h"
#include "platform/serialization/field_visitor.h"

#include <algorithm>
#include <string>

namespace crafting {

// The list is fetched through the level on each call and never cached, so a change to it shows at
// once in the next pass.
std::vector<int>& Deformat::VerticesToModifyIndex() const {
    if (!m_Level) {
        throw platform::MissingReferenceError("Deformat has no level: its setup did not run");
    }
    return m_Level->VerticesToModifyIndex();
}

// Each failed check logs and returns before m_Ready is set, which leaves OnFrame idle for good. A
// missing level is different: fetching the index list throws.
void Deformat::OnBeforeFirstFrame() {
    m_Level = gameflow::GameManager::Instance()->CurrentLevel;
    const std::vector<int>& indices = VerticesToModifyIndex();

    auto* holder = Node().GetScript<platform::MeshHolder>();
    if (holder == nullptr) {
        platform::Log::Error("Deformat on '" + Node().Path() + "' has no MeshHolder to reshape");
        return;
    }
    mesh = holder->OwnMesh();
    mesh2 = meshFilter->SharedMesh();
    if (!mesh2) {
        platform::Log::Error("Deformat on '" + Node().Path() + "': the target holder has no mesh");
        return;
    }
    positionsTarget = mesh2->Vertices();
    displacedVertices = mesh->Vertices();
    // The pass reads a vertex and its target with the same index, so the two arrays must have
    // equal length.
    if (positionsTarget.size() != displacedVertices.size()) {
        platform::Log::Error("Deformat on '" + Node().Path() + "': the surface has " +
                             std::to_string(displacedVertices.size()) +
                             " vertices and the target " + std::to_string(positionsTarget.size()));
        return;
    }
    // Indices are checked once here because the pass uses them on raw pointers without a test. For
    // a surface of 100 vertices, 0 to 99 are accepted, while -1 or 100 stops the setup.
    for (const int index : indices) {
        if (index < 0 || static_cast<std::size_t>(index) >= displacedVertices.size()) {
            platform::Log::Error("Deformat on '" + Node().Path() + "': vertex index " +
                                 std::to_string(index) + " is outside the surface's " +
                                 std::to_string(displacedVertices.size()) + " vertices");
            return;
        }
    }
    // These flags go by position in the list, whereas m_Moved goes by vertex index. With the list
    // {7, 3}, vertex 3 uses m_FixedVertices[1] but m_Moved[3].
    m_FixedVertices.assign(indices.size(), false);
    x = 0;
    mesh->MarkDynamic();
    m_Moved.assign(displacedVertices.size(), 0);
    m_MovedList.clear();
    m_MovedList.reserve(indices.size());
    // At this moment the working copy and the mesh hold the same positions, so even the first
    // upload may write just the moved vertices.
    m_WrittenVersion = mesh->VertexVersion();
    const platform::Handle<gameflow::ScreenBase> playing =
        gameflow::ScreenManager::Instance()->ScreenByState(gameflow::GameStates::Playing);
    gs = playing ? dynamic_cast<gameflow::GameScreenCustom*>(playing.Get()) : nullptr;
    inverseMatrix = Node().WorldToLocalMatrix();
    m_Ready = true;
}

void Deformat::OnFrame() {
    if (!m_Ready || !gameflow::InputManager::Instance()->IsInputDown()) {
        return;
    }
    const platform::Ray ray =
        PointerRay(*gameflow::CameraManager::Instance()->GameCamera, GetEngine().InputNow());
    platform::RaycastHit hit;
    if (!platform::PhysicsWorld::Current().Raycast(
            ray, hit, platform::mathf::Infinity, static_cast<std::uint32_t>(m_DeformationLayer))) {
        return;
    }
    // The ratio is tested again in each frame because the surface can still be hit after
    // completion; from then on no vertex moves and no progress is sent.
    if (!hit.node->CompareTag(kSurfaceTag) || ratio >= 1.0f) {
        return;
    }
    DeformThisPlane2(hit.point);
    if (Updated) {
        UpdateMesh();
    }
}

void Deformat::DeformThisPlane2(platform::Vec3 PositionToDeform) {
    const std::vector<int>& indices = VerticesToModifyIndex();
    // m_FixedVertices was sized for the list as it stood at setup, so a list that has grown would
    // index past its end. The pass stops before it touches a vertex.
    if (indices.size() != m_FixedVertices.size()) {
        platform::Log::Error("Deformat on '" + Node().Path() +
                             "': the vertex index list changed during the step");
        return;
    }
    const platform::Vec3 p = inverseMatrix.MultiplyPoint3x4(PositionToDeform);
    // The fraction of the remaining way covered in this frame: a rate of 3 and a frame of 0.02 s
    // give 0.06, so a vertex 1 unit away ends 0.94 away. The clamp lets a long frame land on the
    // target at most, not beyond it.
    const float t = platform::mathf::Clamp01(pushAmount2 * GetEngine().Time().DeltaTime());
    const float inPlace = range * 0.5f;
    // For 200 listed vertices this is 196, so the 196th fixed vertex brings the ratio to 1.
    const float completeCount = static_cast<float>(indices.size()) * kCompleteShare;
    platform::Vec3* vertices = displacedVertices.data();
    const platform::Vec3* targets = positionsTarget.data();
    std::uint8_t* movedFlags = m_Moved.data();
    for (std::size_t i = 0; i < indices.size(); ++i) {
        const auto a = static_cast<std::size_t>(indices[i]);
        const platform::Vec3 v = vertices[a];
        const float dx = v.x - p.x;
        const float dy = v.y - p.y;
        // Written as a negated "less than" so that a distance that is not a number is skipped too.
        // A range of 0 moves nothing.
        if (!(dx * dx + dy * dy < range)) {
            continue;
        }
        const platform::Vec3 moved = v + (targets[a] - v) * t;
        vertices[a] = moved;
        // The flag admits a vertex to m_MovedList once, however many frames pass before the next
        // upload and even if the index list names it twice. The list therefore never outgrows the
        // capacity reserved at setup.
        if (movedFlags[a] == 0) {
            movedFlags[a] = 1;
            m_MovedList.push_back(static_cast<int>(a));
        }
        // Being fixed affects only the count; the vertex keeps approaching its target while it is
        // within reach. With a range of 0.5 the limit is a squared distance of 0.25, that is, 0.5
        // units from the target in all three axes.
        if ((moved - targets[a]).SqrMagnitude() <= inPlace && !m_FixedVertices[i]) {
            ++x;
            m_FixedVertices[i] = true;
            Updated = true;
            ratio = static_cast<float>(x) / completeCount;
            if (ratio >= 1.0f) {
                m_Tool->SetActive(false);
            }
            gs->UpdateProgressBar(ratio);
        }
    }
}

void Deformat::UpdateMesh() {
    // A partial write is correct only if the rest of the mesh still holds what this script last
    // wrote. Another version or a differing size breaks that, and the whole array is sent instead.
    if (mesh->VertexVersion() != m_WrittenVersion ||
        mesh->VertexCount() != displacedVertices.size() ||
        m_Moved.size() != displacedVertices.size()) {
        mesh->SetVertices(displacedVertices);
    } else {
        // Moved vertices in index order, as runs; a short gap joins two runs (its vertices are
        // unchanged, so copying them again costs little and writes the same values), which keeps
        // the runs few on a patch of interleaved rows.
        constexpr std::size_t kJoinGap = 8;
        // The list is in the order of first movement. The run building below needs ascending
        // indices, since it compares each index only with the last run.
        std::sort(m_MovedList.begin(), m_MovedList.end());
        m_MovedRuns.clear();
        for (const int index : m_MovedList) {
            const auto a = static_cast<std::size_t>(index);
            // Indices 10, 12, 21 and 40 give two runs: 12 is within 10 + 1 + 8, so the first run
            // grows to 3; 21 is exactly 10 + 3 + 8 and extends it to 12; 40 is beyond 10 + 12 + 8
            // and starts a run of its own.
            if (!m_MovedRuns.empty() &&
                a <= m_MovedRuns.back().first + m_MovedRuns.back().count + kJoinGap) {
                m_MovedRuns.back().count = a + 1 - m_MovedRuns.back().first;
            } else {
                m_MovedRuns.push_back({a, 1});
            }
        }
        mesh->SetVertices(displacedVertices, m_MovedRuns);
    }
    // Only the flags that were set are cleared, so the cost follows the size of the touched patch.
    // This has to come before the list is emptied.
    for (const int index : m_MovedList) {
        m_Moved[static_cast<std::size_t>(index)] = 0;
    }
    m_MovedList.clear();
    // Read after the write, so that this script's own upload is not taken for a change made
    // elsewhere.
    m_WrittenVersion = mesh->VertexVersion();
    Updated = false;
}

// The stored fields are the approach rate, the reach, the target holder, the ray layers and the
// tool. The rest is working state, rebuilt by setup or by the pass.
void Deformat::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    using platform::Field;
    using platform::FieldStore;
    Field(visitor, "displacedVertices", displacedVertices, FieldStore::Transient);
    Field(visitor, "pushAmount2", pushAmount2);
    Field(visitor, "range", range);
    Field(visitor, "mesh", mesh, FieldStore::Transient);
    Field(visitor, "meshFilter", meshFilter);
    Field(visitor, "mesh2", mesh2, FieldStore::Transient);
    Field(visitor, "ratio", ratio, FieldStore::Transient);
    Field(visitor, "m_FixedVertices", m_FixedVertices, FieldStore::Transient);
    Field(visitor, "x", x, FieldStore::Transient);
    Field(visitor, "gs", gs, FieldStore::Transient);
    Field(visitor, "m_DeformationLayer", m_DeformationLayer);
    Field(visitor, "positionsTarget", positionsTarget, FieldStore::Transient);
    Field(visitor, "m_Tool", m_Tool);
    Field(visitor, "Updated", Updated, FieldStore::Transient);
}

} // namespace crafting
