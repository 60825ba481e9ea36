// Assets made at run time for a node go with it: a scene that makes mesh and material instances
// for its nodes leaves the registry as it found it once it is unloaded, however often it loads.
#include "platform/assets/asset_registry.h"
#include "platform/media/material.h"
#include "platform/media/mesh_renderer.h"
#include "platform/mesh/mesh_holder.h"
#include "platform/scene/engine.h"

#include <gtest/gtest.h>

namespace platform::testing {
namespace {

class AssetLifetime : public ::testing::Test {
protected:
    AssetLifetime() {
        engine.SetConsoleLogging(false);
        // The lambda in the build list goes on using letter and wool after this constructor
        // returns. That works because they refer to assets in the registry, not to locals, and no
        // node owns them, so unloading a scene leaves them in place.
        Mesh& letter = engine.Assets().Create<Mesh>("Letter");
        letter.SetVertices(std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
        letter.SetTriangles({0, 1, 2});
        Material& wool = engine.Assets().Create<Material>(Handle<Shader>(), "Wool");
        engine.SetBuildList({{"Level", [&letter, &wool](Engine& e, Scene& s) {
                                  // As a level does: each creature node copies the letter to
                                  // deform it and gets its own material to tint.
                                  for (int i = 0; i < 3; ++i) {
                                      SceneNode& node = e.CreateNode("Creature", s);
                                      auto& holder = node.AddScript<MeshHolder>();
                                      holder.SetSharedMesh(&letter);
                                      holder.OwnMesh();
                                      auto& renderer = node.AddScript<MeshRenderer>();
                                      // The shared material has to be in slot 0 before
                                      // OwnMaterialAt(0) can make the node's own instance from it.
                                      renderer.SetSharedMaterials({Handle<Material>(&wool)});
                                      renderer.OwnMaterialAt(0);
                                  }
                                  // This holder has no shared mesh to copy, so OwnMesh makes a new
                                  // one, the seventh asset of a load.
                                  e.CreateNode("Builder", s).AddScript<MeshHolder>().OwnMesh();
                                  return true;
                              }}});
    }

    Engine engine;
};

TEST_F(AssetLifetime, LiveCountReturnsToItsLevelAfterEverySceneReload) {
    // Taken after the constructor has run, so it already includes Letter and Wool, and the seven
    // added by a load are instances only.
    const std::size_t before = engine.Assets().LiveCount();
    ASSERT_TRUE(engine.LoadSceneNow(0));
    const std::size_t loaded = engine.Assets().LiveCount();
    EXPECT_EQ(loaded, before + 7) << "three mesh and three material instances and one built mesh";
    Handle<Mesh> firstInstance = engine.FindNode("Creature")->GetScript<MeshHolder>()->OwnMesh();

    for (int reload = 0; reload < 5; ++reload) {
        // LoadScene leaves the load to the step that follows, unlike LoadSceneNow above. With five
        // rounds, even one asset left behind per load would push the counts past the first level.
        engine.LoadScene(0);
        engine.Step(0.02);
        EXPECT_EQ(engine.Assets().LiveCount(), loaded) << "after reload " << reload;
        EXPECT_EQ(engine.Assets().Count(), loaded) << "memory released too, reload " << reload;
    }
    EXPECT_FALSE(firstInstance) << "the first scene's instance went with it";
    EXPECT_TRUE(engine.FindNode("Creature")->GetScript<MeshHolder>()->OwnMesh());
}

TEST_F(AssetLifetime, InstancesOfSurvivorsAndAssetsWithoutOwnerStay) {
    ASSERT_TRUE(engine.LoadSceneNow(0));
    SceneNode& keeper = *engine.FindNode("Builder");
    // Keeps this Builder through the load, which also creates a second one, so the test goes on
    // using its reference rather than another search by name.
    keeper.MarkSurviveSceneLoads();
    Handle<Mesh> kept = keeper.GetScript<MeshHolder>()->OwnMesh();
    Handle<Mesh> free(&engine.Assets().Create<Mesh>("Made by a script, owned by nobody"));

    engine.LoadScene(0);
    engine.Step(0.02);
    EXPECT_TRUE(kept) << "its node survived the load";
    EXPECT_TRUE(free);

    // No step follows: the mesh must go within this call, while the ownerless one stays.
    engine.DestroyImmediate(keeper);
    EXPECT_FALSE(kept) << "gone with its node, outside any pass too";
    EXPECT_TRUE(free);
}

TEST_F(AssetLifetime, AnInstanceOutlivesItsHolderButNotItsNode) {
    ASSERT_TRUE(engine.LoadSceneNow(0));
    SceneNode& node = *engine.FindNode("Creature");
    Handle<Mesh> own = node.GetScript<MeshHolder>()->OwnMesh();
    // Destroys only the script, not its node. The instance belongs to the node, so it lasts until
    // the node itself is destroyed and a step has run.
    engine.Destroy(*node.GetScript<MeshHolder>());
    engine.Step(0.02);
    EXPECT_TRUE(own) << "a collider on the node may still use it";
    engine.Destroy(node);
    engine.Step(0.02);
    EXPECT_FALSE(own);
}

} // namespace
} // namespace platform::testing
