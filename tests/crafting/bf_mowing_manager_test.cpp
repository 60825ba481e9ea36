// The marker grid: where it samples, what a ray must hit to leave a marker, the masked build's two
// grass tests, and the texture copy it reads the mask from.
#include "crafting/bf_mowing_manager.h"
#include "platform/media/render_target.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "tests/crafting/mowing_fixture.h"

#include <gtest/gtest.h>

namespace crafting::testing {
namespace {

using platform::Rgba;
using platform::Vec3;

class MowingManagerTest : public MowingFixture {};

TEST_F(MowingManagerTest, TheGridStartsAtTheMaximumCornerAndStopsOneCellShortOfTheMinimum) {
    LoadGame();
    AddGrass(4, 8, 2.0f, 1.5f);
    ASSERT_EQ(grass->totalMarker, 16);
    ASSERT_EQ(grass->markersPos.size(), 16u);
    EXPECT_EQ(grass->grassGO.Get(), &grass->Node());
    EXPECT_TRUE(grass->debugShown);
    // Rows from max z, columns from max x, a quarter of the 4-unit box apart.
    EXPECT_EQ(grass->markersPos[0], Vec3(2.0f, 1.5f, 2.0f));
    EXPECT_EQ(grass->markersPos[1], Vec3(1.0f, 1.5f, 2.0f));
    EXPECT_EQ(grass->markersPos[4], Vec3(2.0f, 1.5f, 1.0f));
    EXPECT_EQ(grass->markersPos[15], Vec3(-1.0f, 1.5f, -1.0f));
    // Built again: the same set replaces the old one.
    grass->markersPos.resize(3);
    grass->CreateMowingMarker(false, 2);
    EXPECT_EQ(grass->totalMarker, 4);
    ExpectNoErrors();
}

TEST_F(MowingManagerTest, ARayThatFirstHitsAnotherColliderOnTheMaskAddsNoMarker) {
    LoadGame();
    // A fence post on the grass layer over the grid point (0, 0), and another above (1, 1) on a
    // layer the rays ignore.
    platform::SceneNode& post = engine.CreateNode("Post");
    post.SetLayer(kGrassLayer);
    post.SetPosition({0.0f, 1.0f, 0.0f});
    post.AddScript<platform::BoxCollider>().SetSize({0.2f, 1.0f, 0.2f});
    platform::SceneNode& cloud = engine.CreateNode("Cloud");
    cloud.SetPosition({1.0f, 2.0f, 1.0f});
    cloud.AddScript<platform::BoxCollider>().SetSize({0.2f, 0.2f, 0.2f});
    AddGrass(4);
    EXPECT_EQ(grass->totalMarker, 15);
    for (const Vec3& m : grass->markersPos) {
        EXPECT_FALSE(m.x == 0.0f && m.z == 0.0f) << "a marker under the post";
    }
    ExpectNoErrors();
}

TEST_F(MowingManagerTest, GrassOutsideTheRaysReachHasNoMarkers) {
    LoadGame();
    AddGrass(4, 8, 2.0f, 5.5f);
    EXPECT_EQ(grass->totalMarker, 0);
    platform::SceneNode& low = AddGrass(4, 8, 2.0f, -44.0f);
    EXPECT_EQ(low.GetScript<BF_MowingManager>()->totalMarker, 16);
}

TEST(MowingMask, TheColourTestReadsTheFirstVertexOfTheHitTriangle) {
    const std::vector<int> triangles{0, 1, 2, 3, 0, 1, 5, 0, 1};
    const std::vector<Rgba> colors{Rgba(0, 1, 0, 1), Rgba(0, 0, 0, 1), Rgba(0, 0, 0, 1),
                                   Rgba(0, 0.19f, 0, 1)};
    EXPECT_TRUE(BF_MowingManager::IsGrassByColor(triangles, colors, 0));
    EXPECT_FALSE(BF_MowingManager::IsGrassByColor(triangles, colors, 1)) << "green below 0.2";
    EXPECT_FALSE(BF_MowingManager::IsGrassByColor(triangles, colors, 2))
        << "vertex 5 has no colour";
    EXPECT_FALSE(BF_MowingManager::IsGrassByColor(triangles, colors, 3)) << "no such triangle";
    EXPECT_FALSE(BF_MowingManager::IsGrassByColor(triangles, colors, -1));
}

TEST(MowingMask, TheTextureTestTakesTheNearestTexelWithHalvesToEven) {
    platform::Texture2D mask(4, 1);
    mask.SetPixel(0, 0, Rgba(1, 0, 0, 1));
    mask.SetPixel(2, 0, Rgba(0.2f, 0, 0, 1));
    // Two texels across the whole u range (x scale 2 / 2048): u = 0.25 lands on 0.5.
    const platform::Vec4 st(2.0f / 2048.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_TRUE(BF_MowingManager::IsGrassByMask(mask, st, {0.25f, 0.3f})) << "0.5 goes to 0";
    EXPECT_FALSE(BF_MowingManager::IsGrassByMask(mask, st, {0.5f, 0.3f}));
    EXPECT_TRUE(BF_MowingManager::IsGrassByMask(mask, st, {0.75f, 0.3f})) << "1.5 goes to 2";
    // The offset is added before scaling.
    const platform::Vec4 shifted(2.0f / 2048.0f, 0.0f, 0.5f, 0.0f);
    EXPECT_TRUE(BF_MowingManager::IsGrassByMask(mask, shifted, {0.25f, 0.0f})) << "1.5 goes to 2";
}

class MaskedBuildTest : public MowingFixture {
protected:
    // Grass with a manager that builds nothing when enabled (precision 0), for the masked build.
    platform::SceneNode& MaskedGrass() {
        platform::SceneNode& node = AddGrass(0, 2, 2.0f);
        grass = &node.AddScript<BF_MowingManager>();
        grass->layerMask = static_cast<int>(kGrassMask);
        material = node.GetScript<platform::MeshRenderer>()->SharedMaterial().Get();
        mesh = node.GetScript<platform::MeshHolder>()->SharedMesh().Get();
        return node;
    }

    // How many of the 4 x 4 grid's rays hit a triangle of `triangles` whose first vertex has a
    // green colour in `colors`: the grid points are cast here one by one.
    static int GreenHits(const std::vector<int>& triangles, const std::vector<Rgba>& colors) {
        int count = 0;
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 4; ++c) {
                platform::RaycastHit hit;
                const Vec3 origin(2.0f - static_cast<float>(c), 5.0f, 2.0f - static_cast<float>(r));
                if (!platform::PhysicsWorld::Current().Raycast(origin, Vec3(0, -1, 0), hit, 50.0f,
                                                               kGrassMask)) {
                    ADD_FAILURE() << "no hit at " << c << ", " << r;
                    continue;
                }
                const int first = triangles[static_cast<std::size_t>(hit.triangleIndex) * 3];
                count += static_cast<std::size_t>(first) < colors.size() &&
                                 colors[static_cast<std::size_t>(first)].g >= 0.2f
                             ? 1
                             : 0;
            }
        }
        return count;
    }

