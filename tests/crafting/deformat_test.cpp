// The felting pass on a small pad: completion counts, progress past 1, the tag and layer filter,
// continuity across presses, the upload rule (only the moved vertices written), and the authored
// mesh left untouched.
#include "crafting/deformat.h"
#include "tests/crafting/felt_fixture.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace crafting::testing {
namespace {

using platform::Vec3;

class DeformatTest : public FeltFixture {
protected:
    // `count` vertices 0.1 apart along local x, each already at its target.
    static PadShape InPlaceRow(int count) {
        PadShape shape;
        for (int i = 0; i < count; ++i) {
            const Vec3 v(0.1f * static_cast<float>(i - count / 2), 0.0f, 0.0f);
            shape.start.push_back(v);
            shape.target.push_back(v);
            shape.listed.push_back(i);
        }
        return shape;
    }

    void LoadWith(const PadShape& shape, float pushAmount, float range) {
        Load(shape, [&](platform::SceneNode& node) {
            felt = &node.AddScript<Deformat>();
            felt->pushAmount2 = pushAmount;
            felt->range = range;
            felt->meshFilter = target;
            felt->m_Tool = tool;
            felt->m_DeformationLayer = 1 << kFeltLayer;
        });
        Frame(); // setup
        ExpectNoErrors();
    }

    // One frame with the pointer pressed over `local`, then released.
    void Touch(Vec3 local) {
        Press(local);
        Frame();
        input.ReleasePointer();
        Frame();
    }

