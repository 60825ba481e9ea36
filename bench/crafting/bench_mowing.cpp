// The mowing score's two heavy parts, each beside its floor in the same run:
// - marker creation at precision 256 (65,536 downward rays) on a surface of about 100,000
//   triangles, beside the same 65,536 rays cast through the physics world and nothing else;
// - one frame of the tool's marker pass over 65,536 markers (measure, collect, remove the ones in
//   reach, keep the rest in order), beside a bare loop over the same markers that measures each
//   one's horizontal distance and counts those in reach.
// The surface is a bumpy grid in the world's horizontal plane; `per_ray` and `per_marker` are in
// seconds, and each case reports what it found (`markers`, `hits`, `mown`) so the pairs can be
// seen to do the same work.
#include "crafting/bf_mowing_manager.h"
#include "crafting/bf_mowing_tool.h"
#include "platform/media/material.h"
#include "platform/media/mesh_renderer.h"
#include "platform/media/particle_emitter.h"
#include "platform/mesh/mesh.h"
#include "platform/mesh/mesh_holder.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_node.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using platform::Vec3;

constexpr int kCells = 224; // 224 x 224 x 2 = 100,352 triangles
constexpr float kHalf = 5.0f;
constexpr int kPrecision = 256;
constexpr int kLayer = 9;

platform::Mesh& BumpyGrid(platform::Engine& engine) {
    auto& mesh = engine.Assets().Create<platform::Mesh>("Bumpy grass");
    std::vector<Vec3> vertices;
    const int side = kCells + 1;
    for (int j = 0; j < side; ++j) {
        for (int i = 0; i < side; ++i) {
            const float x = -kHalf + 2.0f * kHalf * static_cast<float>(i) / kCells;
            const float z = -kHalf + 2.0f * kHalf * static_cast<float>(j) / kCells;
            vertices.emplace_back(x, 0.15f * std::sin(3.0f * x) * std::cos(2.0f * z), z);
        }
    }
    std::vector<int> triangles;
    triangles.reserve(static_cast<std::size_t>(kCells) * kCells * 6);
    for (int j = 0; j < kCells; ++j) {
        for (int i = 0; i < kCells; ++i) {
            const int a = j * side + i;
            triangles.insert(triangles.end(), {a, a + side, a + 1, a + 1, a + side, a + side + 1});
        }
    }
    mesh.SetVertices(vertices);
    mesh.SetTriangles(triangles);
    mesh.RecalculateBounds();
    return mesh;
}

// The grass node with its manager and a tool near the centre. There is no game here, so the
// manager's enable hook stops at the missing game manager (the engine logs it, quietly) before
// building anything: the benchmarks call the builds themselves.
struct MowingScene {
    MowingScene() {
        engine.SetConsoleLogging(false);
        platform::SceneNode& node = engine.CreateNode("Grass");
        node.SetActive(false);
        node.SetLayer(kLayer);
        node.AddScript<platform::MeshHolder>().SetSharedMesh(&BumpyGrid(engine));
        node.AddScript<platform::MeshRenderer>().SetSharedMaterial(
            &engine.Assets().Create<platform::Material>());
        node.AddScript<platform::MeshCollider>();
        node.SetActive(true);
        grass = &node.AddScript<crafting::BF_MowingManager>();
        grass->layerMask = 1 << kLayer;
        platform::SceneNode& toolNode = engine.CreateNode("Mower");
        toolNode.SetPosition({0.3f, 0.5f, -0.2f});
        toolNode.AddScript<platform::ParticleEmitter>();
        tool = &toolNode.AddScript<crafting::BF_MowingTool>();
        tool->m_Layer = 1 << kLayer;
    }

    platform::Engine engine;
    crafting::BF_MowingManager* grass = nullptr;
    crafting::BF_MowingTool* tool = nullptr;
};

// One scene for the whole run; the first build also makes the collider's hierarchy, which the
// measured builds then reuse, as the game's do.
MowingScene& Scene() {
    static MowingScene* scene = [] {
        auto* s = new MowingScene();
        s->grass->CreateMowingMarker(false, kPrecision);
        return s;
    }();
    return *scene;
}

