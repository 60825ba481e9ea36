// The marker grid, its two acceptance tests, and the texture copy the mask test reads.
#include "crafting/bf_mowing_manager.h"

#include "crafting/bf_mowing_ui.h"
#include "gameflow/game_manager.h"
#include "platform/core/errors.h"
#include "platform/math/mathf.h"
#include "platform/media/material.h"
#include "platform/media/mesh_renderer.h"
#include "platform/media/render_target.h"
#include "platform/mesh/mesh_holder.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/engine.h"
#include "platform/serialization/field_visitor.h"

#include <string>

namespace crafting {

namespace {

// Gives the renderer or throws, never null. Both builders call it after ClearMarkers, so a throw
// leaves the marker list empty while totalMarker and the build count still describe the previous
// build.
platform::MeshRenderer& RendererOf(const platform::SceneNode& node) {
    auto* renderer = node.GetScript<platform::MeshRenderer>();
    if (renderer == nullptr) {
        throw platform::MissingReferenceError("BF_MowingManager: '" + node.Path() +
                                              "' has no MeshRenderer");
    }
    return *renderer;
}

} // namespace

void BF_MowingManager::OnEnabled() {
    gameflow::ConcreteScript<BF_MowingUI>(gameflow::GameManager::Instance()->MowingUI)
        .mowingManager = this;
    // The grassy part only: on a surface without a grass mask that is the whole surface, and on
    // one with a mask the bare areas - which show no wool to trim - can never hold the score back.
    CreateMowingMarker2(true, precisionValue);
}

// clear() alone would keep the capacity, hence the shrink request. totalMarker is left alone and
// holds the old count until CastGrid writes the new one.
void BF_MowingManager::ClearMarkers() {
    markersPos.clear();
    markersPos.shrink_to_fit();
}

// Walks the grid from the bounds' max corner towards the min corner, row by row in z and column by
// column in x. Callers must set grassBounds and empty markersPos first, since hits are appended
// and the final size becomes totalMarker.
template <class Accept>
void BF_MowingManager::CastGrid(bool isDebugShown, int n, Accept accept) {
    const platform::Vec3 min = grassBounds.Min();
    const platform::Vec3 max = grassBounds.Max();
    const auto mask = static_cast<std::uint32_t>(layerMask);
    const float count = static_cast<float>(n);
    const platform::Vec3 down(0.0f, -1.0f, 0.0f);
    platform::PhysicsWorld& physics = platform::PhysicsWorld::Current();
    const platform::SceneNode* self = &Node();
    // A negative n cast to size_t would ask for an enormous reserve. With n of zero or less the
    // loops do nothing either, and the build ends with no markers. Otherwise n x n is the most
    // that can be added, so the list never regrows while casting.
    if (n > 0) {
        markersPos.reserve(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
    }
    for (int r = 0; r < n; ++r) {
        const float z =
            max.z + platform::mathf::Clamp01(static_cast<float>(r) / count) * (min.z - max.z);
        for (int c = 0; c < n; ++c) {
            if (isDebugShown) {
                debugShown = true;
            }
            // The fraction is c / n, so the max edge is sampled and the min edge is not: with n =
            // 10 and x from -1 to 1, c = 0 gives 1 and c = 9 gives 1 + 0.9 x -2 = -0.8.
            const float x =
                max.x + platform::mathf::Clamp01(static_cast<float>(c) / count) * (min.x - max.x);
            platform::RaycastHit hit;
            // The ray covers world heights 5 down to -45. A hit reported on another node gives no
            // marker, and accept comes last so that it sees only triangle indices and texture
            // coordinates from this node.
            if (physics.Raycast(platform::Vec3(x, kRayHeight, z), down, hit, kRayLength, mask) &&
                hit.node.Get() == self && accept(hit)) {
                markersPos.push_back(hit.point);
            }
        }
    }
    // Fixed here as the whole that later removals are measured against. The build count moves even
    // when no marker was placed.
    totalMarker = static_cast<int>(markersPos.size());
    ++m_Builds;
}

// Accepts every hit on the node. The mask fields are not touched and keep what the masked builder
// last stored.
void BF_MowingManager::CreateMowingMarker(bool isDebugShown, int n) {
    ClearMarkers();
    grassGO = &Node();
    grassBounds = RendererOf(Node()).WorldBounds();
    CastGrid(isDebugShown, n, [](const platform::RaycastHit&) { return true; });
}

void BF_MowingManager::CreateMowingMarker2(bool isDebugShown, int n) {
    ClearMarkers();
    grassGO = &Node();
    platform::MeshRenderer& renderer = RendererOf(Node());
    grassBounds = renderer.WorldBounds();

    const platform::Material* material = renderer.SharedMaterial().Get();
    const platform::Handle<platform::Texture> mask =
        material != nullptr ? material->GetTexture("_NoGrassTex") : nullptr;
    // Cleared first so that a rebuild without a mask does not test against the copy from an
    // earlier build. A mask can only come from a non-null material, so GetVector below needs no
    // check of its own.
    noGrassTex = nullptr;
    if (mask) {
        noGrassTex = &duplicateTexture(*mask);
        noGrassCoordOffset = material->GetVector("_MainTex_ST");
    }
    useVP = material != nullptr ? material->GetFloat("_UseVP") : 0.0f;

    // Colours are the drawn mesh's; the hit triangle is the collision mesh's.
    const auto* holder = Node().GetScript<platform::MeshHolder>();
    const platform::Mesh* mesh = holder != nullptr ? holder->SharedMesh().Get() : nullptr;
    const auto* collider = Node().GetScript<platform::MeshCollider>();
    // The vertex number is looked up in the collision mesh but used in the drawn mesh's colours,
    // so both meshes must number their vertices alike.
    const platform::Mesh* collision =
        collider != nullptr && collider->SharedMesh() ? collider->SharedMesh().Get() : mesh;
    const platform::Texture2D* copy = noGrassTex.Get();
    const platform::Vec4 st = noGrassCoordOffset;
    CastGrid(isDebugShown, n, [&](const platform::RaycastHit& hit) {
        // Vertex colours take precedence over the mask texture. A mesh without colours then
        // accepts every hit, even when a mask copy exists.
        if (useVP != 0.0f) {
            if (mesh == nullptr || mesh->Colors().empty()) {
                return true;
            }
            return collision != nullptr &&
                   IsGrassByColor(collision->Triangles(), mesh->Colors(), hit.triangleIndex);
        }
        if (copy != nullptr) {
            return IsGrassByMask(*copy, st, hit.textureCoord);
        }
        return true;
    });
}

bool BF_MowingManager::IsGrassByColor(std::span<const int> triangles,
                                      std::span<const platform::Rgba> colors, int triangleIndex) {
    if (triangleIndex < 0) {
        return false;
    }
    // Three indices per triangle: triangle 4 starts at entry 12, and that one corner decides for
    // the whole triangle.
    const std::size_t entry = static_cast<std::size_t>(triangleIndex) * 3;
    if (entry >= triangles.size()) {
        return false;
    }
    const int vertex = triangles[entry];
    return vertex >= 0 && static_cast<std::size_t>(vertex) < colors.size() &&
           colors[static_cast<std::size_t>(vertex)].g >= kGrassThreshold;
}

// The offset is added before tiling is applied: tiling 2, offset 0.5 and u = 0.25 give 2 x 0.75 x
// 2048 = column 3072. The scale does not follow the mask's own size, and the indices reach
// GetPixel unwrapped and unclamped.
bool BF_MowingManager::IsGrassByMask(const platform::Texture2D& mask, platform::Vec4 tilingOffset,
                                     platform::Vec2 uv) {
    const int column =
        platform::mathf::RoundToInt(tilingOffset.x * (uv.x + tilingOffset.z) * kMaskSampleScale);
    const int row =
        platform::mathf::RoundToInt(tilingOffset.y * (uv.y + tilingOffset.w) * kMaskSampleScale);
    return mask.GetPixel(column, row).r >= kGrassThreshold;
}

platform::Texture2D& BF_MowingManager::duplicateTexture(const platform::Texture& source) {
    platform::RenderTarget& renderTex =
        platform::RenderTarget::GetTemporary(source.Width(), source.Height(), 0);
    platform::RenderTarget::Blit(source, renderTex);
    // ReadPixels reads from the active target, so the temporary one is made active for the read.
    // The previous target is put back before the temporary is released, so that a released target
    // is never left active.
    const platform::Handle<platform::RenderTarget> previous = platform::RenderTarget::Active();
    platform::RenderTarget::SetActive(&renderTex);
    platform::Texture2D& readableText =
        platform::Engine::Current().Assets().Create<platform::Texture2D>(source.Width(),
                                                                         source.Height());
    readableText.ReadPixels({0, 0, renderTex.Width(), renderTex.Height()}, 0, 0);
    readableText.Apply();
    platform::RenderTarget::SetActive(previous);
    platform::RenderTarget::ReleaseTemporary(renderTex);
    return readableText;
}

void BF_MowingManager::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    using platform::Field;
    using platform::FieldStore;
    Field(visitor, "layerMask", layerMask);
    Field(visitor, "MaxPercentage", MaxPercentage);
    Field(visitor, "precisionValue", precisionValue);
    Field(visitor, "marginError", marginError);
    Field(visitor, "grassGO", grassGO, FieldStore::Transient);
    Field(visitor, "noGrassTex", noGrassTex, FieldStore::Transient);
    Field(visitor, "noGrassCoordOffset", noGrassCoordOffset, FieldStore::Transient);
    Field(visitor, "useVP", useVP, FieldStore::Transient);
    Field(visitor, "markersPos", markersPos, FieldStore::Transient);
    Field(visitor, "totalMarker", totalMarker, FieldStore::Transient);
    Field(visitor, "debugShown", debugShown, FieldStore::Transient);
}

} // namespace crafting
