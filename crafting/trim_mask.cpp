// The mask's set-up on the material and its painting.
#include "crafting/trim_mask.h"

#include "platform/core/errors.h"
#include "platform/math/mathf.h"
#include "platform/media/material.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_node.h"
#include "platform/serialization/field_visitor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

namespace crafting {

namespace {
// Width of the disc's soft rim, as a share of its radius.
constexpr float kRim = 0.25f;
} // namespace

// The order matters: ShowUntrimmed writes to m_Mask through m_Placement, so the texture and the
// placement must both be settled before the grass is shown.
void TrimMask::OnEnabled() {
    if (resolution < 1) {
        throw platform::IndexOutOfRangeError("TrimMask on '" + Node().Path() +
                                             "': resolution must be at least 1");
    }
    platform::Material& material = *m_Renderer->SharedMaterial();
    platform::Texture* held = material.GetTexture(kMaskProperty).Get();
    // An empty slot and a texture of another kind both give null here, and both lead to a new mask
    // being created.
    auto* reusable = dynamic_cast<platform::Texture2D*>(held);
    if (reusable != nullptr && reusable->Width() == resolution &&
        reusable->Height() == resolution) {
        m_Mask = reusable;
    } else {
        m_Mask = &GetEngine().Assets().Create<platform::Texture2D>(
            resolution, resolution, platform::TextureFormat::Rgba8, "Trim mask");
        m_Mask->SetWrap(platform::WrapMode::Clamp);
        material.SetTexture(kMaskProperty, m_Mask);
    }
    const platform::Bounds bounds = m_Renderer->WorldBounds();
    const platform::Vec3 min = bounds.Min();
    const platform::Vec3 size = bounds.Size();
    // A flat axis gets scale 0 instead of a division by zero; Paint then finds a zero radius on
    // that axis and returns.
    const float sx = size.x > 0.0f ? 1.0f / size.x : 0.0f;
    const float sz = size.z > 0.0f ? 1.0f / size.z : 0.0f;
    // With bounds starting at x = -2 and 4 wide, the scale is 0.25 and the offset 0.5, so x = -2
    // maps to u = 0 and x = 2 to u = 1.
    m_Placement = platform::Vec4(sx, sz, -min.x * sx, -min.z * sz);
    material.SetVector(kMaskPlacement, m_Placement);

    m_Mask->Fill(platform::Rgba(0.0f, 0.0f, 0.0f, 1.0f));
    // Zero stands for no build shown, so the first build made later differs from it and
    // OnLateFrame draws it.
    m_ShownBuild = 0;
    if (m_Grass && m_Grass->Builds() > 0 && m_Grass->IsActiveAndEnabled()) {
        ShowUntrimmed(*m_Grass);
        m_ShownBuild = m_Grass->Builds();
    }
    m_Mask->Apply();
    // Passes made before this point count as painted, so the next late frame does not put an old
    // disc on the fresh mask.
    m_PaintedPasses = m_Tool ? m_Tool->MarkerPasses() : 0;
}

// Both halves compare a counter with the last value handled, so work is done only when it moved.
// The grass comes first because ShowUntrimmed rewrites the whole mask and would wipe out a disc
// painted before it in the same frame.
void TrimMask::OnLateFrame() {
    if (m_Mask && m_Grass && m_Grass->Builds() != m_ShownBuild) {
        m_ShownBuild = m_Grass->Builds();
        ShowUntrimmed(*m_Grass);
        m_Mask->Apply();
    }
    const BF_MowingTool* tool = m_Tool.Get();
    if (tool == nullptr || !m_Mask || tool->MarkerPasses() == m_PaintedPasses) {
        return;
    }
    m_PaintedPasses = tool->MarkerPasses();
    Paint(tool->LastPassCentre(), tool->distanceToFillMarkers);
}

// Needs the mask to exist. The world disc becomes an ellipse in texels when the bounds are not
// square: 256 texels over 4 by 8 units turn a radius of 0.5 into ru = 32 and rv = 16. Red is only
// ever raised here, so overlapping discs add up to the greatest cover.
void TrimMask::Paint(platform::Vec3 centre, float radius) {
    platform::Texture2D& mask = *m_Mask;
    const int side = mask.Width();
    const float res = static_cast<float>(side);
    // The disc in texel units; texel i covers [i, i + 1).
    const float cu = (centre.x * m_Placement.x + m_Placement.z) * res;
    const float cv = (centre.z * m_Placement.y + m_Placement.w) * res;
    const float ru = radius * m_Placement.x * res;
    const float rv = radius * m_Placement.y * res;
    // Written as negations so that NaN is turned away along with zero and negative radii; ru and
    // rv are divisors below.
    if (!(ru > 0.0f) || !(rv > 0.0f)) {
        return;
    }
    const int u0 = std::max(0, static_cast<int>(std::floor(cu - ru)));
    const int u1 = std::min(side - 1, static_cast<int>(std::ceil(cu + ru)));
    const int v0 = std::max(0, static_cast<int>(std::floor(cv - rv)));
    const int v1 = std::min(mask.Height() - 1, static_cast<int>(std::ceil(cv + rv)));
    // The rows below write the mask's own 8-bit texels in place, compared and rounded as any
    // colour written to it would be: the same bytes as through the float colours, without
    // decoding and encoding four channels per texel every pass. The loops skip only texels whose
    // result is known without the square root: already fully trimmed, outside the disc
    // (du² + dv² >= 1 means d >= 1, cover 0), or inside its solid core (du² + dv² <= 0.75², so
    // d <= 0.75 and (1 - d) / kRim >= 1, cover 1).
    const std::span<platform::Rgba8> texels = mask.Rgba8TexelsForWriting();
    m_ColumnOffsets.resize(static_cast<std::size_t>(u1 - u0 + 1));
    // The horizontal offset is the same on every row, so it is worked out once per column. Adding
    // 0.5 measures from the texel's centre: with cu = 10 and ru = 4, column 10 gets 0.125.
    for (int u = u0; u <= u1; ++u) {
        m_ColumnOffsets[static_cast<std::size_t>(u - u0)] =
            (static_cast<float>(u) + 0.5f - cu) / ru;
    }
    constexpr float kSolidCore = (1.0f - kRim) * (1.0f - kRim);
    bool changed = false;
    for (int v = v0; v <= v1; ++v) {
        const float dv = (static_cast<float>(v) + 0.5f - cv) / rv;
        const float dv2 = dv * dv;
        platform::Rgba8* row =
            texels.data() + static_cast<std::size_t>(v) * static_cast<std::size_t>(side);
        for (int u = u0; u <= u1; ++u) {
            platform::Rgba8& texel = row[u];
            if (texel.r == 255) {
                continue;
            }
            const float du = m_ColumnOffsets[static_cast<std::size_t>(u - u0)];
            const float q = du * du + dv2;
            if (q >= 1.0f) {
                continue;
            }
            std::uint8_t cover8 = 255;
            if (q > kSolidCore) {
                const float d = std::sqrt(q);
                // Cover falls from 1 at three quarters of the radius to 0 at the edge: d = 0.9
                // gives 0.1 / 0.25 = 0.4, stored as 102.
                const float cover = platform::mathf::Clamp01((1.0f - d) / kRim);
                if (cover <= 0.0f) {
                    continue;
                }
                cover8 = static_cast<std::uint8_t>(platform::mathf::RoundToInt(cover * 255.0f));
            }
            // Keeps the stronger value, so the soft rim of a later disc cannot lighten wool that
            // is already more trimmed.
            if (cover8 > texel.r) {
                texel.r = cover8;
                changed = true;
            }
        }
    }
    // A tool resting on wool it has already trimmed changes no texel and so costs no Apply.
    if (changed) {
        mask.Apply();
    }
}

// Needs m_Mask and m_Placement set, and drops any discs painted earlier. It leaves Apply to the
// caller; OnEnabled and OnLateFrame both call it afterwards.
void TrimMask::ShowUntrimmed(const BF_MowingManager& grass) {
    platform::Texture2D& mask = *m_Mask;
    mask.Fill(platform::Rgba(1.0f, 0.0f, 0.0f, 1.0f));
    const int side = mask.Width();
    const float res = static_cast<float>(side);
    const float n = static_cast<float>(std::max(1, grass.precisionValue));
    // A cell of the sampling grid, a little wider so that neighbouring cells join with no seam.
    constexpr float kCellOverlap = 1.25f;
    // Half a cell, widened: bounds 4 wide with n = 100 give 0.04 * 1.25 * 0.5 = 0.025, which is
    // 1.6 texels on a 256 mask spanning the same 4 units.
    const platform::Vec3 cell = grass.grassBounds.Size() * (kCellOverlap * 0.5f / n);
    const float hu = cell.x * m_Placement.x * res;
    const float hv = cell.z * m_Placement.y * res;
    const std::span<platform::Rgba8> texels = mask.Rgba8TexelsForWriting();
    for (const platform::Vec3& marker : grass.markersPos) {
        const float cu = (marker.x * m_Placement.x + m_Placement.z) * res;
        const float cv = (marker.z * m_Placement.y + m_Placement.w) * res;
        const int u0 = std::max(0, static_cast<int>(std::floor(cu - hu)));
        // The last texel the cell touches: cu = 10 and hu = 1.6 end at 11.6, inside texel 11, so
        // the columns are 8 to 11. Paint needs no such -1, since its distance test discards the
        // extra texels.
        const int u1 = std::min(side - 1, static_cast<int>(std::ceil(cu + hu)) - 1);
        const int v0 = std::max(0, static_cast<int>(std::floor(cv - hv)));
        const int v1 = std::min(mask.Height() - 1, static_cast<int>(std::ceil(cv + hv)) - 1);
        for (int v = v0; v <= v1; ++v) {
            platform::Rgba8* row =
                texels.data() + static_cast<std::size_t>(v) * static_cast<std::size_t>(side);
            for (int u = u0; u <= u1; ++u) {
                row[u].r = 0;
            }
        }
    }
}

// The texture, placement and counters are left out because OnEnabled sets them afresh.
void TrimMask::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    using platform::Field;
    Field(visitor, "m_Renderer", m_Renderer);
    Field(visitor, "m_Tool", m_Tool);
    Field(visitor, "resolution", resolution);
    Field(visitor, "m_Grass", m_Grass);
}

} // namespace crafting
