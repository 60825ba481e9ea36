// Closest-hit ray casts against four meshes of about 100,000 triangles each, the hierarchy's build
// and its refit after 5 % of the vertices moved, each beside the same work done by Embree 3 (the
// reference ray tracer, built with its robust scene flag) on the same mesh and the same rays, in
// the same run.
//
// The meshes: a closed, bumpy sphere made of six subdivided cube faces (corners shared by two faces
// are computed from the same lattice point, so they are bit-identical); a flat, dense grid; a long,
// thin, twisted ribbon; and a soup of small random triangles. Two ray sets for each: camera rays
// from random points around the mesh towards random points inside its box, and a 256 x 256 grid of
// downward rays over its box. Every ray set runs on each ray-cast path this machine has (the
// portable 128-bit path forced, and AVX2) and on the reference, registered side by side. Each case
// reports `per_ray` (or `per_refit`, `per_build`) in seconds and `hits`, which the ray casters must
// agree on. The reference runs on one thread, like the hierarchy's builder. Without Embree at
// configure time the reference cases are left out with a message; everything else still runs.
#include "platform/math/vec3.h"
#include "platform/physics/ray.h"
#include "platform/physics/triangle_bvh.h"
#include "platform/random/random.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#if defined(TUFT_HAVE_EMBREE)
#include <embree3/rtcore.h>
#endif

namespace {

using platform::Ray;
using platform::TriangleBvh;
using platform::TriangleHit;
using platform::Vec3;

struct TestMesh {
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
};

// The surface point of lattice point (i, j, k) of a cube of `n` cells per edge.
Vec3 BumpySpherePoint(int i, int j, int k, int n) {
    const float s = 2.0f / static_cast<float>(n);
    const Vec3 cube(static_cast<float>(i) * s - 1.0f, static_cast<float>(j) * s - 1.0f,
                    static_cast<float>(k) * s - 1.0f);
    const Vec3 d = cube.Normalized();
    const float bump =
        0.12f * std::sin(5.0f * d.x) * std::sin(4.0f * d.y + 1.0f) * std::sin(6.0f * d.z + 2.0f) +
        0.03f * std::sin(23.0f * d.x + 17.0f * d.z);
    return d * (1.0f + bump);
}

// Six faces of n x n quads, two triangles each: 12 n² triangles (n = 91: 99,372).
TestMesh MakeBumpySphere(int n) {
    TestMesh mesh;
    // Each face as (fixed axis, its lattice value, the two running axes), wound outwards.
    struct Face {
        int axis;
        int value;
        int u;
        int v;
    };
    const Face faces[6] = {{0, n, 1, 2}, {0, 0, 2, 1}, {1, n, 2, 0},
                           {1, 0, 0, 2}, {2, n, 0, 1}, {2, 0, 1, 0}};
    for (const Face& f : faces) {
        const int base = static_cast<int>(mesh.vertices.size());
        for (int a = 0; a <= n; ++a) {
            for (int b = 0; b <= n; ++b) {
                int lattice[3];
                lattice[f.axis] = f.value;
                lattice[f.u] = a;
                lattice[f.v] = b;
                mesh.vertices.push_back(BumpySpherePoint(lattice[0], lattice[1], lattice[2], n));
            }
        }
        for (int a = 0; a < n; ++a) {
            for (int b = 0; b < n; ++b) {
                const int p = base + a * (n + 1) + b;
                const int q = p + (n + 1);
                mesh.triangles.insert(mesh.triangles.end(), {p, q, p + 1, p + 1, q, q + 1});
            }
        }
    }
    return mesh;
}

const TestMesh& SharedMesh() {
    static const TestMesh mesh = MakeBumpySphere(91);
    return mesh;
}

// A rows x columns lattice of quads, two triangles each, its points from `point(i, j)`.
template <class Point>
TestMesh MakeLattice(int rows, int columns, Point point) {
    TestMesh mesh;
    for (int i = 0; i <= rows; ++i) {
        for (int j = 0; j <= columns; ++j) {
            mesh.vertices.push_back(point(i, j));
        }
    }
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            const int p = i * (columns + 1) + j;
            const int q = p + (columns + 1);
            mesh.triangles.insert(mesh.triangles.end(), {p, q, p + 1, p + 1, q, q + 1});
        }
    }
    return mesh;
}

