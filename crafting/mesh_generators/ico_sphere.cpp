// The subdivision keeps one cache for all three levels, as the key of an edge never changes.
#include "crafting/mesh_generators/ico_sphere.h"

#include "platform/mesh/mesh.h"
#include "platform/mesh/mesh_holder.h"

#include <cmath>

namespace crafting {

using platform::Vec3;

int IcoSphere::getMiddlePoint(int p1, int p2, std::vector<Vec3>& vertices,
                              std::unordered_map<std::int64_t, int>& cache, float radius) {
    const std::int64_t smaller = p1 < p2 ? p1 : p2;
    const std::int64_t greater = p1 < p2 ? p2 : p1;
    // The smaller index fills the upper 32 bits and the greater the lower, so both directions of
    // an edge give one key and different edges never collide: (0, 5) and (5, 0) give 5, (1, 5)
    // gives 4294967301. The operands are already 64 bits wide, which the shift needs.
    const std::int64_t key = (smaller << 32) + greater;
    const auto found = cache.find(key);
    if (found != cache.end()) {
        return found->second;
    }
    const Vec3 point1 = vertices[static_cast<std::size_t>(p1)];
    const Vec3 point2 = vertices[static_cast<std::size_t>(p2)];
    // The plain midpoint lies inside the sphere, so it is normalized and scaled back out to the
    // surface.
    const Vec3 middle = ((point1 + point2) * 0.5f).Normalized() * radius;
    // The size before the push is the index the new vertex will get.
    const int index = static_cast<int>(vertices.size());
    vertices.push_back(middle);
    cache.emplace(key, index);
    return index;
}

void IcoSphere::Create(platform::SceneNode& node) {
    platform::MeshHolder* holder = node.GetScript<platform::MeshHolder>();
    if (holder == nullptr) {
        holder = &node.AddScript<platform::MeshHolder>();
    }
    platform::Mesh& mesh = *holder->OwnMesh();
    mesh.Clear();
    const std::size_t vertexCountAfterClear = mesh.Vertices().size();

    std::vector<Vec3> vertices;
    // Each level adds one vertex per edge: 12 + 30 + 120 + 480 = 642. The figure suits three
    // levels, so a change of kDepth calls for a new one.
    vertices.reserve(642);
    std::unordered_map<std::int64_t, int> cache;
    cache.reserve(1920);
    const float radius = kRadius;

    // The golden ratio, about 1.618. With it the twelve points below are the corners of a regular
    // icosahedron, all equally far from the centre.
    const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
    const Vec3 directions[12] = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0},
                                 {0, -1, t}, {0, 1, t}, {0, -1, -t}, {0, 1, -t},
                                 {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    for (const Vec3& direction : directions) {
        vertices.push_back(direction.Normalized() * radius);
    }

    // The numbers index the directions above, so the order of the two tables is tied. Five faces
    // surround vertex 0, five border on those, five surround vertex 3 and the last five border on
    // these.
    std::vector<TriangleIndices> faces{{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                       {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                       {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                       {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};

    std::vector<TriangleIndices> next;
    // Each level replaces a face by four: 20, 80, 320, 1280.
    for (int level = 0; level < kDepth; ++level) {
        next.clear();
        next.reserve(faces.size() * 4);
        for (const TriangleIndices& tri : faces) {
            // On the first level face 0, 11, 5 gets new vertices 12, 13 and 14, and becomes 0, 12,
            // 14 then 11, 13, 12 then 5, 14, 13 and the centre 12, 13, 14, all wound like the
            // parent. The next face, 0, 5, 1, finds 14 in the cache for its edge 0-5.
            const int a = getMiddlePoint(tri.v1, tri.v2, vertices, cache, radius);
            const int b = getMiddlePoint(tri.v2, tri.v3, vertices, cache, radius);
            const int c = getMiddlePoint(tri.v3, tri.v1, vertices, cache, radius);
            next.emplace_back(tri.v1, a, c);
            next.emplace_back(tri.v2, b, a);
            next.emplace_back(tri.v3, c, b);
            next.emplace_back(a, b, c);
        }
        // The new faces go to a separate list, because the loop above is still reading the old
        // one.
        faces.swap(next);
    }

    std::vector<int> triangles;
    triangles.reserve(faces.size() * 3);
    for (const TriangleIndices& tri : faces) {
        triangles.push_back(tri.v1);
        triangles.push_back(tri.v2);
        triangles.push_back(tri.v3);
    }
    // The sphere is centred on the origin, so a vertex's direction is its normal. They must be
    // taken before the vertices are moved into the mesh.
    std::vector<Vec3> normals;
    normals.reserve(vertices.size());
    for (const Vec3& vertex : vertices) {
        normals.push_back(vertex.Normalized());
    }

    mesh.SetVertices(std::move(vertices));
    mesh.SetTriangles(std::move(triangles));
    // Texture coordinates as long as the vertex array read after clearing: none.
    mesh.SetUv(std::vector<platform::Vec2>(vertexCountAfterClear));
    mesh.SetNormals(std::move(normals));
    mesh.RecalculateBounds();
    // The tangents are computed while the radial normals set above are in place; the normals are
    // recalculated only afterwards.
    mesh.RecalculateTangents();
    mesh.RecalculateNormals();
}

} // namespace crafting
