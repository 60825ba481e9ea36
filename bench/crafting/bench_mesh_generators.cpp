// The icosphere and the rounded cube generators beside floors that write the same vertex,
// normal and index counts into the same mesh with the same recomputation, computing each vertex
// by a closed formula instead of subdividing (the icosphere) or walking the box's rings (the
// cube). What the ratio shows is the generators' own bookkeeping: the middle-point cache, the
// ring walk and the quad writes.
#include "crafting/mesh_generators/ico_sphere.h"
#include "crafting/mesh_generators/rounded_cube.h"
#include "platform/mesh/mesh.h"
#include "platform/mesh/mesh_holder.h"
#include "platform/scene/engine.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

using platform::Vec3;

// Each benchmark builds its own engine before its timed loop, so setup is not measured and no
// nodes or meshes carry over between cases. The only scene in the build list adds nothing and
// reports success; loading it comes before the node creation that follows in each benchmark.
struct Fixture {
    Fixture() {
        engine.SetConsoleLogging(false);
        engine.SetBuildList({{"Bench", [](platform::Engine&, platform::Scene&) { return true; }}});
        engine.LoadSceneNow(0);
    }
    platform::Engine engine;
};

// A point of a unit sphere for index i of n, by a spiral.
Vec3 Spiral(std::size_t i, std::size_t n) {
    // The half offset keeps y strictly between -1 and 1, so neither end lands on a pole: for n =
    // 642, i = 0 gives y of about 0.998 and r of about 0.056. n must not be zero.
    const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
    const float y = 1.0f - 2.0f * t;
    const float r = std::sqrt(1.0f - y * y);
    const float a = static_cast<float>(i) * 2.3999631f;
    return {r * std::cos(a), y, r * std::sin(a)};
}

void BM_IcoSphereCreate(benchmark::State& state) {
    Fixture fixture;
    platform::SceneNode& node = fixture.engine.CreateNode("Ico");
    for (auto _ : state) {
        crafting::IcoSphere::Create(node);
        benchmark::ClobberMemory();
    }
    // This count is written by hand and has to match the sphere Create builds and kVertices in the
    // floor, or the two item rates stop being comparable.
    state.SetItemsProcessed(state.iterations() * 642);
}
BENCHMARK(BM_IcoSphereCreate);

void BM_IcoSphereFloor(benchmark::State& state) {
    Fixture fixture;
    platform::SceneNode& node = fixture.engine.CreateNode("Floor");
    platform::Mesh& mesh = *node.AddScript<platform::MeshHolder>().OwnMesh();
    constexpr std::size_t kVertices = 642;
    constexpr std::size_t kIndices = 1280 * 3;
    for (auto _ : state) {
        mesh.Clear();
        std::vector<Vec3> vertices;
        vertices.reserve(kVertices);
        for (std::size_t i = 0; i < kVertices; ++i) {
            vertices.push_back(Spiral(i, kVertices));
        }
        std::vector<int> triangles(kIndices);
        for (std::size_t i = 0; i < kIndices; ++i) {
            // The indices need only be valid, not form a sphere. The remainder keeps them below
            // 642, and the stride of 7 gives each triangle three different corners, starting with
            // 0, 7, 14.
            triangles[i] = static_cast<int>((i * 7) % kVertices);
        }
        // On a unit sphere about the origin a position is its own normal. The copy has to precede
        // the move of vertices below.
        std::vector<Vec3> normals(vertices);
        mesh.SetVertices(std::move(vertices));
        mesh.SetTriangles(std::move(triangles));
        mesh.SetNormals(std::move(normals));
        // The recalculations follow the vertex and triangle uploads because they work from that
        // data.
        mesh.RecalculateBounds();
        mesh.RecalculateTangents();
        mesh.RecalculateNormals();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kVertices));
}
BENCHMARK(BM_IcoSphereFloor);

constexpr int kCubeSize = 16;
constexpr int kRoundness = 4;

void BM_RoundedCubeGenerate(benchmark::State& state) {
    Fixture fixture;
    platform::SceneNode& node = fixture.engine.CreateNode("Cube");
    // The node stays inactive until the sizes and roundness are set, so activation sees the final
    // values rather than the defaults.
    node.SetActive(false);
    crafting::RoundedCube& cube = node.AddScript<crafting::RoundedCube>();
    cube.xSize = cube.ySize = cube.zSize = kCubeSize;
    cube.roundness = kRoundness;
    node.SetActive(true);
    for (auto _ : state) {
        cube.CreateVertices();
        cube.CreateTriangles();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() *
                            static_cast<std::int64_t>(cube.mesh->VertexCount()));
}
BENCHMARK(BM_RoundedCubeGenerate);

void BM_RoundedCubeFloor(benchmark::State& state) {
    Fixture fixture;
    platform::SceneNode& node = fixture.engine.CreateNode("Floor");
    platform::Mesh& mesh = *node.AddScript<platform::MeshHolder>().OwnMesh();
    constexpr int X = kCubeSize;
    // Surface points of a cube grid: 188 on the corners and edges plus 1,350 inside the faces,
    // 1,538 for X = 16.
    constexpr auto kVertices =
        static_cast<std::size_t>(4 * (3 * X) - 4 + 2 * 3 * (X - 1) * (X - 1));
    // Six faces of 16 x 16 quads, two triangles each, make 9,216 indices, a multiple of six as the
    // quad loop needs.
    constexpr auto kIndices = static_cast<std::size_t>(3 * X * X * 2 * 6);
    std::vector<Vec3> vertices(kVertices);
    std::vector<Vec3> normals(kVertices);
    for (auto _ : state) {
        for (std::size_t i = 0; i < kVertices; ++i) {
            const Vec3 normal = Spiral(i, kVertices);
            normals[i] = normal.Normalized();
            vertices[i] = Vec3{8, 8, 8} + normals[i] * static_cast<float>(kRoundness);
        }
        // Passed without a move, since both arrays are refilled in place on the next iteration;
        // triangles is moved and so built afresh each time.
        mesh.SetVertices(vertices);
        mesh.SetNormals(normals);
        std::vector<int> triangles(kIndices);
        for (std::size_t i = 0; i < kIndices; i += 6) {
            // The remainder caps v at 1,519, so the farthest corner, v + X + 2, is 1,537, the last
            // vertex. The 1,536 quads therefore wrap, and the last 16 start again from v = 0.
            const int v = static_cast<int>((i / 6) % (kVertices - X - 2));
            triangles[i] = v;
            // Both triangles share the edge from v + X + 1 to v + 1; for v = 0 the six indices are
            // 0, 17, 1, 1, 17, 18.
            triangles[i + 1] = triangles[i + 4] = v + X + 1;
            triangles[i + 2] = triangles[i + 3] = v + 1;
            triangles[i + 5] = v + X + 2;
        }
        mesh.SetTriangles(std::move(triangles));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kVertices));
}
BENCHMARK(BM_RoundedCubeFloor);

} // namespace