// A flat square of 223 x 223 quads (99,458 triangles) at height zero.
TestMesh MakeFlatGrid() {
    constexpr int kCells = 223;
    return MakeLattice(kCells, kCells, [](int i, int j) {
        const float s = 2.0f / static_cast<float>(kCells);
        return Vec3(static_cast<float>(i) * s - 1.0f, 0.0f, static_cast<float>(j) * s - 1.0f);
    });
}

// A ribbon 40 long and 0.4 wide, 2,000 x 25 quads (100,000 triangles), a quarter turn of twist
// along its length.
TestMesh MakeLongRibbon() {
    constexpr int kLength = 2000, kWidth = 25;
    return MakeLattice(kLength, kWidth, [](int i, int j) {
        const float along = static_cast<float>(i) / static_cast<float>(kLength);
        const float across = static_cast<float>(j) / static_cast<float>(kWidth) - 0.5f;
        const float twist = 1.5707963f * along;
        return Vec3(40.0f * along - 20.0f, 0.4f * across * std::sin(twist),
                    0.4f * across * std::cos(twist));
    });
}

// 100,000 triangles of up to 0.05 across, scattered through a cube of side 2.
TestMesh MakeSoup() {
    TestMesh mesh;
    platform::Random random(5);
    for (int t = 0; t < 100000; ++t) {
        const Vec3 base(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f),
                        random.Range(-1.0f, 1.0f));
        for (int k = 0; k < 3; ++k) {
            mesh.vertices.push_back(base + Vec3(random.Range(-0.025f, 0.025f),
                                                random.Range(-0.025f, 0.025f),
                                                random.Range(-0.025f, 0.025f)));
            mesh.triangles.push_back(3 * t + k);
        }
    }
    return mesh;
}

