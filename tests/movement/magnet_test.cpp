// Magnet: which items it gathers, the pull and its growing speed, the arrival radius, the edges
// of both radii, and switching it off and on.
#include "movement/physics/magnet.h"
#include "tests/movement/movement_fixture.h"

#include <string>

namespace VexmorLibrary::Tools::Physics {
namespace {

using platform::Vec3;

constexpr int kPieceLayer = 8;

class MagnetTest : public movement_testing::MovementTest {
protected:
    MagnetTest() {
        // The mask holds one bit per layer, so 1 << 8 selects layer 8 alone. It is set before any
        // frame runs, because the items are gathered at the first one.
        magnet.m_LayerMask = 1 << kPieceLayer;
        magnet.enableMagnet(true);
    }
    platform::SceneNode& Piece(const char* name, Vec3 at, int layer = kPieceLayer) {
        platform::SceneNode& piece = engine.CreateNode(name);
        piece.SetLayer(layer);
        piece.SetPosition(at);
        return piece;
    }

    platform::SceneNode& node = engine.CreateNode("Magnet");
    Magnet& magnet = node.AddScript<Magnet>();
};

TEST_F(MagnetTest, GathersTheActiveNodesOfItsLayersOnceBeforeTheFirstFrame) {
    Piece("A", {1, 0, 0});
    Piece("Other layer", {1, 0, 0}, 3);
    Piece("Inactive", {1, 0, 0}).SetActive(false);
    Piece("B", {2, 0, 0});
    Frame();
    ASSERT_EQ(magnet.m_listItems.size(), 2u);
    EXPECT_EQ(magnet.m_listItems[0].target->Name(), "A");
    EXPECT_EQ(magnet.m_listItems[1].target->Name(), "B");
    EXPECT_EQ(magnet.m_listItems[1].transform.Get(), magnet.m_listItems[1].target.Get());
    Piece("Late", {1, 0, 0});
    Frame();
    EXPECT_EQ(magnet.m_listItems.size(), 2u) << "nodes made later are never gathered";
    // With -1 all mask bits are set: the magnet's own node, A, Other layer, B and Late make five,
    // and Inactive is still left out.
    magnet.layerMask(-1);
    EXPECT_EQ(magnet.FindGameObjectsWithLayers().size(), 5u) << "every active node, itself too";
}

struct EdgeCase {
    std::string name;
    float distance;
    float expectedDistance; // after one frame of 0.1 s at speed 3
    float expectedSpeed;
    // When true, the two expected values are not read, because the test returns before it compares
    // them.
    bool destroyed;
};

class MagnetEdges : public MagnetTest, public ::testing::WithParamInterface<EdgeCase> {};

// Arrival is judged on the distance before the pull: from 0.1 the piece ends the frame at 0.07,
// already under the arrival radius, and is still in the list.
TEST_P(MagnetEdges, PullsInsideTheRadiusAndDestroysInsideTheArrivalRadius) {
    const EdgeCase& c = GetParam();
    platform::SceneNode& piece = Piece("Piece", {0, 0, c.distance});
    Frame(0.1);
    if (c.destroyed) {
        EXPECT_TRUE(magnet.m_listItems.empty());
        EXPECT_EQ(engine.FindNode("Piece"), nullptr);
        return;
    }
    ASSERT_EQ(magnet.m_listItems.size(), 1u);
    EXPECT_NEAR(piece.Position().z, c.expectedDistance, 1e-5f);
    EXPECT_FLOAT_EQ(magnet.m_listItems[0].speed, c.expectedSpeed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MagnetEdges,
    ::testing::Values(EdgeCase{"Outside", 6.0f, 6.0f, 3.0f, false},
                      // Exactly at the radius: not pulled, the speed kept.
                      EdgeCase{"AtTheRadius", 5.0f, 5.0f, 3.0f, false},
                      // 30 % of the way at speed 3 over 0.1 s; the speed grows by 0.1.
                      EdgeCase{"Inside", 4.0f, 2.8f, 3.1f, false},
                      // Exactly at the arrival radius: pulled, not destroyed.
                      EdgeCase{"AtTheArrivalRadius", 0.1f, 0.07f, 3.1f, false},
                      EdgeCase{"InsideTheArrivalRadius", 0.09f, 0.0f, 0.0f, true}),
    [](const ::testing::TestParamInfo<EdgeCase>& param) { return param.param.name; });

TEST_F(MagnetTest, PullsHarderEveryFrameAndDestroysOnArrivalInListOrder) {
    // A handle, not a reference, because the node dies during the frame below and the handle then
    // reads as false.
    const platform::Handle<platform::SceneNode> near(&Piece("Near", {0, 0, 0.05f}));
    platform::SceneNode& far = Piece("Far", {0, 0, 4});
    // Made last, so the list runs Near, Far, Nearer: both ends leave in one frame, and Far must be
    // neither skipped nor dropped while its neighbours are removed.
    Piece("Nearer", {0, 0.01f, 0});
    engine.Time().SetMaximumDeltaTime(1.0f);
    Frame(0.1);
    ASSERT_EQ(magnet.m_listItems.size(), 1u);
    EXPECT_EQ(magnet.m_listItems[0].target.Get(), &far);
    EXPECT_FALSE(near) << "destroyed at the end of the frame";
    // Speed 3.1, then 3.2... The fraction reaches 1 once speed × dt does: the node lands on the
    // magnet and is destroyed the frame after.
    int frames = 1;
    // From 4 the distance goes 2.8, 1.932, 1.314 and on to about 0.094 after nine frames, which is
    // under the arrival radius, so the list empties in the tenth. The limit of 100 keeps a failure
    // from looping forever.
    while (!magnet.m_listItems.empty() && frames < 100) {
        Frame(0.1);
        ++frames;
    }
    EXPECT_TRUE(magnet.m_listItems.empty());
    EXPECT_LT(frames, 40);
}

TEST_F(MagnetTest, SwitchedOffItemsKeepPositionAndSpeedUntilSwitchedOn) {
    platform::SceneNode& piece = Piece("Piece", {0, 0, 4});
    Frame(0.1);
    const Vec3 pulled = piece.Position();
    magnet.enableMagnet(false);
    Frames(5, 0.1);
    EXPECT_EQ(piece.Position(), pulled);
    EXPECT_FLOAT_EQ(magnet.m_listItems[0].speed, 3.1f);
    magnet.enableMagnet(true);
    // The pull uses the speed from before its growth: 2.8 × (1 - 3.1 × 0.1) = 1.932, while the
    // speed goes on to 3.2.
    Frame(0.1);
    EXPECT_NEAR(piece.Position().z, pulled.z * (1.0f - 0.31f), 1e-5f) << "resumes at speed 3.1";
    EXPECT_FLOAT_EQ(magnet.m_listItems[0].speed, 3.2f);
}

TEST_F(MagnetTest, AnItemDestroyedElsewhereIsDroppedNotPulled) {
    platform::SceneNode& gone = Piece("Gone", {0, 0, 3});
    Piece("Kept", {0, 0, 3});
    Frame(0.1);
    // Destroyed between two frames, so the magnet's next pass meets an entry whose target is
    // already gone; it has to remove it without logging an error.
    engine.DestroyImmediate(gone);
    Frame(0.1);
    ASSERT_EQ(magnet.m_listItems.size(), 1u);
    EXPECT_EQ(magnet.m_listItems[0].target->Name(), "Kept");
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
}

} // namespace
} // namespace VexmorLibrary::Tools::Physics
