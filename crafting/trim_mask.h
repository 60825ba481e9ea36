// TrimMask: the trimmed-wool look. It keeps a mask texture on the material of the wool's renderer
// ("_TrimMask", red = trimmed) and paints into it, after every frame's marker pass of the mowing
// tool, a soft disc of the tool's reach at the pass centre: the area the score counts as mown.
// The renderer draws the wool shorter and denser where the mask is set.
//
// The mask is laid over the world's horizontal plane, not the mesh's texture coordinates (the
// tools sample straight down): "_TrimMask_ST" maps world (x, z) to mask (u, v) over the
// renderer's world bounds when the mask is enabled. Enabling clears the mask (a new level starts
// untrimmed; the material is a shared asset that outlives the scene), reusing the texture already
// there when its size fits. Put it on a node that stays active after the trim step, so the wool
// stays trimmed.
//
// With `m_Grass` set, each time that mowing manager builds its markers (when the trim step
// begins) the mask turns trimmed everywhere but where a marker lies: each marker leaves its grid
// cell untrimmed. So the long wool on screen is exactly what the score still counts, and the bare
// pad around the creature - which carries no marker - never looks like wool left to find. Relies on
// the renderer's shared material, the mowing tool's pass record and the mowing manager's markers.
#pragma once

#include "crafting/bf_mowing_manager.h"
#include "crafting/bf_mowing_tool.h"
#include "platform/media/renderer.h"
#include "platform/media/texture.h"
#include "platform/scene/node_script.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace crafting {

class TrimMask : public platform::NodeScript {
    TUFT_SCRIPT(TrimMask)
public:
    static constexpr std::string_view kMaskProperty = "_TrimMask";
    static constexpr std::string_view kMaskPlacement = "_TrimMask_ST";

    // The wool's renderer, whose shared material gets the mask.
    platform::Handle<platform::Renderer> m_Renderer;
    platform::Handle<BF_MowingTool> m_Tool;
    // The score whose markers are the untrimmed wool; none: the whole mask starts untrimmed.
    platform::Handle<BF_MowingManager> m_Grass;
    // Texels along each side of the mask.
    int resolution = 256;

    // The mask, once enabled.
    platform::Handle<platform::Texture2D> Mask() const { return m_Mask; }
    // Paints a trimmed disc of world radius `radius` around the world point `centre`.
    void Paint(platform::Vec3 centre, float radius);

    void OnEnabled() override;
    void OnLateFrame() override;
    void VisitFields(platform::FieldVisitor& visitor) override;

private:
    // Trimmed everywhere, then each of the grass's markers' cells untrimmed.
    void ShowUntrimmed(const BF_MowingManager& grass);

    platform::Handle<platform::Texture2D> m_Mask;
    // World (x, z) to mask (u, v): u = x * m_Placement.x + m_Placement.z, likewise v from z.
    platform::Vec4 m_Placement;
    std::uint64_t m_PaintedPasses = 0;
    // The grass's marker build the mask shows.
    std::uint64_t m_ShownBuild = 0;
    // Each painted column's offset from the disc centre in radii, kept between passes.
    std::vector<float> m_ColumnOffsets;
};

} // namespace crafting
