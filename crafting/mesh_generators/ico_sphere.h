// IcoSphere: rebuilds a node's mesh as a unit sphere made from an icosahedron subdivided three
// times (642 vertices, 1280 triangles), each edge's middle vertex made once and shared by the two
// triangles on either side of it. Relies on the node's MeshHolder and the mesh module.
#pragma once

#include "platform/math/vec3.h"
#include "platform/scene/scene_node.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace crafting {

class IcoSphere {
public:
    static constexpr int kDepth = 3;
    static constexpr float kRadius = 1.0f;

    struct TriangleIndices {
        int v1;
        int v2;
        int v3;
        TriangleIndices(int a, int b, int c) : v1(a), v2(b), v3(c) {}
    };

    // Rebuilds the mesh of the node's holder (its own instance; a holder is added when the node
    // has none).
    static void Create(platform::SceneNode& node);

    // The index of the vertex halfway between p1 and p2, pushed out to `radius`: made and cached
    // on first use of the edge, in either direction.
    static int getMiddlePoint(int p1, int p2, std::vector<platform::Vec3>& vertices,
                              std::unordered_map<std::int64_t, int>& cache, float radius);
};

} // namespace crafting
