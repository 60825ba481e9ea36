// Uploading meshes, whole or the part that moved; see mesh_cache.h.
#include "platform/render/mesh_cache.h"

namespace platform::render {

// GpuMesh has no destructor of its own, so the GL objects of every entry still held are deleted
// here, which needs the context that made them to be current.
MeshCache::~MeshCache() {
    for (auto& [key, entry] : m_entries) {
        Release(entry.gpu);
    }
}

// The vertex array name stands for all three objects, because Upload generates them together.
// Zeroing the struct afterwards makes a second Release do nothing and lets the next Upload
// generate new names.
void MeshCache::Release(GpuMesh& gpu) {
    if (gpu.vertexArray != 0) {
        glDeleteVertexArrays(1, &gpu.vertexArray);
        glDeleteBuffers(1, &gpu.vertexBuffer);
        glDeleteBuffers(1, &gpu.indexBuffer);
    }
    gpu = GpuMesh{};
}

void MeshCache::Prune() {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        // The handle tests false once its mesh is gone. The GL objects must go before the erase,
        // which would lose their names; a pointer Prepare returned for that entry dangles from
        // then on.
        if (!it->second.mesh) {
            Release(it->second.gpu);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

const GpuMesh* MeshCache::Prepare(const Mesh& mesh) {
    if (mesh.TriangleCount() == 0) {
        return nullptr;
    }
    // A first visit creates an empty entry, whose null handle leads into the branch below.
    // References into an unordered_map survive rehashing, so the pointer returned here stays valid
    // while other meshes are added.
    Entry& entry = m_entries[static_cast<const void*>(&mesh)];
    if (!entry.mesh) {
        // A new mesh, or a new one at the address of a destroyed one: start afresh.
        Release(entry.gpu);
        entry = Entry{};
        entry.mesh = Handle<Mesh>(const_cast<Mesh*>(&mesh));
    }
    // A partial upload resends moved vertices against an unchanged triangle table, so a change in
    // topology, attributes or vertex count needs the whole upload.
    if (!entry.uploaded || entry.topologyVersion != mesh.TopologyVersion() ||
        entry.attributeVersion != mesh.AttributeVersion() ||
        entry.vertexCount != mesh.VertexCount()) {
        Upload(mesh, entry);
    } else if (entry.vertexVersion != mesh.VertexVersion()) {
        // ChangedVerticesSince fills m_moved, which UploadMoved reads next; when it returns false
        // the whole mesh is sent.
        if (entry.stream && entry.stream->CanUpdate() &&
            mesh.ChangedVerticesSince(entry.vertexVersion, m_moved)) {
            UploadMoved(mesh, entry);
        } else {
            Upload(mesh, entry);
        }
    }
    return &entry.gpu;
}

void MeshCache::Upload(const Mesh& mesh, Entry& entry) {
    const std::size_t count = mesh.VertexCount();
    // A mesh that deforms keeps its derived data, so that its next change can be sent in part.
    MeshVertexStream* stream = &m_staticStream;
    if (mesh.IsDynamic()) {
        if (!entry.stream) {
            entry.stream = std::make_unique<MeshVertexStream>();
        }
        stream = entry.stream.get();
    } else {
        entry.stream.reset();
    }
    stream->Build(mesh, mesh.IsDynamic());
    const std::vector<float>& interleaved = stream->Data();

    // Both flags compare against the previous upload, so they must be read before Remember
    // overwrites the entry.
    const bool topologyChanged = !entry.uploaded || entry.topologyVersion != mesh.TopologyVersion();
    const bool sameSize = entry.uploaded && entry.vertexCount == count;
    GpuMesh& gpu = entry.gpu;
    if (gpu.vertexArray == 0) {
        glGenVertexArrays(1, &gpu.vertexArray);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
        glBindVertexArray(gpu.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
        constexpr GLsizei stride = kFloatsPerVertex * sizeof(float);
        // These sizes follow the order WriteVertex stores: they start at floats 0, 3, 6, 8 and 12
        // and add up to the stride of 13 floats, 52 bytes.
        const int sizes[] = {3, 3, 2, 4, 1};
        std::size_t offset = 0;
        for (GLuint attribute = 0; attribute < 5; ++attribute) {
            glEnableVertexAttribArray(attribute);
            glVertexAttribPointer(attribute, sizes[attribute], GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(offset * sizeof(float)));
            offset += static_cast<std::size_t>(sizes[attribute]);
        }
        // The vertex array records this binding, so binding the array again later is enough for
        // the index upload below to reach the right buffer.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    } else {
        glBindVertexArray(gpu.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    }
    const auto bytes = static_cast<GLsizeiptr>(interleaved.size() * sizeof(float));
    if (sameSize) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, interleaved.data());
    } else {
        glBufferData(GL_ARRAY_BUFFER, bytes, interleaved.data(),
                     mesh.IsDynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    }
    if (topologyChanged) {
        const auto& triangles = mesh.Triangles();
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(triangles.size() * sizeof(int)), triangles.data(),
                     GL_STATIC_DRAW);
        gpu.indexCount = static_cast<GLsizei>(triangles.size());
    }
    glBindVertexArray(0);
    Remember(mesh, entry, count);
}

void MeshCache::UploadMoved(const Mesh& mesh, Entry& entry) {
    MeshVertexStream& stream = *entry.stream;
    stream.Update(mesh, m_moved);
    const float* data = stream.Data().data();
    constexpr std::size_t stride = kFloatsPerVertex * sizeof(float);
    glBindBuffer(GL_ARRAY_BUFFER, entry.gpu.vertexBuffer);
    for (const VertexRange& run : stream.DirtyRuns()) {
        // Run {10, 3} writes 156 bytes at byte 520, read from float 130 of the stream.
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(run.first * stride),
                        static_cast<GLsizeiptr>(run.count * stride),
                        data + run.first * kFloatsPerVertex);
    }
    ++m_partialUploads;
    Remember(mesh, entry, stream.DirtyVertexCount());
}

// Runs last in both upload paths; the stored versions are what the next Prepare compares with.
void MeshCache::Remember(const Mesh& mesh, Entry& entry, std::size_t verticesSent) {
    entry.vertexVersion = mesh.VertexVersion();
    entry.topologyVersion = mesh.TopologyVersion();
    entry.attributeVersion = mesh.AttributeVersion();
    entry.vertexCount = mesh.VertexCount();
    entry.uploaded = true;
    ++m_uploads;
    m_uploadedVertices += verticesSent;
}

} // namespace platform::render
