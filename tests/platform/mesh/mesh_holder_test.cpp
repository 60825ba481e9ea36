// The holder's shared mesh versus its own instance: a change to the shared mesh shows on every
// holder, a change to an own instance on its holder only.
#include "platform/mesh/mesh_holder.h"
#include "platform/scene/engine.h"

#include <gtest/gtest.h>

namespace platform::testing {
namespace {

class MeshHolders : public ::testing::Test {
protected:
    MeshHolders() { engine.SetConsoleLogging(false); }

    MeshHolder& Holder(const char* name) { return engine.CreateNode(name).AddScript<MeshHolder>(); }

    Engine engine;
};

TEST_F(MeshHolders, SharedMeshChangesShowOnEveryHolder) {
    Mesh& shared = engine.Assets().Create<Mesh>("Letter");
    shared.SetVertices(std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    MeshHolder& a = Holder("A");
    MeshHolder& b = Holder("B");
    a.SetSharedMesh(&shared);
    b.SetSharedMesh(&shared);

    // Neither holder is told of this rewrite. Both refer to the same Mesh object, so the new z of
    // 5 reads back through each.
    shared.SetVertices(std::vector<Vec3>{{0, 0, 5}, {1, 0, 5}, {0, 1, 5}});
    EXPECT_EQ(a.SharedMesh()->Vertices()[0], Vec3(0, 0, 5));
    EXPECT_EQ(b.SharedMesh()->Vertices()[0], Vec3(0, 0, 5));
}

TEST_F(MeshHolders, OwnInstanceIsACopyOnlyItsHolderSees) {
    Mesh& shared = engine.Assets().Create<Mesh>("Letter");
    shared.SetVertices(std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    shared.SetTriangles({0, 1, 2});
    MeshHolder& a = Holder("A");
    MeshHolder& b = Holder("B");
    a.SetSharedMesh(&shared);
    b.SetSharedMesh(&shared);

    // The first call copies the held mesh, adds " (Instance)" to its name and puts the copy in the
    // holder. From here SharedMesh() on this holder returns the copy, so the original is reachable
    // only through the local reference or the other holder.
    Handle<Mesh> own = a.OwnMesh();
    EXPECT_EQ(own->Name(), "Letter (Instance)");
    EXPECT_EQ(own->Vertices(), shared.Vertices());
    EXPECT_EQ(own->Triangles(), shared.Triangles());
    EXPECT_EQ(a.OwnMesh(), own) << "made once";
    EXPECT_EQ(a.SharedMesh(), own) << "the holder shows its instance from then on";
    EXPECT_TRUE(a.HasOwnMesh());

    // Writing through the handle must leave vertex 0 at the origin both in the source mesh and in
    // what b shows, which proves the vertex data was duplicated and not shared.
    own->SetVertices(std::vector<Vec3>{{9, 9, 9}, {1, 0, 0}, {0, 1, 0}});
    EXPECT_EQ(shared.Vertices()[0], Vec3(0, 0, 0));
    EXPECT_EQ(b.SharedMesh()->Vertices()[0], Vec3(0, 0, 0));

    // A newly set shared mesh replaces the instance; asking again copies the new one.
    Mesh& other = engine.Assets().Create<Mesh>("Other");
    a.SetSharedMesh(&other);
    EXPECT_FALSE(a.HasOwnMesh());
    Handle<Mesh> second = a.OwnMesh();
    EXPECT_NE(second, own);
    EXPECT_EQ(second->Name(), "Other (Instance)");
}

TEST_F(MeshHolders, WithoutAMeshTheOwnInstanceStartsEmpty) {
    MeshHolder& holder = Holder("Planet");
    // Counted after the holder exists, so the difference of one below is the empty mesh that
    // OwnMesh() registers among the engine's assets.
    const std::size_t assetsBefore = engine.Assets().Count();
    Handle<Mesh> own = holder.OwnMesh();
    // An assertion, not an expectation, because the next line dereferences the handle.
    ASSERT_TRUE(own);
    EXPECT_EQ(own->VertexCount(), 0u);
    EXPECT_EQ(engine.Assets().Count(), assetsBefore + 1);

    Mesh& built = engine.Assets().Create<Mesh>("Procedural Grid");
    // This replaces the empty instance made above. The check compares addresses, so returning a
    // copy of the grid would fail.
    holder.SetOwnMesh(&built);
    EXPECT_EQ(holder.OwnMesh(), &built) << "an own mesh set by a script is not copied";
}

TEST_F(MeshHolders, MeshVersionBumpsWhenTheHeldMeshIsReplaced) {
    Mesh& shared = engine.Assets().Create<Mesh>("Letter");
    MeshHolder& holder = Holder("A");
    // The starting value is not part of the contract, so the checks are relative to it.
    const auto v0 = holder.MeshVersion();
    holder.SetSharedMesh(&shared);
    holder.SetSharedMesh(&shared);
    EXPECT_EQ(holder.MeshVersion(), v0 + 1) << "setting the same mesh again changes nothing";
    // Making the instance swaps the held mesh for its copy, so it counts as a replacement and adds
    // the second step.
    holder.OwnMesh();
    EXPECT_EQ(holder.MeshVersion(), v0 + 2);
}

} // namespace
} // namespace platform::testing