void MeshBox(const TestMesh& mesh, Vec3& lo, Vec3& hi) {
    lo = hi = mesh.vertices.front();
    for (const Vec3& p : mesh.vertices) {
        lo = Vec3(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
        hi = Vec3(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
    }
}

// Rays from random points on a sphere around the mesh (twice the box's half diagonal out) towards
// random points of its box grown by 10 %.
std::vector<Ray> CameraRays(const TestMesh& mesh, std::size_t count) {
    Vec3 lo, hi;
    MeshBox(mesh, lo, hi);
    const Vec3 center = (lo + hi) * 0.5f;
    const Vec3 half = (hi - lo) * 0.55f;
    const float radius = 2.0f * std::sqrt(half.SqrMagnitude()) + 2.0f;
    platform::Random random(7);
    std::vector<Ray> rays;
    rays.reserve(count);
    while (rays.size() < count) {
        const Vec3 from(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f),
                        random.Range(-1.0f, 1.0f));
        if (from.SqrMagnitude() < 0.01f || from.SqrMagnitude() > 1.0f) {
            continue;
        }
        const Vec3 origin = center + from.Normalized() * radius;
        const Vec3 target =
            center + Vec3(random.Range(-half.x, half.x), random.Range(-half.y, half.y),
                          random.Range(-half.z, half.z));
        rays.push_back({origin, (target - origin).Normalized()});
    }
    return rays;
}

// A side x side grid of downward rays over the mesh's box grown by 10 %.
std::vector<Ray> GridRays(const TestMesh& mesh, int side) {
    Vec3 lo, hi;
    MeshBox(mesh, lo, hi);
    const Vec3 center = (lo + hi) * 0.5f;
    const Vec3 half = (hi - lo) * 0.55f;
    std::vector<Ray> rays;
    rays.reserve(static_cast<std::size_t>(side) * static_cast<std::size_t>(side));
    for (int i = 0; i < side; ++i) {
        for (int j = 0; j < side; ++j) {
            const float x =
                center.x - half.x +
                2.0f * half.x * (static_cast<float>(i) + 0.5f) / static_cast<float>(side);
            const float z =
                center.z - half.z +
                2.0f * half.z * (static_cast<float>(j) + 0.5f) / static_cast<float>(side);
            rays.push_back({Vec3(x, hi.y + 1.0f, z), Vec3::Down});
        }
    }
    return rays;
}

// A mesh with its two ray sets, made on first use.
struct RaySets {
    TestMesh mesh;
    std::vector<Ray> camera;
    std::vector<Ray> grid;

    explicit RaySets(TestMesh m)
        : mesh(std::move(m)), camera(CameraRays(mesh, 65536)), grid(GridRays(mesh, 256)) {}
};

enum class MeshKind { BumpySphere, FlatGrid, LongRibbon, Soup };
constexpr MeshKind kMeshKinds[] = {MeshKind::BumpySphere, MeshKind::FlatGrid, MeshKind::LongRibbon,
                                   MeshKind::Soup};

const char* MeshName(MeshKind kind) {
    switch (kind) {
    case MeshKind::BumpySphere:
        return "BumpySphere";
    case MeshKind::FlatGrid:
        return "FlatGrid";
    case MeshKind::LongRibbon:
        return "LongRibbon";
    case MeshKind::Soup:
        return "Soup";
    }
    return "";
}

const RaySets& SharedRaySets(MeshKind kind) {
    switch (kind) {
    case MeshKind::BumpySphere: {
        static const RaySets sets(SharedMesh());
        return sets;
    }
    case MeshKind::FlatGrid: {
        static const RaySets sets(MakeFlatGrid());
        return sets;
    }
    case MeshKind::LongRibbon: {
        static const RaySets sets(MakeLongRibbon());
        return sets;
    }
    case MeshKind::Soup:
        break;
    }
    static const RaySets sets(MakeSoup());
    return sets;
}

const std::vector<Ray>& RaysOf(const RaySets& sets, bool camera) {
    return camera ? sets.camera : sets.grid;
}

// 5 % of the vertices, each pushed along a random offset; `phase` alternates the push.
std::vector<Vec3> MovedVertices(const TestMesh& mesh, float phase) {
    std::vector<Vec3> moved = mesh.vertices;
    platform::Random random(11);
    const std::size_t count = moved.size() / 20;
    for (std::size_t i = 0; i < count; ++i) {
        const auto index =
            static_cast<std::size_t>(random.Range(0, static_cast<int>(moved.size())));
        moved[index] += Vec3(random.Range(-0.02f, 0.02f), random.Range(-0.02f, 0.02f),
                             random.Range(-0.02f, 0.02f)) *
                        phase;
    }
    return moved;
}

void ReportPer(benchmark::State& state, const char* name, double itemsPerIteration) {
    const double items = static_cast<double>(state.iterations()) * itemsPerIteration;
    state.SetItemsProcessed(static_cast<std::int64_t>(items));
    state.counters[name] =
        benchmark::Counter(items, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void TraceWithBvh(benchmark::State& state, MeshKind kind, bool camera,
                  TriangleBvh::RaycastPath path) {
    const RaySets& sets = SharedRaySets(kind);
    const std::vector<Ray>& rays = RaysOf(sets, camera);
    TriangleBvh bvh;
    bvh.Build(sets.mesh.vertices, sets.mesh.triangles);
    std::int64_t hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const Ray& ray : rays) {
            TriangleHit hit;
            hits += bvh.Raycast(ray, platform::mathf::Infinity, hit, path) ? 1 : 0;
            benchmark::DoNotOptimize(hit);
        }
    }
    ReportPer(state, "per_ray", static_cast<double>(rays.size()));
    state.counters["hits"] = static_cast<double>(hits);
    state.counters["triangles"] = static_cast<double>(bvh.TriangleCount());
}

void BM_Bvh_Build(benchmark::State& state) {
    const TestMesh& mesh = SharedMesh();
    TriangleBvh bvh;
    for (auto _ : state) {
        bvh.Build(mesh.vertices, mesh.triangles);
        benchmark::ClobberMemory();
    }
    ReportPer(state, "per_build", 1.0);
    state.counters["nodes"] = static_cast<double>(bvh.NodeCount());
}

void BM_Bvh_Refit(benchmark::State& state) {
    const TestMesh& mesh = SharedMesh();
    const std::vector<Vec3> moved[2] = {MovedVertices(mesh, 1.0f), MovedVertices(mesh, -1.0f)};
    TriangleBvh bvh;
    bvh.Build(mesh.vertices, mesh.triangles);
    int flip = 0;
    for (auto _ : state) {
        bvh.Refit(moved[flip], mesh.triangles);
        flip ^= 1;
        benchmark::ClobberMemory();
    }
    ReportPer(state, "per_refit", 1.0);
}

BENCHMARK(BM_Bvh_Build)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bvh_Refit)->Unit(benchmark::kMillisecond);

