/*
 * Checks procedurally built and reshaped meshes against counts, positions and windings worked out
 * by hand. A generator or mesh script runs on a node of a real engine, and the resulting mesh is
 * then read back through the node's holder or the script's own handle. Scripts that work on
 * creation are configured while their node is inactive, because activation is what starts them. A
 * shared edge-walking helper proves the closed shapes watertight, and the captured log shows that
 * impossible sizes are refused with an error.
 */
#include "crafting/mesh_generators/convert_to_sphere.h"
#include "crafting/mesh_generators/generate_planet.h"
#include "crafting/mesh_generators/generate_sphere.h"
#include "crafting/mesh_generators/grid.h"
#include "crafting/mesh_generators/ico_sphere.h"
#include "crafting/mesh_generators/mesh_push_outward.h"
#include "crafting/mesh_generators/rounded_cube.h"
#include "platform/mesh/mesh_holder.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/engine.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace crafting {
namespace {

using platform::Mesh;
using platform::SceneNode;
using platform::Vec3;

class MeshGeneratorsTest : public ::testing::Test {
protected:
    // The empty scene gives nodes something to be created in. EXPECT is used because a fatal
    // ASSERT returns from its function, which a constructor cannot do. The log sink lets the
    // refusal tests count exact errors.
    MeshGeneratorsTest() {
        engine.SetConsoleLogging(false);
        engine.GetLogger().AddSink(&log);
        engine.SetBuildList({{"Empty", [](platform::Engine&, platform::Scene&) { return true; }}});
        EXPECT_TRUE(engine.LoadSceneNow(0));
    }

    // A node built inactive, so `setUp` can set authored fields before its creation hook runs.
    template <class T>
    T& Make(const std::function<void(T&)>& setUp = nullptr) {
        SceneNode& node = engine.CreateNode(std::string(T::kScriptName));
        node.SetActive(false);
        T& script = node.AddScript<T>();
        if (setUp) {
            setUp(script);
        }
        // Activation must come last: the creation hook reads the authored fields here, so a value
        // set after Make returns is too late for scripts that build on creation.
        node.SetActive(true);
        return script;
    }

    // Dereferences the holder and its mesh unchecked, so call it only once the script has built
    // something. The cube test asserts its mesh handle first for this reason.
    static const Mesh& MeshOf(const platform::NodeScript& script) {
        return *script.Node().GetScript<platform::MeshHolder>()->SharedMesh();
    }

