// The top and bottom faces are laid out as a first row, middle rows and a last row, so they need
// two cells along x and z; smaller sizes, a negative height and a negative roundness are refused
// with an error line. A height of 0 is a flat plate: no side quads, the top and bottom faces on
// one ring (2 x 0 x 2 has 10 vertices and 8 quads). Every quad is written through a bounds check
// as well.
#include "crafting/mesh_generators/rounded_cube.h"

#include "platform/core/errors.h"
#include "platform/log/log.h"
#include "platform/mesh/mesh_holder.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_node.h"
#include "platform/serialization/field_visitor.h"

#include <string>

namespace crafting {

void RoundedCube::OnCreate() {
    Generate();
}

// The size test comes before anything is created, so a refused call leaves the current mesh and
// arrays as they were. Vertices have to be made before triangles, because the bottom face finds
// its first inner vertex from the length of the vertex array.
void RoundedCube::Generate() {
    if (xSize < 2 || ySize < 0 || zSize < 2 || roundness < 0) {
        platform::Log::Error("RoundedCube: xSize and zSize must be at least 2, ySize and "
                             "roundness at least 0, not " +
                             std::to_string(xSize) + " x " + std::to_string(ySize) + " x " +
                             std::to_string(zSize) + " round " + std::to_string(roundness));
        return;
    }
    platform::Mesh& made = GetEngine().Assets().Create<platform::Mesh>(kMeshName);
    mesh = &made;
    platform::MeshHolder* holder = Node().GetScript<platform::MeshHolder>();
    if (holder == nullptr) {
        holder = &Node().AddScript<platform::MeshHolder>();
    }
    holder->SetOwnMesh(mesh);
    CreateVertices();
    CreateTriangles();
}

// Fixes the numbering that the triangle methods compute with: Y + 1 rings from bottom to top, then
// the inner vertices of the top face, then those of the bottom face, both row by row along x.
// Changing the order of these loops breaks the index arithmetic of the faces.
void RoundedCube::CreateVertices() {
    const int X = xSize;
    const int Y = ySize;
    const int Z = zSize;
    // Corners and edges, then face interiors: 2 x 2 x 2 gives 20 + 6 = 26, the same as three rings
    // of 8 plus one inner vertex on top and one below.
    const int count =
        4 * (X + Y + Z) - 4 + 2 * ((X - 1) * (Y - 1) + (X - 1) * (Z - 1) + (Y - 1) * (Z - 1));
    vertices.assign(static_cast<std::size_t>(count), platform::Vec3::Zero);
    normals.assign(static_cast<std::size_t>(count), platform::Vec3::Zero);

    int v = 0;
    // Each ring runs along x at z = 0, up z at x = X, back along x at z = Z and down z at x = 0.
    // The later runs start one step in and the last stops before z = 0, so no corner is repeated
    // and a ring has 2 * (X + Z) vertices.
    for (int y = 0; y <= Y; ++y) {
        for (int x = 0; x <= X; ++x) {
            SetVertex(v++, x, y, 0);
        }
        for (int z = 1; z <= Z; ++z) {
            SetVertex(v++, X, y, z);
        }
        for (int x = X - 1; x >= 0; --x) {
            SetVertex(v++, x, y, Z);
        }
        for (int z = Z - 1; z > 0; --z) {
            SetVertex(v++, 0, y, z);
        }
    }
    for (int z = 1; z < Z; ++z) {
        for (int x = 1; x < X; ++x) {
            SetVertex(v++, x, Y, z);
        }
    }
    for (int z = 1; z < Z; ++z) {
        for (int x = 1; x < X; ++x) {
            SetVertex(v++, x, 0, z);
        }
    }
    mesh->SetVertices(vertices);
    mesh->SetNormals(normals);
}

// Clamps the grid point into an inner box inset by the roundness, then places the vertex at that
// distance from the box along the direction to the grid point, which also becomes the normal. With
// size 4 and roundness 1, corner (0, 0, 0) has core (1, 1, 1) and lands near 0.42 on each axis,
// while a point in the middle of a face stays where it was.
void RoundedCube::SetVertex(int i, int x, int y, int z) {
    const auto inner = [r = roundness](int coordinate, int size) {
        if (coordinate < r) {
            return r;
        }
        if (coordinate > size - r) {
            return size - r;
        }
        return coordinate;
    };
    const platform::Vec3 grid{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    const platform::Vec3 core{static_cast<float>(inner(x, xSize)),
                              static_cast<float>(inner(y, ySize)),
                              static_cast<float>(inner(z, zSize))};
    const auto at = static_cast<std::size_t>(i);
    normals.at(at) = (grid - core).Normalized();
    vertices.at(at) = core + normals[at] * static_cast<float>(roundness);
}

// Writes the triangles v00, v01, v10 and v10, v01, v11, which share the v01-v10 edge, and returns
// the next free position for the caller to pass on. The range is tested before the first write, so
// a quad that does not fit changes nothing.
int RoundedCube::SetQuad(std::vector<int>& triangles, int i, int v00, int v10, int v01, int v11) {
    if (i < 0 || static_cast<std::size_t>(i) + 6 > triangles.size()) {
        throw platform::IndexOutOfRangeError("RoundedCube: quad at " + std::to_string(i) + " of " +
                                             std::to_string(triangles.size()));
    }
    const auto at = static_cast<std::size_t>(i);
    triangles[at] = v00;
    triangles[at + 1] = triangles[at + 4] = v01;
    triangles[at + 2] = triangles[at + 3] = v10;
    triangles[at + 5] = v11;
    return i + 6;
}

void RoundedCube::CreateTriangles() {
    const int X = xSize;
    const int Y = ySize;
    const int Z = zSize;
    const int quads = (X * Y + X * Z + Y * Z) * 2;
    std::vector<int> triangles(static_cast<std::size_t>(quads * 6));
    const int ring = (X + Z) * 2;
    int t = 0;
    int v = 0;
    for (int y = 0; y < Y; ++y, ++v) {
        for (int q = 0; q < ring - 1; ++q, ++v) {
            t = SetQuad(triangles, t, v, v + 1, v + ring, v + ring + 1);
        }
        // The last quad of a ring closes onto that ring's first vertex. With a ring of 8 and v = 7
        // it joins 7 and 0 below to 15 and 8 above; the plain v + 1 would already be in the next
        // ring.
        t = SetQuad(triangles, t, v, v - ring + 1, v + ring, v + 1);
    }
    t = CreateTopFace(triangles, t, ring);
    CreateBottomFace(triangles, t, ring);
    mesh->SetTriangles(std::move(triangles));
}

// The top ring borders the face and the inner vertices fill it. For 2 x 2 x 2 the ring is 16 to 23
// and the inner vertex 24, giving quads (16, 17, 23, 24), (17, 18, 24, 19), (23, 24, 22, 21) and
// (24, 19, 21, 20).
int RoundedCube::CreateTopFace(std::vector<int>& triangles, int t, int ring) {
    const int X = xSize;
    int v = ring * ySize;
    for (int x = 0; x < X - 1; ++x, ++v) {
        t = SetQuad(triangles, t, v, v + 1, v + ring - 1, v + ring);
    }
    t = SetQuad(triangles, t, v, v + 1, v + ring - 1, v + 2);

    // vMin walks the x = 0 side, where ring numbers fall as z grows; vMax walks the x = X side,
    // where they rise. vMid ends each row on its last inner vertex, and the loop header steps it
    // to the next row.
    int vMin = ring * (ySize + 1) - 1;
    int vMid = vMin + 1;
    int vMax = v + 2;
    for (int z = 1; z < zSize - 1; ++z, --vMin, ++vMid, ++vMax) {
        t = SetQuad(triangles, t, vMin, vMid, vMin - 1, vMid + X - 1);
        for (int x = 1; x < X - 1; ++x, ++vMid) {
            t = SetQuad(triangles, t, vMid, vMid + 1, vMid + X - 1, vMid + X);
        }
        t = SetQuad(triangles, t, vMid, vMax, vMid + X - 1, vMax + 1);
    }

    // vMin - 1 is the corner at z = Z, so vTop starts one vertex past it and counts down as x
    // grows.
    int vTop = vMin - 2;
    t = SetQuad(triangles, t, vMin, vMid, vTop + 1, vTop);
    for (int x = 1; x < X - 1; ++x, --vTop, ++vMid) {
        t = SetQuad(triangles, t, vMid, vMid + 1, vTop, vTop - 1);
    }
    t = SetQuad(triangles, t, vMid, vTop - 2, vTop, vTop - 1);
    return t;
}

// Follows the top face's layout on ring 0, but passes the far row as v00 and v10 and the near row
// as v01 and v11. That reverses the winding, so the face looks down instead of up.
int RoundedCube::CreateBottomFace(std::vector<int>& triangles, int t, int ring) {
    const int X = xSize;
    int vMid = static_cast<int>(vertices.size()) - (X - 1) * (zSize - 1);
    t = SetQuad(triangles, t, ring - 1, vMid, 0, 1);
    int x = 1;
    for (; x < X - 1; ++x, ++vMid) {
        t = SetQuad(triangles, t, vMid, vMid + 1, x, x + 1);
    }
    t = SetQuad(triangles, t, vMid, x + 2, x, x + 1);

    int vMin = ring - 2;
    // The first row moved vMid on by X - 2; stepping back makes the same inner vertices the near
    // edge of the next row.
    vMid -= X - 2;
    int vMax = x + 2;
    for (int z = 1; z < zSize - 1; ++z, --vMin, ++vMid, ++vMax) {
        t = SetQuad(triangles, t, vMin, vMid + X - 1, vMin + 1, vMid);
        for (int column = 1; column < X - 1; ++column, ++vMid) {
            t = SetQuad(triangles, t, vMid + X - 1, vMid + X, vMid, vMid + 1);
        }
        t = SetQuad(triangles, t, vMid + X - 1, vMax + 1, vMid, vMax);
    }

    // For 2 x 2 x 2, vMin is 6 and vTop 5, so the closing quads are (6, 5, 7, 25) and (5, 4, 25,
    // 3).
    int vTop = vMin - 1;
    t = SetQuad(triangles, t, vTop + 1, vTop, vTop + 2, vMid);
    for (int column = 1; column < X - 1; ++column, --vTop, ++vMid) {
        t = SetQuad(triangles, t, vTop, vTop - 1, vMid, vMid + 1);
    }
    t = SetQuad(triangles, t, vTop, vTop - 1, vMid, vTop - 2);
    return t;
}

// Only the four inputs are visited; the mesh, vertices and normals are rebuilt from them by
// Generate().
void RoundedCube::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    platform::Field(visitor, "xSize", xSize);
    platform::Field(visitor, "ySize", ySize);
    platform::Field(visitor, "zSize", zSize);
    platform::Field(visitor, "roundness", roundness);
}

} // namespace crafting
