// The trimmed-wool mask: set on the wool's material over its world bounds, painted where the tool
// mowed, cleared (in the same texture) when enabled again.
#include "crafting/trim_mask.h"
#include "platform/math/mathf.h"
#include "tests/crafting/mowing_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <span>
#include <vector>

namespace crafting::testing {
namespace {

using platform::Vec3;

class TrimMaskTest : public MowingFixture {
protected:
    void SetUpMask() {
        LoadGame();
        platform::SceneNode& grassNode = AddGrass(16);
        AddTool({-1.0f, 0.3f, 0.0f});
        platform::SceneNode& node = engine.CreateNode("Look");
        node.SetActive(false);
        mask = &node.AddScript<TrimMask>();
        mask->m_Renderer = grassNode.GetScript<platform::MeshRenderer>();
        mask->m_Tool = mower;
        mask->resolution = 64;
        node.SetActive(true);
        material = mask->m_Renderer->SharedMaterial().Get();
    }
    // The mask's red at a world point of the grass (the grid spans -2..2 in x and z).
    float TrimmedAt(float x, float z) const {
        const int u = static_cast<int>((x + 2.0f) / 4.0f * 64.0f);
        const int v = static_cast<int>((z + 2.0f) / 4.0f * 64.0f);
        return mask->Mask()->GetPixel(u, v).r;
    }

    TrimMask* mask = nullptr;
    platform::Material* material = nullptr;
};

TEST_F(TrimMaskTest, LiesOnTheMaterialOverTheRenderersWorldBounds) {
    SetUpMask();
    ASSERT_TRUE(mask->Mask());
    EXPECT_EQ(material->GetTexture(TrimMask::kMaskProperty).Get(), mask->Mask().Get());
    EXPECT_EQ(material->GetVector(TrimMask::kMaskPlacement),
              platform::Vec4(0.25f, 0.25f, 0.5f, 0.5f));
    EXPECT_EQ(TrimmedAt(0.0f, 0.0f), 0.0f);
    ExpectNoErrors();
}

TEST_F(TrimMaskTest, PaintsTheToolsReachWhereItMowedAndNothingElse) {
    SetUpMask();
    // Gliding along x at z = 0 from x = -1 to x = 1.
    for (int i = 0; i < 100; ++i) {
        mower->Node().SetPosition(Vec3(-1.0f + 0.02f * static_cast<float>(i), 0.3f, 0.0f));
        Frame();
    }
    EXPECT_GT(mower->MarkerPasses(), 50u);
    EXPECT_EQ(TrimmedAt(0.0f, 0.0f), 1.0f);
    EXPECT_EQ(TrimmedAt(0.5f, 0.3f), 1.0f) << "within the 0.5 reach";
    EXPECT_EQ(TrimmedAt(0.0f, 1.0f), 0.0f) << "beyond the reach";
    EXPECT_EQ(TrimmedAt(1.8f, 0.0f), 0.0f) << "past the end of the stroke";
    // Enabled again (the next level): the same texture, cleared.
    const platform::Texture2D* before = mask->Mask().Get();
    mask->Node().SetActive(false);
    mask->Node().SetActive(true);
    EXPECT_EQ(mask->Mask().Get(), before);
    EXPECT_EQ(TrimmedAt(0.0f, 0.0f), 0.0f);
    ExpectNoErrors();
}

// Every texel of overlapping discs against the disc's formula, texel by texel: the solid core,
// the soft rim (rounded to the stored byte), the outside, and a texel never lowered by a later,
// weaker pass.
TEST_F(TrimMaskTest, PaintsEachTexelAsTheDiscsSoftRimSays) {
    SetUpMask();
    std::vector<std::uint8_t> expected(64 * 64, 0);
    const auto paint = [&](float x, float z, float radius) {
        mask->Paint(Vec3(x, 0.0f, z), radius);
        // The placement maps -2..2 to 0..1: texel units are 16 per world unit.
        const float cu = (x * 0.25f + 0.5f) * 64.0f;
        const float cv = (z * 0.25f + 0.5f) * 64.0f;
        const float r = radius * 0.25f * 64.0f;
        for (int v = 0; v < 64; ++v) {
            for (int u = 0; u < 64; ++u) {
                const float du = (static_cast<float>(u) + 0.5f - cu) / r;
                const float dv = (static_cast<float>(v) + 0.5f - cv) / r;
                const float cover =
                    platform::mathf::Clamp01((1.0f - std::sqrt(du * du + dv * dv)) / 0.25f);
                const auto byte =
                    static_cast<std::uint8_t>(platform::mathf::RoundToInt(cover * 255.0f));
                std::uint8_t& texel = expected[static_cast<std::size_t>(v * 64 + u)];
                texel = std::max(texel, byte);
            }
        }
    };
    paint(0.13f, -0.21f, 0.7f);
    paint(0.61f, 0.05f, 0.45f);
    paint(-1.9f, 1.95f, 0.3f); // clipped by the mask's corner
    int rim = 0;
    const std::span<const platform::Rgba8> texels = mask->Mask()->Rgba8Texels();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(texels[i].r, expected[i]) << "texel " << i % 64 << ", " << i / 64;
        rim += expected[i] > 0 && expected[i] < 255 ? 1 : 0;
    }
    EXPECT_GT(rim, 50) << "the discs have soft rims to compare";
}

} // namespace
} // namespace crafting::testing