#if defined(TUFT_HAVE_EMBREE)

// One device and one scene over the shared mesh, released at the end of a case.
class EmbreeScene {
public:
    EmbreeScene(const TestMesh& mesh, const std::vector<Vec3>& vertices, bool refittable) {
        m_device = rtcNewDevice("threads=1");
        m_scene = rtcNewScene(m_device);
        rtcSetSceneFlags(m_scene, refittable ? RTC_SCENE_FLAG_ROBUST | RTC_SCENE_FLAG_DYNAMIC
                                             : RTC_SCENE_FLAG_ROBUST);
        m_geometry = rtcNewGeometry(m_device, RTC_GEOMETRY_TYPE_TRIANGLE);
        if (refittable) {
            // The per-geometry refit quality is honoured only in the two-level mode that a low
            // scene build quality selects.
            rtcSetSceneBuildQuality(m_scene, RTC_BUILD_QUALITY_LOW);
            rtcSetGeometryBuildQuality(m_geometry, RTC_BUILD_QUALITY_REFIT);
        }
        m_vertices = static_cast<float*>(
            rtcSetNewGeometryBuffer(m_geometry, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3,
                                    3 * sizeof(float), vertices.size()));
        auto* indices = static_cast<unsigned*>(
            rtcSetNewGeometryBuffer(m_geometry, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3,
                                    3 * sizeof(unsigned), mesh.triangles.size() / 3));
        for (std::size_t i = 0; i < mesh.triangles.size(); ++i) {
            indices[i] = static_cast<unsigned>(mesh.triangles[i]);
        }
        CopyVertices(vertices);
        rtcCommitGeometry(m_geometry);
        rtcAttachGeometry(m_scene, m_geometry);
        rtcCommitScene(m_scene);
    }
    ~EmbreeScene() {
        rtcReleaseGeometry(m_geometry);
        rtcReleaseScene(m_scene);
        rtcReleaseDevice(m_device);
    }
    EmbreeScene(const EmbreeScene&) = delete;
    EmbreeScene& operator=(const EmbreeScene&) = delete;

    void Refit(const std::vector<Vec3>& vertices) {
        CopyVertices(vertices);
        rtcUpdateGeometryBuffer(m_geometry, RTC_BUFFER_TYPE_VERTEX, 0);
        rtcCommitGeometry(m_geometry);
        rtcCommitScene(m_scene);
    }