    platform::Material* material = nullptr;
    platform::Mesh* mesh = nullptr;
};

TEST_F(MaskedBuildTest, WithoutAMaskEveryHitIsGrass) {
    LoadGame();
    MaskedGrass();
    grass->CreateMowingMarker2(false, 4);
    EXPECT_EQ(grass->totalMarker, 16);
    EXPECT_FALSE(grass->noGrassTex);
    EXPECT_EQ(grass->useVP, 0.0f);
}

TEST_F(MaskedBuildTest, VertexColoursKeepOnlyTheGrassyTriangles) {
    LoadGame();
    MaskedGrass();
    material->SetFloat("_UseVP", 1.0f);
    // Without colours every hit counts.
    grass->CreateMowingMarker2(false, 4);
    EXPECT_EQ(grass->totalMarker, 16);
    // Green on the left column of vertices only.
    std::vector<Rgba> colors(mesh->VertexCount(), Rgba(1, 0.1f, 0, 1));
    for (std::size_t i = 0; i < colors.size(); ++i) {
        if (mesh->Vertices()[i].x < 0.0f) {
            colors[i] = Rgba(0, 1, 0, 1);
        }
    }
    mesh->SetColors(colors);
    grass->CreateMowingMarker2(false, 4);
    const int expected = GreenHits(mesh->Triangles(), colors);
    EXPECT_GT(expected, 0);
    EXPECT_LT(expected, 16);
    EXPECT_EQ(grass->totalMarker, expected);
}

TEST_F(MaskedBuildTest, AHitTriangleWhoseFirstVertexHasNoColourGivesNoMarker) {
    LoadGame();
    platform::SceneNode& node = MaskedGrass();
    material->SetFloat("_UseVP", 1.0f);
    // The drawn mesh has colours for 4 vertices, all green; the collision mesh is a finer grid
    // whose triangles mostly start at vertices beyond them.
    auto& drawn = engine.Assets().Create<platform::Mesh>("Drawn");
    drawn.SetVertices({Vec3(-2, 0, -2), Vec3(2, 0, -2), Vec3(-2, 0, 2), Vec3(2, 0, 2)});
    drawn.SetTriangles({0, 2, 1, 1, 2, 3});
    drawn.SetColors(std::vector<Rgba>(4, Rgba(0, 1, 0, 1)));
    drawn.RecalculateBounds();
    node.GetScript<platform::MeshHolder>()->SetSharedMesh(&drawn);
    platform::Mesh& fine = GridMesh(engine, 4, 2.0f);
    node.GetScript<platform::MeshCollider>()->SetSharedMesh(&fine);
    grass->CreateMowingMarker2(false, 4);
    const int expected = GreenHits(fine.Triangles(), drawn.Colors());
    EXPECT_GT(expected, 0);
    EXPECT_LT(expected, 16);
    EXPECT_EQ(grass->totalMarker, expected);
}

TEST_F(MaskedBuildTest, TheNoGrassTextureIsReadThroughACopyWithTheMaterialsTiling) {
    LoadGame();
    MaskedGrass();
    // Red (grass) on the left half of u only; the mask is 2048 wide so one texel is one unit of
    // the sampling scale.
    auto& noGrass = engine.Assets().Create<platform::Texture2D>(2048, 4);
    for (int x = 0; x < 1024; ++x) {
        for (int y = 0; y < 4; ++y) {
            noGrass.SetPixel(x, y, Rgba(1, 0, 0, 1));
        }
    }
    noGrass.SetReadable(false);
    material->SetTexture("_NoGrassTex", &noGrass);
    material->SetVector("_MainTex_ST", platform::Vec4(1.0f, 0.0f, 0.0f, 0.0f));
    grass->CreateMowingMarker2(false, 4);
    ASSERT_TRUE(grass->noGrassTex);
    EXPECT_NE(grass->noGrassTex.Get(), &noGrass);
    EXPECT_TRUE(grass->noGrassTex->IsReadable());
    EXPECT_EQ(grass->noGrassCoordOffset, platform::Vec4(1.0f, 0.0f, 0.0f, 0.0f));
    // u = (x + 2) / 4: grid columns at x = 2, 1, 0, -1 give u = 1, 0.75, 0.5, 0.25, so texels
    // 2048 (which wraps round to 0), 1536, 1024 and 512: grass at x = 2 and x = -1 only.
    EXPECT_EQ(grass->totalMarker, 8);
    for (const Vec3& m : grass->markersPos) {
        EXPECT_TRUE(m.x == 2.0f || m.x == -1.0f) << m.x;
    }
}

TEST_F(MaskedBuildTest, TheTextureCopyRestoresTheActiveTargetAndReleasesTheTemporaryOne) {
    LoadGame();
    auto& source = engine.Assets().Create<platform::Texture2D>(3, 2);
    source.SetPixel(2, 1, Rgba(0.5f, 0.25f, 1.0f, 1.0f));
    source.SetReadable(false);
    auto& previous = engine.Assets().Create<platform::RenderTarget>(1, 1);
    platform::RenderTarget::SetActive(&previous);
    platform::Texture2D& copy = BF_MowingManager::duplicateTexture(source);
    EXPECT_EQ(copy.Width(), 3);
    EXPECT_EQ(copy.Height(), 2);
    EXPECT_EQ(copy.GetPixel(2, 1), Rgba::FromRgba8(Rgba(0.5f, 0.25f, 1.0f, 1.0f).ToRgba8()));
    EXPECT_EQ(platform::RenderTarget::Active().Get(), &previous);
    // The temporary target went back to the pool: the next one of that size is the same.
    platform::RenderTarget& again = platform::RenderTarget::GetTemporary(3, 2);
    platform::RenderTarget::ReleaseTemporary(again);
    platform::RenderTarget& third = platform::RenderTarget::GetTemporary(3, 2);
    EXPECT_EQ(&again, &third);
    platform::RenderTarget::ReleaseTemporary(third);
    ExpectNoErrors();
}

} // namespace
} // namespace crafting::testing
