// Uploading meshes and deriving their normals and relief occlusion; see mesh_cache.h.
#include "platform/render/mesh_cache.h"

#include <algorithm>
#include <cmath>

namespace platform::render {

namespace {

void AreaWeightedNormals(const Mesh& mesh, std::vector<Vec3>& out) {
    const auto& v = mesh.Vertices();
    const auto& t = mesh.Triangles();
    out.assign(v.size(), Vec3{});
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        const auto a = static_cast<std::size_t>(t[i]);
        const auto b = static_cast<std::size_t>(t[i + 1]);
        const auto c = static_cast<std::size_t>(t[i + 2]);
        const Vec3 n = Vec3::Cross(v[b] - v[a], v[c] - v[a]);
        out[a] += n;
        out[b] += n;
        out[c] += n;
    }
    for (Vec3& n : out) {
        const float length = n.Magnitude();
        n = length > 0.0f ? n / length : Vec3{};
    }
}

} // namespace

MeshCache::~MeshCache() {
    for (auto& [key, entry] : m_entries) {
        Release(entry.gpu);
    }
}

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
    Entry& entry = m_entries[static_cast<const void*>(&mesh)];
    if (!entry.mesh) {
        // A new mesh, or a new one at the address of a destroyed one: start afresh.
        Release(entry.gpu);
        entry = Entry{};
        entry.mesh = Handle<Mesh>(const_cast<Mesh*>(&mesh));
    }
    if (!entry.uploaded || entry.vertexVersion != mesh.VertexVersion() ||
        entry.topologyVersion != mesh.TopologyVersion() ||
        entry.attributeVersion != mesh.AttributeVersion()) {
        Upload(mesh, entry);
    }
    return &entry.gpu;
}

void MeshCache::ComputeCavity(const Mesh& mesh, const std::vector<Vec3>& normals,
                              std::vector<float>& out, CavityScratch& scratch) {
    std::vector<Vec3>& sum = scratch.neighbourSum;
    std::vector<float>& edges = scratch.edgeSum;
    std::vector<float>& count = scratch.neighbourCount;
    const auto& v = mesh.Vertices();
    const auto& t = mesh.Triangles();
    sum.assign(v.size(), Vec3{});
    edges.assign(v.size(), 0.0f);
    count.assign(v.size(), 0.0f);
    auto link = [&](std::size_t from, std::size_t to) {
        sum[from] += v[to];
        edges[from] += Vec3::Distance(v[from], v[to]);
        count[from] += 1.0f;
    };
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        const auto a = static_cast<std::size_t>(t[i]);
        const auto b = static_cast<std::size_t>(t[i + 1]);
        const auto c = static_cast<std::size_t>(t[i + 2]);
        link(a, b);
        link(a, c);
        link(b, a);
        link(b, c);
        link(c, a);
        link(c, b);
    }
    out.assign(v.size(), 0.0f);
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (count[i] == 0.0f || edges[i] <= 0.0f) {
            continue;
        }
        const Vec3 mean = sum[i] / count[i];
        const float meanEdge = edges[i] / count[i];
        // Positive when the neighbours rise above this vertex: a hollow, which sky light reaches
        // less. Bumps (negative) get no extra light.
        const float depth = Vec3::Dot(mean - v[i], normals[i]) / meanEdge;
        out[i] = std::clamp(depth * 1.5f, 0.0f, 1.0f);
    }
}

void MeshCache::Upload(const Mesh& mesh, Entry& entry) {
    const std::size_t count = mesh.VertexCount();
    const auto& positions = mesh.Vertices();
    if (mesh.Normals().size() == count) {
        m_normals.assign(mesh.Normals().begin(), mesh.Normals().end());
    } else {
        AreaWeightedNormals(mesh, m_normals);
    }
    ComputeCavity(mesh, m_normals, m_cavity, m_cavityScratch);
    const bool hasUv = mesh.Uv().size() == count;
    const bool hasColours = mesh.Colors().size() == count;

    m_interleaved.resize(count * kFloatsPerVertex);
    float* out = m_interleaved.data();
    for (std::size_t i = 0; i < count; ++i) {
        const Vec3 p = positions[i];
        const Vec3 n = m_normals[i];
        const Vec2 uv = hasUv ? mesh.Uv()[i] : Vec2{};
        const Rgba c = hasColours ? mesh.Colors()[i] : Rgba::White;
        const float values[kFloatsPerVertex] = {p.x,  p.y, p.z, n.x, n.y, n.z,        uv.x,
                                                uv.y, c.r, c.g, c.b, c.a, m_cavity[i]};
        std::copy(std::begin(values), std::end(values), out);
        out += kFloatsPerVertex;
    }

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
        const int sizes[] = {3, 3, 2, 4, 1};
        std::size_t offset = 0;
        for (GLuint attribute = 0; attribute < 5; ++attribute) {
            glEnableVertexAttribArray(attribute);
            glVertexAttribPointer(attribute, sizes[attribute], GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(offset * sizeof(float)));
            offset += static_cast<std::size_t>(sizes[attribute]);
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    } else {
        glBindVertexArray(gpu.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    }
    const auto bytes = static_cast<GLsizeiptr>(m_interleaved.size() * sizeof(float));
    if (sameSize) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, m_interleaved.data());
    } else {
        glBufferData(GL_ARRAY_BUFFER, bytes, m_interleaved.data(),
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

    entry.vertexVersion = mesh.VertexVersion();
    entry.topologyVersion = mesh.TopologyVersion();
    entry.attributeVersion = mesh.AttributeVersion();
    entry.vertexCount = count;
    entry.uploaded = true;
    ++m_uploads;
}

} // namespace platform::render
