// The cutting score: the plane chosen by the target's rotation, each vertex marked once, progress
// past 1 under a limit below 1, a far point, and the pointer feed.
#include "crafting/cut_calculation.h"
#include "crafting/cut_pointer_feed.h"
#include "platform/physics/mesh_collider.h"
#include "tests/crafting/felt_fixture.h"

#include <gtest/gtest.h>

namespace crafting::testing {
namespace {

using platform::Vec3;

class CutCalculationTest : public FeltFixture {
protected:
    // A surface node turned by `rotation`, holding `vertices` (one triangle at least), with the
    // cutting score set to `range` and `limit` and the fixture's tool node.
    void LoadCut(const std::vector<Vec3>& vertices, platform::Quat rotation, float range,
                 float limit) {
        PadShape shape;
        shape.start = {Vec3()};
        shape.target = {Vec3()};
        shape.listed = {0};
        Load(shape, [](platform::SceneNode&) {});
        platform::SceneNode& node = engine.CreateNode("Surface");
        node.SetActive(false);
        node.SetRotation(rotation);
        node.SetLayer(kFeltLayer);
        auto& mesh = engine.Assets().Create<platform::Mesh>("Cut surface");
        mesh.SetVertices(vertices);
        std::vector<int> triangles;
        for (int i = 0; i + 2 < static_cast<int>(vertices.size()); i += 3) {
            triangles.insert(triangles.end(), {i, i + 1, i + 2});
        }
        mesh.SetTriangles(triangles);
        mesh.RecalculateBounds();
        holder = &node.AddScript<platform::MeshHolder>();
        holder->SetSharedMesh(&mesh);
        node.AddScript<platform::MeshCollider>();
        cut = &node.AddScript<CutCalculation>();
        cut->m_TargetMesh = holder;
        cut->range = range;
        cut->m_RationLimit = limit;
        cut->m_ToolObject = tool;
        node.SetActive(true);
        Frame();
        ExpectNoErrors();
    }

    platform::MeshHolder* holder = nullptr;
    CutCalculation* cut = nullptr;
};

// Vertices apart along local y only: one is near a point in local XY, the other in local XZ.
const std::vector<Vec3> kPlaneProbe{Vec3(0, 0, 0), Vec3(0, 1, 0), Vec3(1, 0, 5)};

TEST_F(CutCalculationTest, AnUnrotatedTargetIsMeasuredInItsLocalXZPlane) {
    LoadCut(kPlaneProbe, platform::Quat::Identity, 0.25f, 1.0f);
    // (0, 1, 0.1) is within reach of vertices 0 and 1 in XZ, of vertex 1 only in XY.
    cut->Cutting(Vec3(0.0f, 1.0f, 0.1f));
    EXPECT_EQ(cut->x, 2);
    EXPECT_TRUE(cut->m_FixedVertices[0]);
    EXPECT_TRUE(cut->m_FixedVertices[1]);
    EXPECT_FLOAT_EQ(bar->m_fCurrentFillAmount, 2.0f / 3.0f);
}

TEST_F(CutCalculationTest, ATargetTurnedAboutXByAnyAmountIsMeasuredInItsLocalXYPlane) {
    const platform::Quat tilt = platform::Quat::Euler(0.5f, 0.0f, 0.0f);
    LoadCut(kPlaneProbe, tilt, 0.25f, 1.0f);
    const Vec3 world = holder->Node().TransformPoint(Vec3(0.0f, 1.0f, 0.1f));
    cut->Cutting(world);
    EXPECT_EQ(cut->x, 1);
    EXPECT_FALSE(cut->m_FixedVertices[0]);
    EXPECT_TRUE(cut->m_FixedVertices[1]);
}

TEST_F(CutCalculationTest, EachVertexCountsOnceAndTheSurfaceNeverChanges) {
    LoadCut(kPlaneProbe, platform::Quat::Identity, 0.25f, 1.0f);
    cut->Cutting(Vec3(0.0f, 0.0f, 0.0f));
    ASSERT_EQ(cut->x, 2);
    bar->m_fCurrentFillAmount = -1.0f;
    cut->Cutting(Vec3(0.0f, 0.0f, 0.0f));
    cut->Cutting2(Vec3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(cut->x, 2);
    EXPECT_EQ(bar->m_fCurrentFillAmount, -1.0f) << "nothing new, nothing reported";
    EXPECT_EQ(holder->SharedMesh()->Vertices(), kPlaneProbe);
    EXPECT_TRUE(tool->ActiveSelf());
}

TEST_F(CutCalculationTest, ALimitBelowOneHidesTheToolEarlyAndReportsPastOne) {
    LoadCut({Vec3(0, 0, 0), Vec3(0.1f, 0, 0), Vec3(0, 0, 0.1f), Vec3(0.1f, 0, 0.1f),
             Vec3(0.2f, 0, 0), Vec3(0, 0, 0.2f)},
            platform::Quat::Identity, 1.0f, 0.5f);
    cut->Cutting2(Vec3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(cut->x, 6);
    EXPECT_FLOAT_EQ(cut->ratio, 2.0f);
    EXPECT_FLOAT_EQ(bar->m_fCurrentFillAmount, 2.0f);
    EXPECT_FALSE(tool->ActiveSelf());
    EXPECT_TRUE(bar->m_Completed);
}

TEST_F(CutCalculationTest, AFarPointMarksNothingAndReportsNothing) {
    LoadCut(kPlaneProbe, platform::Quat::Identity, 0.25f, 1.0f);
    bar->m_fCurrentFillAmount = -1.0f;
    cut->Cutting(Vec3(30.0f, 0.0f, 30.0f));
    cut->Cutting2(Vec3(0.0f, 0.0f, -3.0f));
    EXPECT_EQ(cut->x, 0);
    EXPECT_EQ(bar->m_fCurrentFillAmount, -1.0f);
    EXPECT_EQ(cut->ratio, 0.0f);
}

TEST_F(CutCalculationTest, TheFeedMeasuresThePointUnderTheHeldPointer) {
    // A flat triangle in local XZ under the top-down camera; vertex 0 at the world origin.
    LoadCut({Vec3(0, 0, 0), Vec3(0, 0, 4), Vec3(4, 0, 0)}, platform::Quat::Identity, 0.25f, 1.0f);
    auto& feed = engine.CreateNode("Feed").AddScript<CutPointerFeed>();
    feed.m_Cut = cut;
    feed.m_Layer = 1 << kFeltLayer;
    const platform::Vec3 at = camera->WorldToScreenPoint(Vec3(0.2f, 0.0f, 0.2f));
    input.MovePointer(at.x, at.y);
    Frame();
    EXPECT_EQ(cut->x, 0) << "the pointer is not held";
    input.PressPointer(at.x, at.y);
    Frame();
    EXPECT_EQ(cut->x, 1);
    EXPECT_TRUE(cut->m_FixedVertices[0]);
    ExpectNoErrors();
}

} // namespace
} // namespace crafting::testing
