// `MeshCache`: the GPU copies of the meshes the renderer draws, keyed by mesh identity.
//
// A mesh is uploaded the first time it is drawn and again only when one of its change counters
// (vertices, topology, attributes) moved since; a same-sized change rewrites the buffer in place.
// Each upload also derives what the lit shader needs and a mesh may lack: normals (area-weighted,
// when the mesh has none), white vertex colours, and a per-vertex cavity term - how far a vertex
// sits below the mean of its neighbours along its normal, relative to the edge length - which is
// the ambient occlusion of a felted relief (mesh_vertex_stream.h).
//
// A mesh marked dynamic keeps its derived data here between uploads: when only some of its
// vertices moved since the last one (Mesh::ChangedVerticesSince), only what depends on them is
// derived again and only those parts of the buffer are rewritten (glBufferSubData per run), with
// the same floats a whole upload would send. Entries of destroyed meshes are dropped by Prune().
// Needs a current GL context. Relies on the mesh module and gl.h.
#pragma once

#include "platform/core/engine_object.h"
#include "platform/math/vec3.h"
#include "platform/mesh/mesh.h"
#include "platform/render/gl.h"
#include "platform/render/mesh_vertex_stream.h"

#include <cstdint>
#include <memory>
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

    // How many uploads (first ones and re-uploads, whole or partial) happened since the cache was
    // made.
    std::uint64_t UploadCount() const { return m_uploads; }
    // Of those, the ones that rewrote only the moved part of a buffer.
    std::uint64_t PartialUploadCount() const { return m_partialUploads; }
    // Vertices sent to the GPU by all uploads.
    std::uint64_t UploadedVertexCount() const { return m_uploadedVertices; }

    static constexpr int kFloatsPerVertex = MeshVertexStream::kFloatsPerVertex;
    using CavityScratch = MeshVertexStream::CavityScratch;
    // The cavity term of every vertex (see above), written into `out` (resized); public so the
    // relief's occlusion can be checked without a GPU.
    static void ComputeCavity(const Mesh& mesh, const std::vector<Vec3>& normals,
                              std::vector<float>& out, CavityScratch& scratch) {
        MeshVertexStream::ComputeCavity(mesh, normals, out, scratch);
    }

private:
    struct Entry {
        Handle<Mesh> mesh;
        GpuMesh gpu;
        std::uint64_t vertexVersion = 0;
        std::uint64_t topologyVersion = 0;
        std::uint64_t attributeVersion = 0;
        std::size_t vertexCount = 0;
        bool uploaded = false;
        // A dynamic mesh's derived data, kept for partial uploads.
        std::unique_ptr<MeshVertexStream> stream;
    };

    void Upload(const Mesh& mesh, Entry& entry);
    void UploadMoved(const Mesh& mesh, Entry& entry);
    void Remember(const Mesh& mesh, Entry& entry, std::size_t verticesSent);
    static void Release(GpuMesh& gpu);

    std::unordered_map<const void*, Entry> m_entries;
    std::uint64_t m_uploads = 0;
    std::uint64_t m_partialUploads = 0;
    std::uint64_t m_uploadedVertices = 0;
    // Static meshes are derived here, one after another: kept between uploads so that allocates
    // nothing once the largest size is known.
    MeshVertexStream m_staticStream;
    std::vector<VertexRange> m_moved;
};

} // namespace platform::render
