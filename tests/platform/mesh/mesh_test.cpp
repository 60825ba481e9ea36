// Mesh data rules: recomputed normals, bounds and tangents of known shapes, validation of indices
// and attribute lengths, and the change counters and rewritten runs a collider or renderer relies
// on.
#include "platform/core/errors.h"
#include "platform/mesh/mesh.h"

#include <array>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace platform::testing {
namespace {

// A unit quad in the xy plane, wound clockwise as seen from -z, so it faces -z.
void MakeQuad(Mesh& mesh) {
    mesh.SetVertices(std::vector<Vec3>{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    mesh.SetTriangles({0, 1, 2, 0, 2, 3});
}

// A unit cube centred on the origin with one vertex per corner shared by its three faces; faces
// wound clockwise as seen from outside. Every face is split along the diagonal joining its two
// corners of even index parity, so each corner has the same triangle area on each of its faces
// and its area-weighted normal is the corner's diagonal.
void MakeCube(Mesh& mesh) {
    std::vector<Vec3> v;
    for (int i = 0; i < 8; ++i) {
        v.push_back({(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
    }
    mesh.SetVertices(v);
    mesh.SetTriangles({
        0, 2, 3, 0, 3, 1, // -z
        5, 7, 6, 5, 6, 4, // +z
        0, 4, 6, 0, 6, 2, // -x
        3, 7, 5, 3, 5, 1, // +x
        6, 7, 3, 6, 3, 2, // +y
        0, 1, 5, 0, 5, 4, // -y
    });
}

void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(Mesh, QuadNormalsFaceTheSideItIsWoundClockwiseFrom) {
    Mesh mesh("Quad");
    MakeQuad(mesh);
    mesh.RecalculateNormals();
    ASSERT_EQ(mesh.Normals().size(), 4u);
    for (const Vec3& n : mesh.Normals()) {
        ExpectNear(n, Vec3::Back);
    }
}

TEST(Mesh, CubeCornerNormalsPointAlongTheDiagonal) {
    Mesh mesh("Cube");
    MakeCube(mesh);
    mesh.RecalculateNormals();
    const float d = 1.0f / std::sqrt(3.0f);
    for (std::size_t i = 0; i < 8; ++i) {
        const Vec3 p = mesh.Vertices()[i];
        ExpectNear(mesh.Normals()[i], Vec3(p.x > 0 ? d : -d, p.y > 0 ? d : -d, p.z > 0 ? d : -d));
    }
}

TEST(Mesh, NormalsWeighFacesByArea) {
    // Two triangles meet at vertex 0: a large one facing -z and a small one facing -x.
    Mesh mesh;
    mesh.SetVertices(std::vector<Vec3>{{0, 0, 0}, {0, 2, 0}, {2, 0, 0}, {0, 0, 1}, {0, 1, 0}});
    mesh.SetTriangles({0, 1, 2, 0, 3, 4});
    mesh.RecalculateNormals();
    // Face vectors: (0, 0, -4) and (-1, 0, 0); their sum normalised.
    ExpectNear(mesh.Normals()[0], Vec3(-1, 0, -4).Normalized());
}

TEST(Mesh, BoundsOfKnownShapes) {
    Mesh quad;
    MakeQuad(quad);
    quad.RecalculateBounds();
    ExpectNear(quad.GetBounds().center, {0.5f, 0.5f, 0});
    ExpectNear(quad.GetBounds().Size(), {1, 1, 0});

    Mesh cube;
    MakeCube(cube);
    cube.RecalculateBounds();
    ExpectNear(cube.GetBounds().Min(), {-0.5f, -0.5f, -0.5f});
    ExpectNear(cube.GetBounds().Max(), {0.5f, 0.5f, 0.5f});
}

TEST(Mesh, DeformingKeepsStaleBoundsUntilRecalculated) {
    Mesh mesh;
    MakeQuad(mesh);
    std::vector<Vec3> moved = mesh.Vertices();
    moved[2] = {3, 3, 0};
    mesh.SetVertices(moved);
    EXPECT_EQ(mesh.GetBounds().Max(), Vec3(1, 1, 0));
    mesh.RecalculateBounds();
    EXPECT_EQ(mesh.GetBounds().Max(), Vec3(3, 3, 0));
    EXPECT_EQ(mesh.TriangleCount(), 2u);
}

TEST(Mesh, QuadTangentsFollowIncreasingU) {
    Mesh mesh;
    MakeQuad(mesh);
    mesh.SetUv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh.RecalculateNormals();
    mesh.RecalculateTangents();
    ASSERT_EQ(mesh.Tangents().size(), 4u);
    for (const Vec4& t : mesh.Tangents()) {
        ExpectNear(t.XYZ(), Vec3::Right);
        // Cross(normal -z, tangent +x) = -y while v grows along +y: a mirrored frame.
        EXPECT_EQ(t.w, -1.0f);
    }
}

TEST(Mesh, TangentsWithoutUvArePerpendicularToTheNormals) {
    Mesh mesh;
    MakeCube(mesh);
    mesh.RecalculateTangents();
    ASSERT_EQ(mesh.Tangents().size(), 8u);
    EXPECT_TRUE(mesh.Normals().empty()) << "normals computed for the purpose are not stored";
    Mesh withNormals;
    MakeCube(withNormals);
    withNormals.RecalculateNormals();
    for (std::size_t i = 0; i < 8; ++i) {
        const Vec3 t = mesh.Tangents()[i].XYZ();
        EXPECT_NEAR(t.Magnitude(), 1.0f, 1e-5f);
        EXPECT_NEAR(Vec3::Dot(t, withNormals.Normals()[i]), 0.0f, 1e-5f);
    }
}

TEST(Mesh, BadInputIsRefusedAndChangesNothing) {
    struct Case {
        const char* name;
        std::function<void(Mesh&)> change;
        bool indexError; // IndexOutOfRangeError, else std::invalid_argument
    };
    const Case cases[] = {
        {"index past the vertices",
         [](Mesh& m) {
             m.SetTriangles({0, 1, 4});
         },
         true},
        {"negative index",
         [](Mesh& m) {
             m.SetTriangles({0, -1, 2});
         },
         true},
        {"not a multiple of 3",
         [](Mesh& m) {
             m.SetTriangles({0, 1, 2, 3});
         },
         false},
        {"uv of another length",
         [](Mesh& m) {
             m.SetUv({{0, 0}});
         },
         false},
        {"normals of another length",
         [](Mesh& m) {
             m.SetNormals({{0, 0, 1}});
         },
         false},
        {"tangents of another length",
         [](Mesh& m) {
             m.SetTangents({{1, 0, 0, 1}});
         },
         false},
        {"colours of another length", [](Mesh& m) { m.SetColors({Rgba::Red}); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mesh mesh;
        MakeQuad(mesh);
        const auto before = mesh.Triangles();
        const auto versions =
            std::array{mesh.VertexVersion(), mesh.TopologyVersion(), mesh.AttributeVersion()};
        if (c.indexError) {
            EXPECT_THROW(c.change(mesh), IndexOutOfRangeError);
        } else {
            EXPECT_THROW(c.change(mesh), std::invalid_argument);
        }
        EXPECT_EQ(mesh.Triangles(), before);
        EXPECT_TRUE(mesh.Uv().empty() && mesh.Normals().empty() && mesh.Colors().empty());
        EXPECT_EQ(versions, (std::array{mesh.VertexVersion(), mesh.TopologyVersion(),
                                        mesh.AttributeVersion()}));
    }
}

TEST(Mesh, ChangeCountersSayWhatChanged) {
    struct Case {
        const char* name;
        std::function<void(Mesh&)> change;
        int vertex, topology, attribute; // expected increments
    };
    const std::vector<Vec3> sameCount{{0, 0, 1}, {0, 1, 1}, {1, 1, 1}, {1, 0, 1}};
    const Case cases[] = {
        {"deform", [&](Mesh& m) { m.SetVertices(sameCount); }, 1, 0, 0},
        {"deform by move", [&](Mesh& m) { m.SetVertices(std::vector<Vec3>(sameCount)); }, 1, 0, 0},
        {"grow", [](Mesh& m) { m.SetVertices(std::vector<Vec3>(6)); }, 1, 1, 1},
        {"triangles",
         [](Mesh& m) {
             m.SetTriangles({0, 1, 2});
         },
         0, 1, 0},
        {"uv", [](Mesh& m) { m.SetUv(std::vector<Vec2>(4)); }, 0, 0, 1},
        {"colours", [](Mesh& m) { m.SetColors(std::vector<Rgba>(4)); }, 0, 0, 1},
        {"normals recalculated", [](Mesh& m) { m.RecalculateNormals(); }, 0, 0, 1},
        {"bounds recalculated", [](Mesh& m) { m.RecalculateBounds(); }, 0, 0, 0},
        {"clear", [](Mesh& m) { m.Clear(); }, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mesh mesh;
        MakeQuad(mesh);
        mesh.SetNormals(std::vector<Vec3>(4, Vec3::Back));
        const auto v = mesh.VertexVersion();
        const auto t = mesh.TopologyVersion();
        const auto a = mesh.AttributeVersion();
        c.change(mesh);
        EXPECT_EQ(mesh.VertexVersion() - v, static_cast<std::uint64_t>(c.vertex));
        EXPECT_EQ(mesh.TopologyVersion() - t, static_cast<std::uint64_t>(c.topology));
        EXPECT_EQ(mesh.AttributeVersion() - a, static_cast<std::uint64_t>(c.attribute));
    }
}

TEST(Mesh, ANewVertexCountKeepsFittingTrianglesAndDropsAttributes) {
    Mesh mesh;
    MakeQuad(mesh);
    mesh.SetUv(std::vector<Vec2>(4));
    mesh.SetVertices(std::vector<Vec3>(5));
    EXPECT_EQ(mesh.TriangleCount(), 2u);
    EXPECT_TRUE(mesh.Uv().empty());

    // Shrinking below what the triangles name drops them: a rebuild sets new ones next.
    mesh.SetVertices(std::vector<Vec3>(3));
    EXPECT_TRUE(mesh.Triangles().empty());
    mesh.SetTriangles({0, 1, 2});
    EXPECT_EQ(mesh.TriangleCount(), 1u);
}

TEST(Mesh, SettingItsOwnVerticesIsSafe) {
    Mesh mesh;
    MakeQuad(mesh);
    const auto version = mesh.VertexVersion();
    mesh.SetVertices(mesh.Vertices());
    mesh.SetVertices(std::span(mesh.Vertices()).subspan(1, 3));
    EXPECT_EQ(mesh.VertexCount(), 3u);
    EXPECT_EQ(mesh.Vertices()[0], Vec3(0, 1, 0));
    EXPECT_EQ(mesh.VertexVersion(), version + 2);
}

// Ten vertices along x; vertex i at (i, 0, 0).
std::vector<Vec3> Row(float z = 0.0f) {
    std::vector<Vec3> row;
    for (int i = 0; i < 10; ++i) {
        row.push_back({static_cast<float>(i), 0.0f, z});
    }
    return row;
}

TEST(Mesh, APartialRewriteCopiesOnlyItsRunsAndSaysWhichTheyWere) {
    Mesh mesh;
    mesh.SetVertices(Row());
    const std::uint64_t seen = mesh.VertexVersion();
    std::vector<VertexRange> runs;
    ASSERT_TRUE(mesh.ChangedVerticesSince(seen, runs));
    EXPECT_TRUE(runs.empty()) << "nothing changed since";

    // Every position raised, but only two runs said to have changed: only those are copied.
    const std::vector<Vec3> raised = Row(1.0f);
    mesh.SetVertices(raised, std::vector<VertexRange>{{6, 2}, {1, 2}});
    EXPECT_EQ(mesh.VertexVersion(), seen + 1);
    for (std::size_t i = 0; i < 10; ++i) {
        const bool inRun = (i >= 1 && i < 3) || (i >= 6 && i < 8);
        EXPECT_EQ(mesh.Vertices()[i].z, inRun ? 1.0f : 0.0f) << "vertex " << i;
    }
    ASSERT_TRUE(mesh.ChangedVerticesSince(seen, runs));
    EXPECT_EQ(runs, (std::vector<VertexRange>{{1, 2}, {6, 2}})) << "sorted";

    // A second rewrite: a reader that saw neither gets both, overlapping runs merged; one that saw
    // the first gets only the second.
    const std::uint64_t afterFirst = mesh.VertexVersion();
    mesh.SetVertices(raised, std::vector<VertexRange>{{2, 2}, {8, 1}});
    ASSERT_TRUE(mesh.ChangedVerticesSince(seen, runs));
    EXPECT_EQ(runs, (std::vector<VertexRange>{{1, 3}, {6, 3}}));
    ASSERT_TRUE(mesh.ChangedVerticesSince(afterFirst, runs));
    EXPECT_EQ(runs, (std::vector<VertexRange>{{2, 2}, {8, 1}}));

    // No run, or only empty ones: nothing changes and no counter moves.
    const std::uint64_t now = mesh.VertexVersion();
    mesh.SetVertices(raised, std::vector<VertexRange>{});
    mesh.SetVertices(raised, std::vector<VertexRange>{{3, 0}});
    EXPECT_EQ(mesh.VertexVersion(), now);
}

TEST(Mesh, WholeRewritesAndReadersTooFarBehindHearThatEverythingMayHaveChanged) {
    struct Case {
        const char* name;
        std::function<void(Mesh&)> change;
    };
    const Case cases[] = {
        {"whole rewrite", [](Mesh& m) { m.SetVertices(Row(2.0f)); }},
        {"new count through the partial call",
         [](Mesh& m) {
             m.SetVertices(std::vector<Vec3>(4), std::vector<VertexRange>{{0, 1}});
         }},
        {"copied from another mesh",
         [](Mesh& m) {
             Mesh other;
             other.SetVertices(Row(3.0f));
             m.CopyDataFrom(other);
         }},
        {"cleared", [](Mesh& m) { m.Clear(); }},
        {"more partial rewrites than are kept",
         [](Mesh& m) {
             const std::vector<Vec3> row = Row(1.0f);
             for (int i = 0; i < 2000; ++i) {
                 m.SetVertices(row,
                               std::vector<VertexRange>{{static_cast<std::size_t>(i % 10), 1}});
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mesh mesh;
        mesh.SetVertices(Row());
        const std::uint64_t seen = mesh.VertexVersion();
        c.change(mesh);
        std::vector<VertexRange> runs;
        EXPECT_FALSE(mesh.ChangedVerticesSince(seen, runs));
        // A reader that caught up hears of what comes next.
        const std::uint64_t caughtUp = mesh.VertexVersion();
        if (mesh.VertexCount() > 0) {
            mesh.SetVertices(mesh.Vertices(), std::vector<VertexRange>{{0, 1}});
            ASSERT_TRUE(mesh.ChangedVerticesSince(caughtUp, runs));
            EXPECT_EQ(runs, (std::vector<VertexRange>{{0, 1}}));
        }
    }
}

TEST(Mesh, APartialRewritePastTheEndIsRefusedAndChangesNothing) {
    Mesh mesh;
    mesh.SetVertices(Row());
    const std::uint64_t version = mesh.VertexVersion();
    for (const VertexRange bad :
         {VertexRange{9, 2}, VertexRange{11, 0}, VertexRange{1, SIZE_MAX}}) {
        EXPECT_THROW(mesh.SetVertices(Row(1.0f), std::vector<VertexRange>{{0, 1}, bad}),
                     std::invalid_argument);
    }
    EXPECT_EQ(mesh.VertexVersion(), version);
    EXPECT_EQ(mesh.Vertices(), Row());
}

TEST(Mesh, ClearEmptiesEverything) {
    Mesh mesh;
    MakeCube(mesh);
    mesh.RecalculateNormals();
    mesh.Clear();
    EXPECT_EQ(mesh.VertexCount(), 0u);
    EXPECT_TRUE(mesh.Triangles().empty());
    EXPECT_TRUE(mesh.Normals().empty());
    EXPECT_EQ(mesh.GetBounds(), Bounds());
}

} // namespace
} // namespace platform::testing
