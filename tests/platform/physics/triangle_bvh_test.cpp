// The triangle hierarchy and the watertight triangle test: exact rays through shared edges and
// vertices, agreement with a brute-force search, refit against rebuild, limits and bad input, and
// the same hits on every ray-cast path the machine has.
#include "platform/core/errors.h"
#include "platform/physics/ray_triangle.h"
#include "platform/physics/triangle_bvh.h"
#include "platform/random/random.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <iostream>
#include <string>
#include <vector>

namespace platform::testing {
namespace {

struct Soup {
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
};

// A height field of `cells` x `cells` squares of `spacing` from (x0, z0), with exact float corners
// and heights, its cell diagonals alternating direction so both kinds of shared diagonal occur.
Soup GridMesh(int cells, float spacing, float x0, float z0) {
    Soup grid;
    for (int i = 0; i <= cells; ++i) {
        for (int j = 0; j <= cells; ++j) {
            const float height = static_cast<float>((i * 7 + j * 13) % 5) * 0.25f;
            grid.vertices.emplace_back(x0 + static_cast<float>(i) * spacing, height,
                                       z0 + static_cast<float>(j) * spacing);
        }
    }
    for (int i = 0; i < cells; ++i) {
        for (int j = 0; j < cells; ++j) {
            const int a = i * (cells + 1) + j, b = a + cells + 1, c = a + 1, d = b + 1;
            if ((i + j) % 2 == 0) {
                grid.triangles.insert(grid.triangles.end(), {a, b, d, a, d, c});
            } else {
                grid.triangles.insert(grid.triangles.end(), {a, b, c, c, b, d});
            }
        }
    }
    return grid;
}

Soup RandomSoup(int count, std::uint64_t seed) {
    Random random(seed);
    Soup soup;
    for (int t = 0; t < count; ++t) {
        const Vec3 base(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f),
                        random.Range(-1.0f, 1.0f));
        for (int k = 0; k < 3; ++k) {
            soup.vertices.push_back(base + Vec3(random.Range(-0.2f, 0.2f),
                                                random.Range(-0.2f, 0.2f),
                                                random.Range(-0.2f, 0.2f)));
            soup.triangles.push_back(3 * t + k);
        }
    }
    return soup;
}

std::vector<Ray> RandomRays(int count, std::uint64_t seed) {
    Random random(seed);
    std::vector<Ray> rays;
    for (int i = 0; i < count; ++i) {
        const Vec3 origin(random.Range(-3.0f, 3.0f), random.Range(-3.0f, 3.0f),
                          random.Range(-3.0f, 3.0f));
        const Vec3 target(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f),
                          random.Range(-1.0f, 1.0f));
        rays.push_back({origin, (target - origin).Normalized()});
    }
    return rays;
}

// The closest hit over every triangle, one by one.
bool BruteForce(const Soup& soup, const Ray& ray, float maxDistance, TriangleHit& best) {
    bool found = false;
    for (std::size_t t = 0; t < soup.triangles.size() / 3; ++t) {
        TriangleHit hit;
        const auto corner = [&](std::size_t k) {
            return soup.vertices[static_cast<std::size_t>(soup.triangles[3 * t + k])];
        };
        if (RaycastTriangle(ray, corner(0), corner(1), corner(2), maxDistance, hit)) {
            maxDistance = hit.distance;
            best = hit;
            best.triangle = static_cast<int>(t);
            found = true;
        }
    }
    return found;
}

struct WatertightCase {
    const char* name;
    Vec3 direction;
};

// Printed by name, so that test listings stay the same from run to run.
void PrintTo(const WatertightCase& c, std::ostream* out) {
    *out << c.name;
}

class Watertight : public ::testing::TestWithParam<WatertightCase> {};

// 256 x 256 rays aimed at the points (k / 2) x spacing of a grid of `spacing` cells: every one is
// a corner (both k even), on a cell side (one odd) or on a cell diagonal (both odd), all shared by
// two or more triangles. Targets start two cells in, so slanted rays still cross the grid inside.
TEST_P(Watertight, RaysAimedAtSharedEdgesAndVerticesAllHit) {
    constexpr int kSide = 256;
    constexpr float kSpacing = 0.25f;
    constexpr float kX0 = -16.0f, kZ0 = -20.0f;
    const Soup grid = GridMesh(kSide / 2 + 4, kSpacing, kX0, kZ0);
    TriangleBvh bvh;
    bvh.Build(grid.vertices, grid.triangles);
    const Vec3 direction = GetParam().direction.Normalized();

    int misses = 0;
    for (int i = 0; i < kSide; ++i) {
        for (int j = 0; j < kSide; ++j) {
            const Vec3 target(kX0 + (2.0f + 0.5f * static_cast<float>(i)) * kSpacing, 0.5f,
                              kZ0 + (2.0f + 0.5f * static_cast<float>(j)) * kSpacing);
            const Ray ray{target - direction * 10.0f, direction};
            TriangleHit hit;
            if (!bvh.Raycast(ray, mathf::Infinity, hit)) {
                ++misses;
            }
        }
    }
    EXPECT_EQ(misses, 0);
}

