// Closest-hit ray casts against a mesh of about 100,000 triangles, the hierarchy's build and its
// refit after 5 % of the vertices moved, each beside the same work done by Embree 3 (the reference
// ray tracer, built with its robust scene flag) on the same mesh and the same rays, in the same
// run.
//
// The mesh is a closed, bumpy sphere made of six subdivided cube faces; corners shared by two faces
// are computed from the same lattice point, so they are bit-identical. Two ray sets: camera rays
// from random points around the mesh towards random points inside its box, and a 256 x 256 grid of
// downward rays over its box. Each case reports `per_ray` (or `per_refit`, `per_build`) in seconds
// and `hits`, which the two ray casters must agree on. The reference runs on one thread, like the
// hierarchy's builder. Without Embree at configure time the reference cases are left out with a
// message; everything else still runs.
#include "platform/math/vec3.h"
#include "platform/physics/ray.h"
#include "platform/physics/triangle_bvh.h"
#include "platform/random/random.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdint>
#include <cstdio>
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

std::vector<Ray> CameraRays(std::size_t count) {
    platform::Random random(7);
    std::vector<Ray> rays;
    rays.reserve(count);
    while (rays.size() < count) {
        const Vec3 from(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f),
                        random.Range(-1.0f, 1.0f));
        if (from.SqrMagnitude() < 0.01f || from.SqrMagnitude() > 1.0f) {
            continue;
        }
        const Vec3 origin = from.Normalized() * 4.0f;
        const Vec3 target(random.Range(-1.1f, 1.1f), random.Range(-1.1f, 1.1f),
                          random.Range(-1.1f, 1.1f));
        rays.push_back({origin, (target - origin).Normalized()});
    }
    return rays;
}

std::vector<Ray> GridRays(int side) {
    std::vector<Ray> rays;
    rays.reserve(static_cast<std::size_t>(side) * static_cast<std::size_t>(side));
    for (int i = 0; i < side; ++i) {
        for (int j = 0; j < side; ++j) {
            const float x =
                -1.2f + 2.4f * (static_cast<float>(i) + 0.5f) / static_cast<float>(side);
            const float z =
                -1.2f + 2.4f * (static_cast<float>(j) + 0.5f) / static_cast<float>(side);
            rays.push_back({Vec3(x, 3.0f, z), Vec3::Down});
        }
    }
    return rays;
}

const std::vector<Ray>& SharedCameraRays() {
    static const std::vector<Ray> rays = CameraRays(65536);
    return rays;
}

const std::vector<Ray>& SharedGridRays() {
    static const std::vector<Ray> rays = GridRays(256);
    return rays;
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

void TraceWithBvh(benchmark::State& state, const std::vector<Ray>& rays) {
    const TestMesh& mesh = SharedMesh();
    TriangleBvh bvh;
    bvh.Build(mesh.vertices, mesh.triangles);
    std::int64_t hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const Ray& ray : rays) {
            TriangleHit hit;
            hits += bvh.Raycast(ray, platform::mathf::Infinity, hit) ? 1 : 0;
            benchmark::DoNotOptimize(hit);
        }
    }
    ReportPer(state, "per_ray", static_cast<double>(rays.size()));
    state.counters["hits"] = static_cast<double>(hits);
    state.counters["triangles"] = static_cast<double>(bvh.TriangleCount());
}

void BM_Bvh_CameraRays(benchmark::State& state) {
    TraceWithBvh(state, SharedCameraRays());
}
void BM_Bvh_GridRays(benchmark::State& state) {
    TraceWithBvh(state, SharedGridRays());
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

BENCHMARK(BM_Bvh_CameraRays)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bvh_GridRays)->Unit(benchmark::kMillisecond);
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

void TraceWithEmbree(benchmark::State& state, const std::vector<Ray>& rays) {
    const TestMesh& mesh = SharedMesh();
    EmbreeScene scene(mesh, mesh.vertices, false);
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

void BM_Embree_CameraRays(benchmark::State& state) {
    TraceWithEmbree(state, SharedCameraRays());
}
void BM_Embree_GridRays(benchmark::State& state) {
    TraceWithEmbree(state, SharedGridRays());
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

BENCHMARK(BM_Embree_CameraRays)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Embree_GridRays)->Unit(benchmark::kMillisecond);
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

} // namespace
