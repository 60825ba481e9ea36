// The world-space variant in its scene: vertices within reach of the hit move one fixed step's
// share each frame with a hit, the mesh and the collision mesh follow, and the level's mesh stays.
#include "crafting/deformate_optmized.h"
#include "platform/physics/mesh_collider.h"
#include "tests/crafting/felt_fixture.h"

#include <gtest/gtest.h>

namespace crafting::testing {
namespace {

using platform::Vec3;

using DeformateOptmizedTest = FeltFixture;

TEST_F(DeformateOptmizedTest, MovesWhatIsWithinReachAndKeepsTheColliderInStep) {
    // Near the touch at pad-local (0, 0): two seam copies and a third vertex; one far away.
    const PadShape shape{
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.2f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}},
        {{0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 2.0f}, {0.2f, 0.0f, 1.0f}, {4.0f, 0.0f, 1.0f}},
        {}};
    DeformateOptmized* felt = nullptr;
    platform::MeshCollider* collider = nullptr;
    Load(shape, [&](platform::SceneNode& node) {
        collider = &node.AddScript<platform::MeshCollider>();
        felt = &node.AddScript<DeformateOptmized>();
        felt->pushAmount2 = 25.0f; // half the way per 0.02 s fixed step
        felt->range = 1.0f;
        felt->meshFilter = target;
    });
    Frame();
    ExpectNoErrors();
    Press({0.0f, 0.0f, 0.0f});
    const std::uint64_t version = felt->mesh->VertexVersion();
    Frame(0.005); // the share is per fixed step whatever the frame's length
    const std::vector<Vec3>& moved = felt->displacedVertices;
    EXPECT_NEAR(moved[0].z, 0.5f, 1e-5f);
    EXPECT_NEAR(moved[1].z, 1.0f, 1e-5f) << "the second seam copy moves toward its own target";
    EXPECT_NEAR(moved[2].z, 0.5f, 1e-5f);
    EXPECT_EQ(moved[3], shape.start[3]);
    EXPECT_GT(felt->mesh->VertexVersion(), version);
    EXPECT_EQ(felt->mesh->Vertices(), moved);
    EXPECT_EQ(collider->SharedMesh(), felt->mesh);
    EXPECT_EQ(startMesh->Vertices(), shape.start);
}

} // namespace
} // namespace crafting::testing