INSTANTIATE_TEST_SUITE_P(Grid, Watertight,
                         // Rays from above meet the grid's back faces, rays from below its
                         // front faces: both sides of the edge test are exercised.
                         ::testing::Values(WatertightCase{"StraightDown", Vec3::Down},
                                           WatertightCase{"StraightUp", Vec3::Up},
                                           WatertightCase{"Slanted", Vec3(0.3f, -1.0f, 0.7f)},
                                           WatertightCase{"SlantedUp", Vec3(-0.6f, 1.0f, 0.2f)},
                                           WatertightCase{"Grazing", Vec3(1.0f, -0.05f, 0.37f)}),
                         [](const ::testing::TestParamInfo<WatertightCase>& param) {
                             return param.param.name;
                         });

TEST(TriangleBvh, FindsTheSameClosestHitAsTestingEveryTriangle) {
    const Soup soups[] = {RandomSoup(600, 3), GridMesh(24, 0.1f, -1.2f, -1.2f)};
    for (const Soup& soup : soups) {
        TriangleBvh bvh;
        bvh.Build(soup.vertices, soup.triangles);
        int hits = 0;
        for (const Ray& ray : RandomRays(800, 5)) {
            TriangleHit expected, actual;
            const bool want = BruteForce(soup, ray, mathf::Infinity, expected);
            ASSERT_EQ(bvh.Raycast(ray, mathf::Infinity, actual), want);
            if (want) {
                ++hits;
                EXPECT_EQ(actual.distance, expected.distance);
                EXPECT_EQ(actual.triangle, expected.triangle);
                EXPECT_EQ(actual.barycentric, expected.barycentric);
                EXPECT_EQ(actual.normal, expected.normal);
            }
        }
        EXPECT_GT(hits, 100); // the comparison covers hits, not just misses
    }
}

TEST(TriangleBvh, RefitAfterMovingVerticesMatchesAFullRebuild) {
    Soup mesh = GridMesh(40, 0.05f, -1.0f, -1.0f);
    TriangleBvh refitted;
    refitted.Build(mesh.vertices, mesh.triangles);

    // Some vertices move a little, a patch moves far (out of its old boxes).
    Random random(9);
    for (std::size_t i = 0; i < mesh.vertices.size(); i += 7) {
        mesh.vertices[i].y += random.Range(-0.3f, 0.3f);
    }
    for (std::size_t i = 0; i < 60; ++i) {
        mesh.vertices[i] += Vec3(0.4f, 1.5f, -0.2f);
    }
    refitted.Refit(mesh.vertices, mesh.triangles);
    TriangleBvh rebuilt;
    rebuilt.Build(mesh.vertices, mesh.triangles);

    EXPECT_EQ(refitted.BoundsMin(), rebuilt.BoundsMin());
    EXPECT_EQ(refitted.BoundsMax(), rebuilt.BoundsMax());
    int hits = 0;
    for (const Ray& ray : RandomRays(2000, 13)) {
        TriangleHit a, b;
        const bool hitA = refitted.Raycast(ray, mathf::Infinity, a);
        ASSERT_EQ(hitA, rebuilt.Raycast(ray, mathf::Infinity, b));
        if (hitA) {
            ++hits;
            EXPECT_EQ(a.distance, b.distance);
            EXPECT_EQ(a.triangle, b.triangle);
        }
    }
    EXPECT_GT(hits, 200);
}

TEST(TriangleBvh, MaximumDistanceIsInclusiveAndBadRaysMiss) {
    const std::vector<Vec3> quad = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
    const std::vector<int> triangles = {0, 3, 2, 0, 2, 1};
    TriangleBvh bvh;
    bvh.Build(quad, triangles);
    const Ray down{Vec3(0.3f, 5.0f, 0.2f), Vec3::Down};
    struct Case {
        Ray ray;
        float maxDistance;
        bool hits;
    };
    const float nan = std::nanf("");
    const Case cases[] = {
        {down, 5.0f, true},                                                  // exactly at the limit
        {down, 4.999f, false},                                               // just short of it
        {down, -1.0f, false},                                                // negative length
        {down, nan, false},                                                  // NaN length
        {Ray{down.origin, Vec3::Zero}, 10.0f, false},                        // no direction
        {Ray{down.origin, Vec3(0.0f, nan, 0.0f)}, 10.0f, false},             // NaN direction
        {Ray{Vec3(0.3f, -5.0f, 0.2f), Vec3::Up}, 10.0f, true},               // from the back
        {Ray{down.origin, Vec3::Up}, 10.0f, false},                          // pointing away
        {Ray{Vec3(0.3f, 5.0f, 0.2f), Vec3(0.0f, -0.5f, 0.0f)}, 10.0f, true}, // short direction
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        TriangleHit hit;
        EXPECT_EQ(bvh.Raycast(cases[i].ray, cases[i].maxDistance, hit), cases[i].hits)
            << "case " << i;
    }
    TriangleHit hit;
    ASSERT_TRUE(bvh.Raycast(Ray{down.origin, Vec3(0.0f, -0.5f, 0.0f)}, 100.0f, hit));
    EXPECT_FLOAT_EQ(hit.distance, 10.0f); // in units of the direction's length
}