void BM_MarkerCreation(benchmark::State& state) {
    MowingScene& scene = Scene();
    for (auto _ : state) {
        scene.grass->CreateMowingMarker(false, kPrecision);
        benchmark::DoNotOptimize(scene.grass->markersPos.data());
    }
    const auto rays = static_cast<double>(kPrecision) * kPrecision;
    state.counters["per_ray"] =
        benchmark::Counter(rays * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["markers"] = scene.grass->totalMarker;
}
BENCHMARK(BM_MarkerCreation)->Unit(benchmark::kMillisecond);

// The floor: the same grid of rays through the physics world, keeping only a count of hits.
void BM_MarkerCreationFloor_BareRaycasts(benchmark::State& state) {
    MowingScene& scene = Scene();
    const platform::Bounds bounds =
        scene.grass->Node().GetScript<platform::MeshRenderer>()->WorldBounds();
    const Vec3 min = bounds.Min();
    const Vec3 max = bounds.Max();
    platform::PhysicsWorld& physics = platform::PhysicsWorld::Current();
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (int r = 0; r < kPrecision; ++r) {
            const float z = max.z + static_cast<float>(r) / kPrecision * (min.z - max.z);
            for (int c = 0; c < kPrecision; ++c) {
                const float x = max.x + static_cast<float>(c) / kPrecision * (min.x - max.x);
                platform::RaycastHit hit;
                hits += physics.Raycast(Vec3(x, 5.0f, z), Vec3(0.0f, -1.0f, 0.0f), hit, 50.0f,
                                        1u << kLayer)
                            ? 1
                            : 0;
            }
        }
        benchmark::DoNotOptimize(hits);
    }
    const auto rays = static_cast<double>(kPrecision) * kPrecision;
    state.counters["per_ray"] =
        benchmark::Counter(rays * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["hits"] = hits;
}
BENCHMARK(BM_MarkerCreationFloor_BareRaycasts)->Unit(benchmark::kMillisecond);

// 65,536 markers on a 256 x 256 grid over the surface, as a fresh build leaves them.
const std::vector<Vec3>& FullMarkers() {
    static const std::vector<Vec3> markers = [] {
        MowingScene& scene = Scene();
        scene.grass->CreateMowingMarker(false, kPrecision);
        return scene.grass->markersPos;
    }();
    return markers;
}

void BM_MarkerPass(benchmark::State& state) {
    MowingScene& scene = Scene();
    const std::vector<Vec3>& full = FullMarkers();
    int mown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.grass->markersPos = full;
        state.ResumeTiming();
        scene.tool->MarkerPass(*scene.grass);
        mown = scene.tool->LastMown();
        benchmark::DoNotOptimize(scene.grass->markersPos.data());
    }
    state.counters["per_marker"] = benchmark::Counter(
        static_cast<double>(full.size()) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["mown"] = mown;
}
BENCHMARK(BM_MarkerPass)->Unit(benchmark::kMicrosecond);

// The floor: the same markers, each one's horizontal distance to the tool, the nearest, and a
// count of those in reach; nothing is removed.
void BM_MarkerPassFloor_BareLoop(benchmark::State& state) {
    MowingScene& scene = Scene();
    const std::vector<Vec3>& full = FullMarkers();
    std::vector<Vec3> markers = full;
    const Vec3 t = scene.tool->Node().Position();
    const float reach = scene.tool->distanceToFillMarkers;
    int mown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        markers = full;
        state.ResumeTiming();
        float closest = 1000.0f;
        mown = 0;
        for (const Vec3& m : markers) {
            const float dx = m.x - t.x;
            const float dz = m.z - t.z;
            const float d = std::sqrt(dx * dx + dz * dz);
            closest = d < closest ? d : closest;
            mown += d < reach ? 1 : 0;
        }
        benchmark::DoNotOptimize(closest);
        benchmark::DoNotOptimize(mown);
    }
    state.counters["per_marker"] = benchmark::Counter(
        static_cast<double>(full.size()) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["mown"] = mown;
}
BENCHMARK(BM_MarkerPassFloor_BareLoop)->Unit(benchmark::kMicrosecond);

} // namespace
