// `MeshCache`: the GPU copies of the meshes the renderer draws, keyed by mesh identity.
//
// A mesh is uploaded the first time it is drawn and again only when one of its change counters
// (vertices, topology, attributes) moved since; a same-sized change rewrites the buffer in place.
// Each upload also derives what the lit shader needs and a mesh may lack: normals (area-weighted,
// when the mesh has none), white vertex colours, and a per-vertex cavity term - how far a vertex
// sits below the mean of its neighbours along its normal, relative to the edge length - which is
// the ambient occlusion of a felted relief. Entries of destroyed meshes are dropped by Prune().
// Needs a current GL context. Relies on the mesh module and gl.h.
#pragma once

#include "platform/core/engine_object.h"
#include "platform/math/vec3.h"
#include "platform/mesh/mesh.h"
#include "platform/render/gl.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace platform::render {

struct GpuMesh {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
};

class MeshCache {
public:
    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // The GPU mesh for `mesh`, uploaded first when it changed; nullptr when it has no triangles.
    const GpuMesh* Prepare(const Mesh& mesh);
    // Forgets meshes that were destroyed.
    void Prune();

    // How many uploads (first ones and re-uploads) happened since the cache was made.
    std::uint64_t UploadCount() const { return m_uploads; }

    // Floats per vertex: position 3, normal 3, uv 2, colour 4, cavity 1.
    static constexpr int kFloatsPerVertex = 13;

    // Buffers ComputeCavity works in, kept by the caller so repeated calls allocate nothing.
    struct CavityScratch {
        std::vector<Vec3> neighbourSum;
        std::vector<float> edgeSum;
        std::vector<float> neighbourCount;
    };
    // The cavity term of every vertex (see above), written into `out` (resized); public so the
    // relief's occlusion can be checked without a GPU.
    static void ComputeCavity(const Mesh& mesh, const std::vector<Vec3>& normals,
                              std::vector<float>& out, CavityScratch& scratch);

private:
    struct Entry {
        Handle<Mesh> mesh;
        GpuMesh gpu;
        std::uint64_t vertexVersion = 0;
        std::uint64_t topologyVersion = 0;
        std::uint64_t attributeVersion = 0;
        std::size_t vertexCount = 0;
        bool uploaded = false;
    };

    void Upload(const Mesh& mesh, Entry& entry);
    static void Release(GpuMesh& gpu);

    std::unordered_map<const void*, Entry> m_entries;
    std::uint64_t m_uploads = 0;
    // Kept between uploads so a deforming mesh allocates nothing once its size is known.
    std::vector<float> m_interleaved;
    std::vector<Vec3> m_normals;
    std::vector<float> m_cavity;
    CavityScratch m_cavityScratch;
};

} // namespace platform::render
