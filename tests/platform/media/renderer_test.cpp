// Renderer bounds in world space (mesh and sprite) and sprite placement.
#include "platform/media/mesh_renderer.h"
#include "platform/media/sprite_renderer.h"
#include "platform/mesh/mesh_holder.h"
#include "platform/scene/engine.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace platform::testing {
namespace {

// Checks the boxes that renderers report, comparing vectors per component within 1e-5 because
// rotation leaves small rounding errors. Mesh bounds start from the vertices and pass through the
// node's scale, rotation and parent; sprite bounds are worked out from the rect, pivot and pixels
// per unit.
void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

class Renderers : public ::testing::Test {
protected:
    Renderers() { engine.SetConsoleLogging(false); }
    Engine engine;
};

TEST_F(Renderers, MeshRendererWorldBoundsFollowTheNode) {
    Mesh& mesh = engine.Assets().Create<Mesh>("Box");
    // The first two vertices already span the full box from -1 to 1; the third is there to
    // complete a triangle.
    mesh.SetVertices(std::vector<Vec3>{{-1, -1, -1}, {1, 1, 1}, {1, -1, 1}});
    mesh.SetTriangles({0, 1, 2});
    SceneNode& parent = engine.CreateNode("Parent");
    parent.SetPosition({10, 0, 0});
    SceneNode& node = engine.CreateNode("Box", &parent);
    node.SetLocalScale({2, 1, 1});
    node.SetLocalEulerAngles({0, 0, 90});
    // The renderer is never handed the mesh; it finds it through the holder on the same node.
    node.AddScript<MeshHolder>().SetSharedMesh(&mesh);
    auto& renderer = node.AddScript<MeshRenderer>();

    const Bounds world = renderer.WorldBounds();
    ExpectNear(world.center, {10, 0, 0});
    // Scaled to 4 x 2 x 2, then turned a quarter about z: 2 wide, 4 tall.
    ExpectNear(world.Size(), {2, 4, 2});
}

TEST_F(Renderers, MeshRendererWithoutAMeshReportsAPoint) {
    SceneNode& node = engine.CreateNode("Empty");
    node.SetPosition({1, 2, 3});
    auto& renderer = node.AddScript<MeshRenderer>();
    ExpectNear(renderer.WorldBounds().center, {1, 2, 3});
    ExpectNear(renderer.WorldBounds().Size(), {0, 0, 0});
}

TEST_F(Renderers, SpriteBoundsComeFromRectPivotAndPixelsPerUnit) {
    // The texture is larger than the rect on purpose: sizing by the whole texture would give 2.56
    // x 1.28 units instead of 2 x 1.
    Texture2D& tex = engine.Assets().Create<Texture2D>(256, 128);
    // A 200 x 100 rect at 100 pixels per unit is 2 x 1 units; pivot at the bottom-left corner.
    Sprite& sprite =
        engine.Assets().Create<Sprite>(&tex, Rect{0, 0, 200, 100}, Vec2{0, 0}, 100.0f, "Letter");
    EXPECT_EQ(sprite.PivotPixels(), Vec2(0, 0));
    auto& renderer = engine.CreateNode("Outline").AddScript<SpriteRenderer>();
    renderer.SetSprite(&sprite);
    ExpectNear(renderer.LocalBounds().Min(), {0, 0, 0});
    ExpectNear(renderer.LocalBounds().Max(), {2, 1, 0});
    // Flipping mirrors about the pivot, so 0 to 2 becomes -2 to 0. A centred pivot would leave the
    // bounds unchanged and hide the effect.
    renderer.SetFlipX(true);
    ExpectNear(renderer.LocalBounds().Min(), {-2, 0, 0});

    // The rect would end at x = 100 + 200 = 300, beyond the 256 pixel width. The next line refuses
    // zero pixels per unit.
    EXPECT_THROW(Sprite(&tex, Rect{100, 0, 200, 100}), std::invalid_argument);
    EXPECT_THROW(Sprite(&tex, Rect{0, 0, 10, 10}, {0.5f, 0.5f}, 0.0f), std::invalid_argument);
    const Sprite whole(&tex);
    EXPECT_EQ(whole.TextureRect(), (Rect{0, 0, 256, 128}));
}

} // namespace
} // namespace platform::testing