    bool Raycast(const Ray& ray) {
        RTCIntersectContext context;
        rtcInitIntersectContext(&context);
        RTCRayHit rh{};
        rh.ray.org_x = ray.origin.x;
        rh.ray.org_y = ray.origin.y;
        rh.ray.org_z = ray.origin.z;
        rh.ray.dir_x = ray.direction.x;
        rh.ray.dir_y = ray.direction.y;
        rh.ray.dir_z = ray.direction.z;
        rh.ray.tnear = 0.0f;
        rh.ray.tfar = platform::mathf::Infinity;
        rh.ray.mask = 0xffffffffu;
        rh.hit.geomID = RTC_INVALID_GEOMETRY_ID;
        rtcIntersect1(m_scene, &context, &rh);
        return rh.hit.geomID != RTC_INVALID_GEOMETRY_ID;
    }

private:
    void CopyVertices(const std::vector<Vec3>& vertices) {
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            m_vertices[3 * i] = vertices[i].x;
            m_vertices[3 * i + 1] = vertices[i].y;
            m_vertices[3 * i + 2] = vertices[i].z;
        }
    }

    RTCDevice m_device = nullptr;
    RTCScene m_scene = nullptr;
    RTCGeometry m_geometry = nullptr;
    float* m_vertices = nullptr;
};

void TraceWithEmbree(benchmark::State& state, MeshKind kind, bool camera) {
    const RaySets& sets = SharedRaySets(kind);
    const std::vector<Ray>& rays = RaysOf(sets, camera);
    EmbreeScene scene(sets.mesh, sets.mesh.vertices, false);
    std::int64_t hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const Ray& ray : rays) {
            hits += scene.Raycast(ray) ? 1 : 0;
        }
    }
    ReportPer(state, "per_ray", static_cast<double>(rays.size()));
    state.counters["hits"] = static_cast<double>(hits);
}

void BM_Embree_Build(benchmark::State& state) {
    const TestMesh& mesh = SharedMesh();
    for (auto _ : state) {
        EmbreeScene scene(mesh, mesh.vertices, false);
        benchmark::ClobberMemory();
    }
    ReportPer(state, "per_build", 1.0);
}

void BM_Embree_Refit(benchmark::State& state) {
    const TestMesh& mesh = SharedMesh();
    const std::vector<Vec3> moved[2] = {MovedVertices(mesh, 1.0f), MovedVertices(mesh, -1.0f)};
    EmbreeScene scene(mesh, mesh.vertices, true);
    int flip = 0;
    for (auto _ : state) {
        scene.Refit(moved[flip]);
        flip ^= 1;
        benchmark::ClobberMemory();
    }
    ReportPer(state, "per_refit", 1.0);
}

BENCHMARK(BM_Embree_Build)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Embree_Refit)->Unit(benchmark::kMillisecond);

#else

// Registered so the run says why the reference is missing instead of leaving it out silently.
void BM_Embree_Missing(benchmark::State& state) {
    for (auto _ : state) {
    }
    state.SkipWithError("Embree 3 was not found at configure time: reference cases skipped");
}
BENCHMARK(BM_Embree_Missing);

#endif

// Each ray set on every path this machine has, then on the reference, next to one another.
const bool kRaysRegistered = [] {
    struct PathCase {
        const char* name;
        TriangleBvh::RaycastPath path;
    };
    const PathCase paths[] = {{"Portable", TriangleBvh::RaycastPath::Portable},
                              {"Avx2", TriangleBvh::RaycastPath::Avx2}};
    for (const MeshKind kind : kMeshKinds) {
        for (const bool camera : {true, false}) {
            const std::string set =
                std::string(MeshName(kind)) + (camera ? "/CameraRays" : "/GridRays");
            for (const PathCase& p : paths) {
                if (!TriangleBvh::PathAvailable(p.path)) {
                    continue;
                }
                const TriangleBvh::RaycastPath path = p.path;
                benchmark::RegisterBenchmark(
                    ("BM_Bvh_" + set + "/" + p.name).c_str(),
                    [=](benchmark::State& state) { TraceWithBvh(state, kind, camera, path); })
                    ->Unit(benchmark::kMillisecond);
            }
#if defined(TUFT_HAVE_EMBREE)
            benchmark::RegisterBenchmark(
                ("BM_Embree_" + set).c_str(),
                [=](benchmark::State& state) { TraceWithEmbree(state, kind, camera); })
                ->Unit(benchmark::kMillisecond);
#endif
        }
    }
    return true;
}();

} // namespace