    platform::LogCapture log;
    platform::Engine engine;
};

// Every edge of a closed, consistently wound mesh is walked once each way.
void ExpectClosedAndConsistentlyWound(const Mesh& mesh) {
    // Counts directed edges: the triangle 0, 3, 1 adds (0,3), (3,1) and (1,0). The index list must
    // be a multiple of three long, or the inner loop reads past its end.
    std::map<std::pair<int, int>, int> directed;
    const std::vector<int>& t = mesh.Triangles();
    for (std::size_t i = 0; i < t.size(); i += 3) {
        for (int k = 0; k < 3; ++k) {
            ++directed[{t[i + static_cast<std::size_t>(k)],
                        t[i + static_cast<std::size_t>((k + 1) % 3)]}];
        }
    }
    // A count of 2 means two neighbouring triangles are wound opposite ways or one is duplicated;
    // a missing reverse edge means a hole. A failed ASSERT leaves only this helper, so the calling
    // test carries on.
    for (const auto& [edge, count] : directed) {
        ASSERT_EQ(count, 1) << "edge " << edge.first << "-" << edge.second << " walked twice";
        ASSERT_EQ(directed.count({edge.second, edge.first}), 1u)
            << "edge " << edge.first << "-" << edge.second << " has no twin";
    }
}

TEST_F(MeshGeneratorsTest, TheIcosphereHas642VerticesOnTheUnitSphereWithSharedMiddles) {
    SceneNode& node = engine.CreateNode("Ico");
    IcoSphere::Create(node);
    const Mesh& mesh = *node.GetScript<platform::MeshHolder>()->SharedMesh();
    // Three rounds of splitting each triangle into four give 20 × 4³ = 1280 triangles. Every round
    // adds one vertex per edge, so 12 grows to 42, 162 and then 642, provided neighbouring
    // triangles share their middles.
    ASSERT_EQ(mesh.VertexCount(), 642u);
    ASSERT_EQ(mesh.TriangleCount(), 1280u);
    for (const Vec3& v : mesh.Vertices()) {
        ASSERT_NEAR(v.Magnitude(), 1.0f, 1e-6f);
    }
    // One middle per edge: no two vertices at the same place.
    std::set<std::tuple<long, long, long>> places;
    // Rounding to a grid of 0.00001 makes copies that differ only by float noise fall together, so
    // an unshared middle would leave the set smaller than 642.
    for (const Vec3& v : mesh.Vertices()) {
        places.emplace(std::lround(v.x * 1e5f), std::lround(v.y * 1e5f), std::lround(v.z * 1e5f));
    }
    EXPECT_EQ(places.size(), 642u);
    ExpectClosedAndConsistentlyWound(mesh);

    // Compared exactly below, so the order of operations matters: sum, halve, then normalize. The
    // twelve starting corners hold indices 0 to 11, which makes 12 the first one appended.
    const Vec3 middle = ((mesh.Vertices()[0] + mesh.Vertices()[11]) * 0.5f).Normalized();
    EXPECT_EQ(mesh.Vertices()[12], middle) << "vertex 12 is the first edge's middle";
    EXPECT_NEAR(mesh.Vertices()[0].x, -0.5257311f, 1e-7f);
    EXPECT_NEAR(mesh.Vertices()[0].y, 0.8506508f, 1e-7f);
    EXPECT_TRUE(mesh.Uv().empty());
    EXPECT_EQ(mesh.Normals().size(), 642u);
    EXPECT_EQ(mesh.Tangents().size(), 642u);
}

TEST_F(MeshGeneratorsTest, TheMiddlePointCacheIgnoresTheEdgesDirection) {
    std::vector<Vec3> vertices{{1, 0, 0}, {0, 1, 0}};
    std::unordered_map<std::int64_t, int> cache;
    // The two inputs hold indices 0 and 1, so the middle is appended as 2. The plain midpoint
    // (0.5, 0.5, 0) is pushed out to the requested radius of 2.
    EXPECT_EQ(IcoSphere::getMiddlePoint(0, 1, vertices, cache, 2.0f), 2);
    EXPECT_EQ(IcoSphere::getMiddlePoint(1, 0, vertices, cache, 2.0f), 2);
    EXPECT_EQ(vertices.size(), 3u);
    EXPECT_NEAR(vertices[2].Magnitude(), 2.0f, 1e-6f);
    // The key holds the smaller index in the high 32 bits and the larger in the low ones. Keeping
    // the direction instead would give edge 1-0 its own key and a duplicate vertex.
    EXPECT_EQ(cache.begin()->first, (std::int64_t{0} << 32) + 1);
}

TEST_F(MeshGeneratorsTest, APlanetIsANewScaledRootNodeEachCall) {
    GeneratePlanet& planet = Make<GeneratePlanet>([](GeneratePlanet& p) { p.planetSize = 2.5f; });
    engine.Step(1.0 / 60.0);
    ASSERT_TRUE(planet.planet);
    const platform::Handle<SceneNode> first = planet.planet;
    EXPECT_EQ(first->Parent(), nullptr);
    // The size is applied as the node's scale.
    EXPECT_EQ(first->LocalScale(), (Vec3{2.5f, 2.5f, 2.5f}));
    EXPECT_TRUE(first->GetScript<platform::MeshRenderer>());
    EXPECT_EQ(planet.planetMesh->VertexCount(), 642u);
    planet.CreatePlanet();
    EXPECT_NE(planet.planet, first);
    // The earlier planet is still alive: another call replaces the handle but does not destroy the
    // old node, so planets add up.
    EXPECT_TRUE(first);
}

TEST_F(MeshGeneratorsTest, ASphereOf100VerticesHasElevenRingsOfThreeFromPoleToPole) {
    GenerateSphere& sphere = Make<GenerateSphere>([](GenerateSphere& s) {
        s.numVertices = 100;
        s.radius = 2.0f;
    });
    sphere.Generate();
    const Mesh& mesh = MeshOf(sphere);
    // Eleven rings of three make 33 vertices. The ten bands between them have three quads each,
    // and 10 × 3 × 6 = 180 indices, the pole bands included.
    ASSERT_EQ(mesh.VertexCount(), 33u);
    EXPECT_EQ(mesh.Triangles().size(), 180u);
    for (int j = 0; j < 3; ++j) {
        const Vec3 top = mesh.Vertices()[static_cast<std::size_t>(j)];
        const Vec3 bottom = mesh.Vertices()[static_cast<std::size_t>(30 + j)];
        EXPECT_NEAR((top - Vec3{0, 1, 0}).Magnitude(), 0.0f, 1e-6f);
        EXPECT_NEAR((bottom - Vec3{0, -1, 0}).Magnitude(), 0.0f, 1e-6f);
    }
    // Vertex 15 opens ring 5 of 0 to 10, the middle one. The radius widens x and z only, so the
    // poles stay at y = ±1 even with a radius of 2.
    EXPECT_NEAR(mesh.Vertices()[15].y, 0.0f, 1e-6f) << "the equator ring, height not scaled";
    EXPECT_NEAR(Vec3(mesh.Vertices()[15].x, 0, mesh.Vertices()[15].z).Magnitude(), 2.0f, 1e-6f);
    sphere.Generate();
    EXPECT_EQ(sphere.Node().GetScripts<platform::MeshHolder>().size(), 1u)
        << "generating again rebuilds in the same holder";
}

TEST_F(MeshGeneratorsTest, AGridOfTwoByOneHasSixVerticesAndFourTriangles) {
    Grid& grid = Make<Grid>([](Grid& g) {
        g.xSize = 2;
        g.ySize = 1;
    });
    const Mesh& mesh = MeshOf(grid);
    EXPECT_EQ(mesh.Name(), "Procedural Grid");
    ASSERT_EQ(mesh.VertexCount(), 6u);
    // Vertices run row by row, three to a row, so the first cell has corners 0 and 1 below, 3 and
    // 4 above. Its triangles are 0, 3, 1 and 1, 3, 4; vertex 4 is column 1 of 2 in row 1 of 1,
    // hence the uv (0.5, 1).
    EXPECT_EQ(mesh.Triangles(), (std::vector<int>{0, 3, 1, 1, 3, 4, 1, 4, 2, 2, 4, 5}));
    EXPECT_EQ(mesh.Vertices()[4], (Vec3{1, 1, 0}));
    EXPECT_EQ(mesh.Uv()[4], (platform::Vec2{0.5f, 1.0f}));
    EXPECT_EQ(mesh.Tangents()[0], (platform::Vec4{1, 0, 0, -1}));
    EXPECT_EQ(mesh.Normals().size(), 6u);
}

// Cell counts along each axis, the rounding radius in cells, and the vertex count expected from
// them. The name becomes part of the test's name, so it must be unique and alphanumeric.
struct CubeCase {
    const char* name;
    int x, y, z, r;
    std::size_t vertices;
};

class RoundedCubeTest : public MeshGeneratorsTest,
                        public ::testing::WithParamInterface<CubeCase> {};

TEST_P(RoundedCubeTest, IsClosedWithEveryVertexAtTheRadiusFromTheCore) {
    const CubeCase c = GetParam();
    RoundedCube& cube = Make<RoundedCube>([&](RoundedCube& rc) {
        rc.xSize = c.x;
        rc.ySize = c.y;
        rc.zSize = c.z;
        rc.roundness = c.r;
    });
    ASSERT_TRUE(cube.mesh) << "refused";
    const Mesh& mesh = MeshOf(cube);
    EXPECT_EQ(mesh.Name(), "Procedural Cube");
    ASSERT_EQ(mesh.VertexCount(), c.vertices);
    // The six faces hold 2(xy + xz + yz) quads of six indices each, so a 2 × 2 × 2 box has 24
    // quads and 144 indices.
    EXPECT_EQ(mesh.Triangles().size(),
              static_cast<std::size_t>((c.x * c.y + c.x * c.z + c.y * c.z) * 12));
    ExpectClosedAndConsistentlyWound(mesh);
    const auto r = static_cast<float>(c.r);
    for (std::size_t i = 0; i < mesh.VertexCount(); ++i) {
        const Vec3 v = mesh.Vertices()[i];
        // The core is the box shrunk by the radius on every side. std::clamp needs its low bound
        // no greater than its high one, so a case must keep 2r within each side: height 2 with
        // radius 1 leaves the single value 1.
        const Vec3 core{std::clamp(v.x, r, c.x - r), std::clamp(v.y, r, c.y - r),
                        std::clamp(v.z, r, c.z - r)};
        ASSERT_NEAR((v - core).Magnitude(), r, 1e-5f) << "vertex " << i;
        // With no rounding the core is the whole box, so each vertex lies at distance 0 from it
        // and has no outward direction to use as a normal.
        if (c.r == 0) {
            ASSERT_EQ(mesh.Normals()[i], Vec3::Zero);
        }
    }
}

// Corners and edges give 4(x + y + z) - 4 vertices and face interiors 2((x-1)(y-1) + (x-1)(z-1) +
// (y-1)(z-1)). For 3, 4, 5 that is 44 + 52 = 96. The formula also holds at height 0: 2, 0, 2 gives
// 12 - 2 = 10, a ring of eight plus one vertex on each face.
INSTANTIATE_TEST_SUITE_P(
    Sizes, RoundedCubeTest,
    ::testing::Values(CubeCase{"TwoCubedRoundOne", 2, 2, 2, 1, 26},
                      CubeCase{"TwoCubedSharp", 2, 2, 2, 0, 26},
                      CubeCase{"ThreeFourFive", 3, 4, 5, 1, 4 * 12 - 4 + 2 * (6 + 8 + 12)},
                      CubeCase{"Slab", 6, 1, 3, 0, 4 * 10 - 4 + 2 * (0 + 10 + 0)},
                      CubeCase{"RoundSlab", 6, 2, 3, 1, 4 * 11 - 4 + 2 * (5 + 10 + 2)},
                      // No height: one ring, the top and the bottom faces on it.
                      CubeCase{"FlatPlate", 2, 0, 2, 0, 4 * 4 - 4 + 2 * (-1 + 1 - 1)},
                      CubeCase{"WidePlate", 5, 0, 3, 0, 4 * 8 - 4 + 2 * (-4 + 8 - 2)}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(MeshGeneratorsTest, ABoxWithoutTwoCellsAlongXAndZIsRefused) {
    for (const auto& [x, z] : {std::pair{1, 2}, std::pair{2, 1}, std::pair{0, 0}}) {
        // The init-captures copy x and z because structured bindings cannot be captured directly
        // before C++20.
        RoundedCube& cube = Make<RoundedCube>([x = x, z = z](RoundedCube& rc) {
            rc.xSize = x;
            rc.ySize = 1;
            rc.zSize = z;
        });
        EXPECT_FALSE(cube.mesh);
    }
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 3u);
}

TEST_F(MeshGeneratorsTest, ABoxOfNegativeHeightIsRefused) {
    RoundedCube& cube = Make<RoundedCube>([](RoundedCube& rc) {
        rc.xSize = rc.zSize = 2;
        // Zero height is accepted, as the plate cases show, so -1 is the first refused value.
        rc.ySize = -1;
    });
    EXPECT_FALSE(cube.mesh);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1u);
}

// A holder with the given mesh, inactive, so ConvertToSphere sees it when created.
ConvertToSphere& Spherify(platform::Engine& engine, std::vector<Vec3> vertices,
                          std::vector<int> triangles, int iterations) {
    SceneNode& node = engine.CreateNode("Spherify");
    node.SetActive(false);
    Mesh& mesh = engine.Assets().Create<Mesh>("input");
    mesh.SetVertices(std::move(vertices));
    mesh.SetTriangles(std::move(triangles));
    // Sized from the vertex count, so the vertices must be set first. The odd value is a marker:
    // finding it afterwards would mean the normals were never recomputed.
    mesh.SetNormals(std::vector<Vec3>(mesh.VertexCount(), Vec3{7, 7, 7}));
    node.AddScript<platform::MeshHolder>().SetSharedMesh(&mesh);
    ConvertToSphere& convert = node.AddScript<ConvertToSphere>();
    convert.iterations = iterations;
    node.SetActive(true);
    return convert;
}

TEST_F(MeshGeneratorsTest, NoIterationsLeaveTheShapeButRecomputeNormalsAndBounds) {
    const std::vector<Vec3> shape{{0, 0, 0}, {2, 0, 0}, {0, 3, 0}};
    ConvertToSphere& convert = Spherify(engine, shape, {0, 1, 2}, 0);
    EXPECT_EQ(convert.mesh->Vertices(), shape);
    EXPECT_EQ(convert.mesh->Name(), "input (Instance)") << "the node's own copy";
    EXPECT_NE(convert.mesh->Normals()[0], (Vec3{7, 7, 7}));
    EXPECT_EQ(convert.mesh->GetBounds().Max(), (Vec3{2, 3, 0}));
}

TEST_F(MeshGeneratorsTest, AVertexAtTheOriginStaysThere) {
    // Vertex 3 belongs to no triangle: its target is itself normalized, the zero vector.
    ConvertToSphere& convert =
        Spherify(engine, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}}, {0, 1, 2}, 3);
    // Exact equality also rules out a division by zero length, since a NaN component compares
    // unequal to everything.
    EXPECT_EQ(convert.mesh->Vertices()[3], Vec3::Zero);
}