TEST(TriangleBvh, EmptyListBuildsAnEmptyHierarchy) {
    TriangleBvh bvh;
    bvh.Build({}, {});
    TriangleHit hit;
    EXPECT_TRUE(bvh.Empty());
    EXPECT_FALSE(bvh.Raycast(Ray{Vec3::Zero, Vec3::Forward}, mathf::Infinity, hit));
}

TEST(TriangleBvh, BadTriangleListsAreRefusedWithTheReason) {
    const std::vector<Vec3> three = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    struct Case {
        std::vector<int> triangles;
        const char* reason;
    };
    const Case cases[] = {
        {{0, 1, 2, 0}, "the triangle list holds 4 indices, not a multiple of 3"},
        {{0, 1, 2, 0, 1, 3}, "triangle 1 names vertex 3 of 3"},
        {{0, -1, 2}, "triangle 0 names vertex -1 of 3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TriangleBvh::CheckTriangles(three.size(), c.triangles), c.reason);
        TriangleBvh bvh;
        EXPECT_THROW(bvh.Build(three, c.triangles), IndexOutOfRangeError);
    }
    TriangleBvh bvh;
    bvh.Build(three, std::vector<int>{0, 1, 2});
    EXPECT_THROW(bvh.Refit(three, std::vector<int>{0, 1, 2, 0, 2, 1}), IndexOutOfRangeError);
    EXPECT_THROW(bvh.Refit(std::vector<Vec3>{{0, 0, 0}}, std::vector<int>{0, 1, 2}),
                 IndexOutOfRangeError);
    // A refused refit leaves the hierarchy as it was.
    TriangleHit hit;
    EXPECT_TRUE(bvh.Raycast(Ray{Vec3(0.2f, 1.0f, 0.2f), Vec3::Down}, 5.0f, hit));
}

TEST(RaycastTriangle, ReportsCornerWeightsAndTheWindingNormalFromEitherSide) {
    const Vec3 a(0, 0, 0), b(1, 0, 0), c(0, 0, 1);
    struct Case {
        Vec3 origin;
        Vec3 direction;
        bool hits;
        Vec3 weights;
    };
    const Case cases[] = {
        {{0.25f, 1, 0.5f}, Vec3::Down, true, {0.25f, 0.25f, 0.5f}},
        {{0.25f, -1, 0.5f}, Vec3::Up, true, {0.25f, 0.25f, 0.5f}},
        {{0.0f, 1, 0.0f}, Vec3::Down, true, {1.0f, 0.0f, 0.0f}}, // a corner
        {{0.5f, 1, 0.5f}, Vec3::Down, true, {0.0f, 0.5f, 0.5f}}, // the long edge
        {{0.6f, 1, 0.6f}, Vec3::Down, false, {}},
        {{0.25f, 1, 0.5f}, Vec3::Right, false, {}},                         // parallel to the plane
        {{0.0f, 1, 0.5f}, Vec3(-0.0f, -1, 0.0f), true, {0.5f, 0.0f, 0.5f}}, // in the box's face
    };
    // The hierarchy over the one triangle agrees: its box has faces where the triangle's edges
    // are, so these rays also test rays lying exactly in a box face.
    TriangleBvh bvh;
    bvh.Build(std::vector<Vec3>{a, b, c}, std::vector<int>{0, 1, 2});
    for (const Case& k : cases) {
        TriangleHit fromTree;
        EXPECT_EQ(bvh.Raycast(Ray{k.origin, k.direction}, 10.0f, fromTree), k.hits);
        TriangleHit hit;
        ASSERT_EQ(RaycastTriangle(Ray{k.origin, k.direction}, a, b, c, 10.0f, hit), k.hits);
        if (k.hits) {
            EXPECT_FLOAT_EQ(hit.distance, 1.0f);
            EXPECT_FLOAT_EQ(hit.barycentric.x, k.weights.x);
            EXPECT_FLOAT_EQ(hit.barycentric.y, k.weights.y);
            EXPECT_FLOAT_EQ(hit.barycentric.z, k.weights.z);
            EXPECT_EQ(hit.normal, Vec3::Down); // Cross(b - a, c - a)
        }
    }
}

// A grid's triangles each twice, the copy listed later: every hit is a tie between two lanes of a
// pack or two packs of a leaf, which paths must break the same way.
Soup Doubled(const Soup& soup) {
    Soup doubled = soup;
    doubled.triangles.insert(doubled.triangles.end(), soup.triangles.begin(), soup.triangles.end());
    return doubled;
}

// Rays aimed at a grid's corners, cell sides and diagonals from several directions, among them
// ones lying in box faces (zero direction components).
std::vector<Ray> EdgeRays(int side, float spacing, float x0, float z0) {
    const Vec3 directions[] = {Vec3::Down,
                               Vec3::Up,
                               Vec3(0.3f, -1.0f, 0.7f),
                               Vec3(-0.6f, 1.0f, 0.2f),
                               Vec3(1.0f, -0.05f, 0.37f),
                               Vec3(0.0f, -1.0f, 0.5f)};
    std::vector<Ray> rays;
    for (const Vec3& d : directions) {
        const Vec3 direction = d.Normalized();
        for (int i = 0; i < side; ++i) {
            for (int j = 0; j < side; ++j) {
                const Vec3 target(x0 + (2.0f + 0.5f * static_cast<float>(i)) * spacing, 0.5f,
                                  z0 + (2.0f + 0.5f * static_cast<float>(j)) * spacing);
                rays.push_back({target - direction * 10.0f, direction});
            }
        }
    }
    return rays;
}

struct PathCase {
    const char* name;
    Soup soup;
    std::vector<Ray> rays;
    float maxDistance;
};

std::vector<PathCase> PathCases() {
    std::vector<PathCase> cases;
    cases.push_back({"RandomSoup", RandomSoup(3000, 21), RandomRays(3000, 22), mathf::Infinity});
    cases.push_back({"RandomSoupShortRays", RandomSoup(3000, 23), RandomRays(3000, 24), 3.0f});
    const Soup grid = GridMesh(36, 0.25f, -4.0f, -5.0f);
    cases.push_back({"GridEdges", grid, EdgeRays(64, 0.25f, -4.0f, -5.0f), mathf::Infinity});
    cases.push_back(
        {"DoubledGridEdges", Doubled(grid), EdgeRays(64, 0.25f, -4.0f, -5.0f), mathf::Infinity});
    cases.push_back(
        {"DoubledSoup", Doubled(RandomSoup(1500, 25)), RandomRays(3000, 26), mathf::Infinity});
    return cases;
}

TEST(TriangleBvhPaths, EveryAvailablePathFindsTheSameHitsAsThePortableOne) {
    using Path = TriangleBvh::RaycastPath;
    EXPECT_EQ(TriangleBvh::AutomaticPath(),
              TriangleBvh::PathAvailable(Path::Avx2) ? Path::Avx2 : Path::Portable);
    std::vector<Path> paths = {Path::Automatic};
    if (TriangleBvh::PathAvailable(Path::Avx2)) {
        paths.push_back(Path::Avx2);
    } else {
        std::cout << "this processor has no AVX2: only the portable path is compared\n";
    }
    for (const PathCase& c : PathCases()) {
        SCOPED_TRACE(c.name);
        TriangleBvh bvh;
        bvh.Build(c.soup.vertices, c.soup.triangles);
        int hits = 0;
        for (std::size_t i = 0; i < c.rays.size(); ++i) {
            TriangleHit expected;
            const bool want = bvh.Raycast(c.rays[i], c.maxDistance, expected, Path::Portable);
            hits += want ? 1 : 0;
            for (const Path path : paths) {
                TriangleHit actual;
                ASSERT_EQ(bvh.Raycast(c.rays[i], c.maxDistance, actual, path), want)
                    << "ray " << i << " path " << static_cast<int>(path);
                if (want) {
                    // Bit for bit: the same triangle, the same rounding.
                    ASSERT_EQ(actual.triangle, expected.triangle) << "ray " << i;
                    ASSERT_EQ(std::bit_cast<std::uint32_t>(actual.distance),
                              std::bit_cast<std::uint32_t>(expected.distance))
                        << "ray " << i;
                    ASSERT_EQ(actual.barycentric, expected.barycentric) << "ray " << i;
                    ASSERT_EQ(actual.normal, expected.normal) << "ray " << i;
                }
            }
        }
        EXPECT_GT(hits, static_cast<int>(c.rays.size() / 10)); // hits are compared, not only misses
    }
}

} // namespace
} // namespace platform::testing