    Deformat* felt = nullptr;
};

struct CompletionCase {
    int listed;
    int fixedAtCompletion;
};

void PrintTo(const CompletionCase& c, std::ostream* out) {
    *out << c.fixedAtCompletion << " of " << c.listed << " fixed";
}

class DeformatCompletionTest : public DeformatTest,
                               public ::testing::WithParamInterface<CompletionCase> {};

// Each touch fixes one in-place vertex: the step completes exactly at the count ⌈0.98 n⌉, the
// tool is hidden then, and later touches change nothing.
TEST_P(DeformatCompletionTest, CompletesAtNinetyEightPercentInSinglePrecision) {
    const CompletionCase c = GetParam();
    const PadShape shape = InPlaceRow(c.listed);
    LoadWith(shape, 10.0f, 0.0025f); // reach 0.05: one vertex a touch
    for (int i = 0; i < c.listed; ++i) {
        Touch(shape.start[static_cast<std::size_t>(i)]);
        ASSERT_EQ(felt->x, i + 1);
        const bool complete = i + 1 >= c.fixedAtCompletion;
        ASSERT_EQ(felt->ratio >= 1.0f, complete) << "after " << i + 1 << " fixed";
        ASSERT_EQ(tool->ActiveSelf(), !complete);
        if (complete) {
            break;
        }
    }
    EXPECT_TRUE(bar->m_Completed);
    EXPECT_EQ(bar->m_fCurrentFillAmount, felt->ratio);
    const int fixed = felt->x;
    for (int i = fixed; i < c.listed; ++i) {
        Touch(shape.start[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(felt->x, fixed) << "a finished step deforms no more";
}

INSTANTIATE_TEST_SUITE_P(Counts, DeformatCompletionTest,
                         ::testing::Values(CompletionCase{100, 98}, CompletionCase{7, 7},
                                           CompletionCase{50, 49}),
                         [](const ::testing::TestParamInfo<CompletionCase>& param) {
                             return std::to_string(param.param.fixedAtCompletion) + "Of" +
                                    std::to_string(param.param.listed);
                         });

TEST_F(DeformatTest, ManyFixedInTheCompletingFrameReportProgressAboveOne) {
    LoadWith(InPlaceRow(100), 10.0f, 10000.0f);
    Touch({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(felt->x, 100);
    EXPECT_FLOAT_EQ(felt->ratio, 100.0f / (100.0f * 0.98f));
    EXPECT_GT(bar->m_fCurrentFillAmount, 1.0f);
    EXPECT_EQ(bar->m_fCurrentFillAmount, felt->ratio);
    EXPECT_FALSE(tool->ActiveSelf());
}

TEST_F(DeformatTest, AnEmptyIndexListNeverCompletes) {
    PadShape shape = InPlaceRow(4);
    shape.listed.clear();
    LoadWith(shape, 10.0f, 10000.0f);
    Press({0.0f, 0.0f, 0.0f});
    for (int i = 0; i < 50; ++i) {
        Frame();
    }
    EXPECT_EQ(felt->ratio, 0.0f);
    EXPECT_FALSE(bar->m_Completed);
    EXPECT_TRUE(tool->ActiveSelf());
}

// One vertex far from the touched point in z (which the reach ignores) heads for z = 0; the pad's
// tag and layer change between the cases.
TEST_F(DeformatTest, OnlyHitsOnPlayerInTheLayerMaskDeform) {
    LoadWith(PadShape{{{0.0f, 0.0f, -5.0f}}, {{0.0f, 0.0f, 0.0f}}, {0}}, 10.0f, 0.1f);
    struct Case {
        const char* tag;
        int layer;
        bool deforms;
    };
    for (const Case c : {Case{"Untagged", kFeltLayer, false}, Case{"Player", kFeltLayer + 1, false},
                         Case{"Player", kFeltLayer, true}}) {
        SCOPED_TRACE(std::string(c.tag) + " on layer " + std::to_string(c.layer));
        pad->SetTag(c.tag);
        pad->SetLayer(c.layer);
        const Vec3 before = felt->displacedVertices[0];
        Touch({0.0f, 0.0f, 0.0f});
        EXPECT_EQ(felt->displacedVertices[0] != before, c.deforms);
    }
}

// Pressing, releasing and pressing again gives the same shape as holding throughout; the mesh is
// uploaded only in the frame the vertex became fixed; the level's own mesh never changes.
TEST_F(DeformatTest, ContinuesAcrossPressesAndUploadsOnlyWhenAVertexBecomesFixed) {
    // t = 0.2 a frame: the gap runs 1, 0.8, 0.64, 0.512, 0.41, 0.328; in place at a squared gap of
    // 0.125 or less, so from the fifth frame on (0.41² = 0.168 > 0.125 ≥ 0.328² = 0.107).
    // A second listed vertex, never touched, keeps the step from completing.
    LoadWith(PadShape{{{0.0f, 0.0f, 1.0f}, {4.0f, 0.0f, 1.0f}},
                      {{0.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}},
                      {0, 1}},
             20.0f, 0.25f);
    platform::Mesh& own = *felt->mesh;
    ASSERT_NE(&own, startMesh) << "reshapes the holder's own instance";
    std::vector<bool> uploads;
    float expected = 1.0f;
    const Vec3 above(0.0f, 0.0f, 0.0f);
    Press(above);
    for (int frame = 1; frame <= 8; ++frame) {
        if (frame == 4) {
            input.ReleasePointer();
            Frame(); // released: nothing moves
            Press(above);
        }
        const std::uint64_t version = own.VertexVersion();
        Frame();
        expected -= expected * 0.2f;
        uploads.push_back(own.VertexVersion() != version);
        EXPECT_FLOAT_EQ(felt->displacedVertices[0].z, expected) << "frame " << frame;
    }
    EXPECT_EQ(uploads, (std::vector<bool>{false, false, false, false, true, false, false, false}));
    EXPECT_EQ(felt->x, 1);
    EXPECT_FLOAT_EQ(own.Vertices()[0].z, 0.32768f) << "the shape of the frame it became fixed in";
    EXPECT_EQ(startMesh->Vertices()[0], Vec3(0.0f, 0.0f, 1.0f));
}

// A row of 40 vertices 0.1 apart, each reaching its target in one frame under the needle: an
// upload writes just the vertices moved since the last one, the mesh then equals the working
// copy, and a mesh rewritten by something else gets the whole working copy at the next upload.
TEST_F(DeformatTest, AnUploadWritesOnlyTheMovedVerticesAndKeepsTheMeshEqualToTheWorkingCopy) {
    PadShape shape;
    for (int i = 0; i < 40; ++i) {
        const Vec3 v(0.1f * static_cast<float>(i - 20), 0.0f, 0.0f);
        shape.start.push_back(v + Vec3(0.0f, 0.0f, 1.0f));
        shape.target.push_back(v);
        shape.listed.push_back(i);
    }
    LoadWith(shape, 1000.0f, 0.0225f); // reach 0.15: three vertices a touch
    platform::Mesh& own = *felt->mesh;
    std::vector<platform::VertexRange> written;
    for (const int centre : {5, 30}) {
        SCOPED_TRACE("touched over vertex " + std::to_string(centre));
        const std::uint64_t version = own.VertexVersion();
        Touch(shape.start[static_cast<std::size_t>(centre)]);
        ASSERT_GT(own.VertexVersion(), version) << "a vertex became fixed: the mesh was written";
        ASSERT_TRUE(own.ChangedVerticesSince(version, written));
        EXPECT_EQ(written,
                  (std::vector<platform::VertexRange>{{static_cast<std::size_t>(centre - 1), 3}}));
        EXPECT_EQ(own.Vertices(), felt->displacedVertices);
    }

    std::vector<Vec3> elsewhere = own.Vertices();
    elsewhere[0].z = 7.0f;
    own.SetVertices(elsewhere);
    Touch(shape.start[20]);
    EXPECT_EQ(own.Vertices(), felt->displacedVertices);
    EXPECT_EQ(felt->x, 9);
    EXPECT_EQ(startMesh->Vertices(), shape.start);
}

TEST_F(DeformatTest, MismatchedMeshesAreReportedAndNothingDeforms) {
    Load(PadShape{{{0.0f, 0.0f, 0.0f}}, {}, {0}}, [&](platform::SceneNode& node) {
        felt = &node.AddScript<Deformat>();
        felt->meshFilter = target;
        felt->m_Tool = tool;
    });
    Frame();
    EXPECT_TRUE(log.Contains("the surface has 1 vertices and the target 0"));
    Touch({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(felt->x, 0);
}
} // namespace
} // namespace crafting::testing
