// `MeshVertexStream`: the interleaved vertex data the lit shader reads for one mesh - position,
// normal, uv, colour and the relief's cavity term per vertex - built on the CPU, without GL, so
// the GPU copy can be (re)written from it.
//
// Build() derives every vertex. Update() takes the vertex runs a deformation rewrote and derives
// again only what depends on them: the moved vertices and the vertices sharing a triangle with
// one (their computed normals and cavity read the moved positions). Each of those is derived the
// way Build() derives it - the same faces summed in the same order - so an updated stream holds
// exactly the floats a fresh Build() of the same mesh would, bit for bit, and the GPU copy
// written from its DirtyRuns() draws the same pixels. Update() keeps a vertex-to-triangle table,
// rebuilt by Build(), and allocates nothing once the busiest patch has been seen.
// Relies on the mesh module only.
#pragma once

#include "platform/math/vec3.h"
#include "platform/mesh/mesh.h"

#include <cstdint>
#include <span>
#include <vector>

namespace platform::render {

class MeshVertexStream {
public:
    // Floats per vertex: position 3, normal 3, uv 2, colour 4, cavity 1.
    static constexpr int kFloatsPerVertex = 13;

    // Buffers the cavity is computed in, kept by the caller so repeated calls allocate nothing.
    struct CavityScratch {
        std::vector<Vec3> neighbourSum;
        std::vector<float> edgeSum;
        std::vector<float> neighbourCount;
    };
    // How far each vertex sits below the mean of its neighbours along its normal, relative to the
    // mean edge length, mapped to [0, 1]: the ambient occlusion of a felted relief. Into `out`
    // (resized).
    static void ComputeCavity(const Mesh& mesh, const std::vector<Vec3>& normals,
                              std::vector<float>& out, CavityScratch& scratch);

    // Every vertex of `mesh`. With `forUpdates` the triangle table Update() needs is built too
    // (for a mesh that deforms); without it Update() must not be called before the next Build.
    void Build(const Mesh& mesh, bool forUpdates);
    // `changed`: vertex runs rewritten since the last Build/Update, sorted and merged (what
    // Mesh::ChangedVerticesSince gives); the mesh's topology, attributes and vertex count are
    // those of the last Build(mesh, true). Rewrites what depends on them and lists it in
    // DirtyRuns().
    void Update(const Mesh& mesh, std::span<const VertexRange> changed);

    // kFloatsPerVertex floats per vertex.
    const std::vector<float>& Data() const { return m_data; }
    // The vertex runs the last Build (one run, every vertex) or Update rewrote, ascending.
    const std::vector<VertexRange>& DirtyRuns() const { return m_dirty; }
    // Vertices in DirtyRuns().
    std::size_t DirtyVertexCount() const { return m_dirtyVertices; }
    bool CanUpdate() const { return m_forUpdates; }

private:
    void WriteVertex(const Mesh& mesh, std::size_t i, Vec3 normal, float cavity);
    Vec3 NormalAt(const Mesh& mesh, std::size_t i) const;
    float CavityAt(const Mesh& mesh, std::size_t i, Vec3 normal) const;
    void Touch(std::size_t i);

    std::vector<float> m_data;
    std::vector<VertexRange> m_dirty;
    std::size_t m_dirtyVertices = 0;
    bool m_forUpdates = false;

    // Vertex i's triangles (triangle numbers, ascending, each once) are
    // m_triangles[m_firstTriangle[i] .. m_firstTriangle[i + 1]).
    std::vector<std::uint32_t> m_firstTriangle;
    std::vector<std::uint32_t> m_triangleOf;
    // Update()'s affected vertices: a stamp per vertex marks those listed in m_touched.
    std::vector<std::uint32_t> m_stamp;
    std::uint32_t m_currentStamp = 0;
    std::vector<std::uint32_t> m_touched;

    // Build()'s working buffers.
    std::vector<Vec3> m_normals;
    std::vector<float> m_cavity;
    CavityScratch m_cavityScratch;
};

} // namespace platform::render
