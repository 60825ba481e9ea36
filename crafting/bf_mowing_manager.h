// BF_MowingManager: the trimming step's score keeper on the grass node (which carries a mesh
// renderer, a mesh holder and a collider). Each time it is enabled it registers with the game
// manager's mowing label and samples the grass with a square grid of downward rays from world
// height 5, keeping every hit on its own collider as a marker; the mowing tool removes the
// markers it passes over, and the label scores the share removed.
//
// The second builder reads a grass mask - the material's "_NoGrassTex" (red, through a readable
// copy) or the mesh's vertex colours (green) when "_UseVP" is set - so that bare areas carry no
// markers. Enabling uses it: without a mask it samples the whole surface as the first builder
// does, and with one no marker lies where no wool is shown to be trimmed. The markers stay fixed in
// number (`totalMarker`) until the next build while `markersPos` only shrinks. Relies on the
// physics world, the renderer's world bounds and material, the engine's render targets and the game
// manager's `MowingUI` role.
#pragma once

#include "platform/math/rgba.h"
#include "platform/math/vec2.h"
#include "platform/math/vec3.h"
#include "platform/math/vec4.h"
#include "platform/media/texture.h"
#include "platform/mesh/bounds.h"
#include "platform/scene/node_script.h"
#include "platform/scene/scene_node.h"

#include <cstdint>
#include <span>
#include <vector>

namespace crafting {

class BF_MowingManager : public platform::NodeScript {
    TUFT_SCRIPT(BF_MowingManager)
public:
    // World height the sampling rays start from, their length, and the mask's sampling scale.
    static constexpr float kRayHeight = 5.0f;
    static constexpr float kRayLength = 50.0f;
    static constexpr float kMaskSampleScale = 2048.0f;
    static constexpr float kGrassThreshold = 0.2f;

    // Layers the sampling rays consider, one bit per layer.
    int layerMask = 0;
    // Remaining share of markers at which the raw score is 0.
    float MaxPercentage = 1.0f;
    // Grid resolution: precisionValue x precisionValue rays.
    int precisionValue = 10;
    // Remaining share at which the raw score reaches 1, and the margin taken off the shown score.
    float marginError = 0.2f;
    platform::Handle<platform::SceneNode> grassGO;
    // The readable copy of the material's no-grass mask (masked building only).
    platform::Handle<platform::Texture2D> noGrassTex;
    // The material's tiling (x, y) and offset (z, w).
    platform::Vec4 noGrassCoordOffset;
    // Non-zero: the mask comes from the vertex colours.
    float useVP = 0.0f;
    // World bounds of the grass renderer at the last build.
    platform::Bounds grassBounds;
    // The remaining markers, world positions.
    std::vector<platform::Vec3> markersPos;
    // Number of markers right after the last build.
    int totalMarker = 0;
    bool debugShown = false;

    // Marker builds so far: a look that follows the markers redraws when this moves.
    std::uint64_t Builds() const { return m_Builds; }

    // Markers from the whole surface.
    void CreateMowingMarker(bool isDebugShown, int precisionValue);
    // Markers from the grassy part of the surface only.
    void CreateMowingMarker2(bool isDebugShown, int precisionValue);
    // Empties markersPos and releases its spare capacity.
    void ClearMarkers();
    void changeDebugState(bool isShown) { debugShown = isShown; }
    // A readable copy of `source`, drawn through a temporary render target.
    static platform::Texture2D& duplicateTexture(const platform::Texture& source);

    // The masked build's two tests of one hit. Vertex colours: the first vertex of triangle
    // `triangleIndex` of `triangles` (the collision mesh's list) has a colour in `colors` with
    // green at least 0.2. Mask texture: the texel nearest to tilingOffset.xy x (uv +
    // tilingOffset.zw) x 2048 (halves to even) has red at least 0.2.
    static bool IsGrassByColor(std::span<const int> triangles,
                               std::span<const platform::Rgba> colors, int triangleIndex);
    static bool IsGrassByMask(const platform::Texture2D& mask, platform::Vec4 tilingOffset,
                              platform::Vec2 uv);

    void OnEnabled() override;
    void VisitFields(platform::FieldVisitor& visitor) override;

private:
    std::uint64_t m_Builds = 0;
    // Casts the grid, adding each hit on this node's collider that `accept` lets through.
    template <class Accept>
    void CastGrid(bool isDebugShown, int n, Accept accept);
};

} // namespace crafting
