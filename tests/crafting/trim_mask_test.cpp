// The trimmed-wool mask: set on the wool's material over its world bounds, painted where the tool
// mowed, cleared (in the same texture) when enabled again.
#include "crafting/trim_mask.h"
#include "tests/crafting/mowing_fixture.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace crafting::testing
