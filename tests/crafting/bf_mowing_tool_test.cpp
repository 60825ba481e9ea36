// The mowing tool: what the probe finds, the marker pass by horizontal distance, standing still,
// and the clippings check after leaving the markers.
#include "crafting/bf_mowing_tool.h"
#include "platform/physics/box_collider.h"
#include "tests/crafting/mowing_fixture.h"

#include <gtest/gtest.h>

namespace crafting::testing {
namespace {

using platform::Vec3;

class MowingToolTest : public MowingFixture {
protected:
    // Moves the tool by `step` along x each frame for `frames` frames.
    void Glide(Vec3 step, int frames) {
        for (int i = 0; i < frames; ++i) {
            mower->Node().SetPosition(mower->Node().Position() + step);
            Frame();
        }
    }
};

TEST_F(MowingToolTest, RemovesMarkersByHorizontalDistanceWhateverTheHeightKeepingTheRestInOrder) {
    LoadGame();
    AddGrass(2);
    AddTool({0.0f, 0.3f, 0.0f});
    grass->markersPos = {Vec3(0.3f, 40.0f, 0.0f), Vec3(3.0f, 0.0f, 0.0f),  Vec3(0.0f, -30.0f, 0.4f),
                         Vec3(0.0f, 0.0f, 0.6f),  Vec3(0.3f, 40.0f, 0.0f), Vec3(-3.0f, 0.0f, 1.0f)};
    // The first frame has no particles yet to tell motion by; the second mows.
    Frame();
    EXPECT_EQ(grass->markersPos.size(), 6u);
    Frame();
    const std::vector<Vec3> kept{Vec3(3.0f, 0.0f, 0.0f), Vec3(0.0f, 0.0f, 0.6f),
                                 Vec3(-3.0f, 0.0f, 1.0f)};
    EXPECT_EQ(grass->markersPos, kept);
    EXPECT_FLOAT_EQ(mower->closestMarker, 0.3f);
    EXPECT_EQ(mower->LastMown(), 3);
    EXPECT_EQ(mower->mM.Get(), grass);
    ExpectNoErrors();
}

TEST_F(MowingToolTest, OverANodeWithoutAManagerBothEmittersStop) {
    LoadGame();
    AddGrass(4);
    platform::SceneNode& bare = engine.CreateNode("Path");
    bare.SetLayer(kGrassLayer);
    bare.SetPosition({10.0f, 0.0f, 0.0f});
    bare.AddScript<platform::BoxCollider>().SetSize({2.0f, 0.1f, 2.0f});
    AddTool({0.0f, 0.3f, 0.0f});
    clippings->Play();
    Frame();
    EXPECT_TRUE(mower->pS->IsEmitting());
    mower->Node().SetPosition({10.0f, 0.3f, 0.0f});
    Frame();
    EXPECT_FALSE(mower->mM);
    EXPECT_FALSE(mower->pS->IsEmitting());
    EXPECT_FALSE(clippings->IsEmitting());
    ExpectNoErrors();
}

TEST_F(MowingToolTest, AProbeThatHitsNothingKeepsTheLastGrass) {
    LoadGame();
    AddGrass(4);
    AddTool({0.0f, 0.3f, 0.0f});
    Frame();
    ASSERT_EQ(mower->mM.Get(), grass);
    // Far off the grass, moving (so not standing still): still this grass, measured from there.
    Glide({0.1f, 0.0f, 0.0f}, 1);
    const std::size_t left = grass->markersPos.size();
    mower->Node().SetPosition({50.0f, 0.3f, 0.0f});
    Frame();
    EXPECT_EQ(mower->mM.Get(), grass);
    EXPECT_TRUE(mower->pS->IsEmitting());
    EXPECT_GT(mower->closestMarker, 40.0f);
    EXPECT_EQ(grass->markersPos.size(), left);
}

TEST_F(MowingToolTest, StandingStillStopsTheEmittersAndMovingOnRestartsThem) {
    LoadGame();
    AddGrass(8);
    AddTool({-1.5f, 0.3f, 0.0f});
    Frame();
    clippings->Play();
    // Still for 0.4 s and a little more: a particle that old is still under the tool.
    for (int i = 0; i < 43; ++i) {
        Frame();
    }
    EXPECT_FALSE(mower->pS->IsEmitting());
    EXPECT_FALSE(clippings->IsEmitting());
    const std::size_t left = grass->markersPos.size();
    Frame();
    EXPECT_EQ(grass->markersPos.size(), left) << "no pass while standing still";
    // Moving at 2 units a second: the old particles are left behind.
    Glide({0.02f, 0.0f, 0.0f}, 30);
    EXPECT_TRUE(mower->pS->IsEmitting());
    EXPECT_LT(grass->markersPos.size(), left);
    ExpectNoErrors();
}

TEST_F(MowingToolTest, AStoppedEmitterWhoseParticlesDiedIsPlayedAgainSoMovingCounts) {
    LoadGame();
    AddGrass(8);
    AddTool({-1.5f, 0.3f, 0.0f}, 0.5f);
    // Standing still well past the particles' lifetime.
    for (int i = 0; i < 200; ++i) {
        Frame();
    }
    const std::size_t left = grass->markersPos.size();
    Glide({0.02f, 0.0f, 0.0f}, 40);
    EXPECT_TRUE(mower->pS->IsEmitting());
    EXPECT_LT(grass->markersPos.size(), left) << "the tool mows again once it moves";
}

class ClippingsCheckTest : public MowingToolTest {
protected:
    // Particles that never reach 0.4 s of age: the tool is never standing still here.
    void SetUpNearAndFar() {
        LoadGame();
        AddGrass(4);
        AddTool({0.0f, 0.3f, 0.0f}, 0.3f);
        grass->markersPos = {Vec3(0.0f, 0.0f, 0.0f)};
        Frame();
        Frame();
    }
    void PlaceTool(float x) { mower->Node().SetPosition({x, 0.3f, 0.0f}); }
};

TEST_F(ClippingsCheckTest, TheClippingsStop02SecondsAfterTheToolLeavesEveryMarker) {
    SetUpNearAndFar();
    grass->markersPos = {Vec3(0.0f, 0.0f, 0.0f)};
    // Near (within twice the reach, outside the reach): the clippings play.
    PlaceTool(0.9f);
    Frame();
    EXPECT_TRUE(clippings->IsEmitting());
    // Far: the check starts, and the clippings keep playing until it ends.
    PlaceTool(1.5f);
    Frame();
    EXPECT_TRUE(mower->isWaiting);
    for (int i = 0; i < 19; ++i) {
        Frame();
        ASSERT_TRUE(clippings->IsEmitting()) << "frame " << i;
    }
    Frame();
    Frame();
    EXPECT_FALSE(clippings->IsEmitting());
    EXPECT_FALSE(mower->isWaiting);
    ExpectNoErrors();
}

TEST_F(ClippingsCheckTest, ComingBackWithinTheWaitKeepsThemPlaying) {
    SetUpNearAndFar();
    grass->markersPos = {Vec3(0.0f, 0.0f, 0.0f)};
    PlaceTool(0.9f);
    Frame();
    PlaceTool(1.5f);
    Frame();
    ASSERT_TRUE(mower->isWaiting);
    PlaceTool(0.9f);
    for (int i = 0; i < 25; ++i) {
        Frame();
    }
    EXPECT_FALSE(mower->isWaiting);
    EXPECT_TRUE(clippings->IsEmitting());
}

TEST_F(ClippingsCheckTest, AToolDisabledDuringTheCheckCanStartItAgain) {
    SetUpNearAndFar();
    PlaceTool(1.5f);
    Frame();
    ASSERT_TRUE(mower->isWaiting);
    mower->Node().SetActive(false);
    mower->Node().SetActive(true);
    EXPECT_FALSE(mower->isWaiting);
    Frame();
    EXPECT_TRUE(mower->isWaiting);
}

} // namespace
} // namespace crafting::testing