TEST_F(MeshGeneratorsTest, SpherifyingACubeBringsItsVerticesTowardTheSphere) {
    RoundedCube& cube =
        Make<RoundedCube>([](RoundedCube& rc) { rc.xSize = rc.ySize = rc.zSize = 4; });
    std::vector<Vec3> centred = cube.mesh->Vertices();
    for (Vec3& v : centred) {
        // The cube spans 0 to 4 on each axis, while the pull is toward a sphere about the origin,
        // so the shape has to be centred first.
        v = v - Vec3{2, 2, 2};
    }
    ConvertToSphere& convert = Spherify(engine, centred, cube.mesh->Triangles(), 10);
    float lo = 10.0f;
    float hi = 0.0f;
    for (const Vec3& v : convert.mesh->Vertices()) {
        lo = std::min(lo, v.Magnitude());
        hi = std::max(hi, v.Magnitude());
    }
    // Guards against a collapse to the centre, which would also make the spread below small.
    EXPECT_GT(lo, 0.5f);
    EXPECT_LT(hi - lo, 0.5f) << "from a box whose corners are 1.7 times its face centres";
}

TEST_F(MeshGeneratorsTest, PushingOutwardMovesAlongNormalsAndTheColliderSeesIt) {
    SceneNode& node = engine.CreateNode("Pushed");
    node.SetActive(false);
    IcoSphere::Create(node);
    node.AddScript<platform::MeshCollider>();
    MeshPushOutward& push = node.AddScript<MeshPushOutward>();
    push.pushDistance = 0.5f;
    node.SetActive(true);
    // Both values are copied before the push, which rewrites the mesh they come from.
    const Vec3 before = push.mesh->Vertices()[5];
    const Vec3 normal = push.mesh->Normals()[5];
    push.Push();
    const Vec3 after = push.mesh->Vertices()[5];
    EXPECT_NEAR((after - (before + normal * 0.5f)).Magnitude(), 0.0f, 1e-6f);
    EXPECT_EQ(push.collider->SharedMesh(), push.mesh);

    platform::RaycastHit hit;
    // The ray starts 5 from the centre, so a surface at radius 1 + 0.5 is met at 3.5. The
    // tolerance is needed because flat triangles lie slightly inside the sphere through their
    // corners. The hit shows that the collision shape was refreshed, which the handle comparison
    // alone cannot.
    ASSERT_TRUE(platform::PhysicsWorld::Current().Raycast({0, 0, -5}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 3.5f, 0.02f) << "the pushed surface, radius 1.5";
    push.Push();
    ASSERT_TRUE(platform::PhysicsWorld::Current().Raycast({0, 0, -5}, {0, 0, 1}, hit));
    // Radius 2 gives 5 - 2 = 3. Pushing from the original shape again would repeat 3.5, well
    // outside the tolerance.
    EXPECT_NEAR(hit.distance, 3.0f, 0.03f) << "each push from the current shape";
}

} // namespace
} // namespace crafting
