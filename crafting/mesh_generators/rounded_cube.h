// RoundedCube: a box of xSize by ySize by zSize grid cells whose edges and corners are rounded
// with a radius of `roundness` cells: every vertex lies at that distance from the inner box, its
// normal pointing away from it (zero where the radius is zero, a plain box). Built when the node
// is created into a new mesh "Procedural Cube" given to the node's mesh holder (added when the
// node has none). The quads are listed ring by ring around the sides, then the top and the bottom
// faces, which needs at least two cells along x and z (smaller boxes, and negative sizes, are
// refused with an error line); a box without height is a flat, closed plate. Relies on the mesh
// components.
#pragma once

#include "platform/math/vec3.h"
#include "platform/mesh/mesh.h"
#include "platform/scene/node_script.h"

#include <vector>

namespace crafting {

class RoundedCube : public platform::NodeScript {
    TUFT_SCRIPT(RoundedCube)
public:
    static constexpr const char* kMeshName = "Procedural Cube";

    int xSize = 0;
    int ySize = 0;
    int zSize = 0;
    int roundness = 0;
    platform::Handle<platform::Mesh> mesh;
    std::vector<platform::Vec3> vertices;
    std::vector<platform::Vec3> normals;

    void Generate();
    void CreateVertices();
    void SetVertex(int i, int x, int y, int z);
    void CreateTriangles();
    int CreateTopFace(std::vector<int>& triangles, int t, int ring);
    int CreateBottomFace(std::vector<int>& triangles, int t, int ring);
    // Writes the quad's two triangles at i .. i + 5 and returns i + 6; a quad past the end of the
    // array throws IndexOutOfRangeError.
    static int SetQuad(std::vector<int>& triangles, int i, int v00, int v10, int v01, int v11);

    void OnCreate() override;
    // "xSize", "ySize", "zSize", "roundness"; the mesh and its arrays are made at run time.
    void VisitFields(platform::FieldVisitor& visitor) override;
};

} // namespace crafting
