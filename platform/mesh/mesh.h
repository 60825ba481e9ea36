// `Mesh`: triangle geometry the engine owns as an asset - vertex positions, index triples and the
// per-vertex attributes a renderer reads (uv, normals, tangents, colours) - plus its bounds.
//
// Layout rules, so every reader can trust what it gets:
// - Triangles are triples of vertex indices; each index is checked against VertexCount() when
//   the triangles are set (IndexOutOfRangeError, nothing changed). A front face winds clockwise
//   when seen from the side it faces (the engine's space is left-handed), so its normal is
//   Cross(b - a, c - a).
// - A per-vertex attribute list is either empty (absent) or exactly VertexCount() long; any other
//   length is refused with std::invalid_argument and nothing changed.
// - Setting vertices with the same count is a deformation: triangles and attributes stay. A new
//   count keeps the triangles if every index still fits (else they are dropped: they named
//   vertices that are gone) and drops the attributes, whose rows no longer match.
// - SetVertices recomputes nothing (deforming a mesh every frame stays cheap); call
//   RecalculateBounds / RecalculateNormals when they matter. SetTriangles, a topology change,
//   recomputes the bounds.
//
// Change counters tell a collider or renderer what changed since it last looked; each only
// grows. A deformation that rewrites only some vertices says which (SetVertices with changed
// runs), and a renderer that saw an earlier vertex version asks ChangedVerticesSince for the runs
// rewritten after it, so it re-sends only those; a whole rewrite, or a reader too far behind,
// hears that everything may have changed.
//
// A mesh can be pending: named and registered, with its data still in its file (the content
// library puts off reading a mesh file until the mesh is used). The first call that reads or
// changes anything - any accessor below - reads it through its MeshSource, so a pending mesh
// behaves in every way like one read at once; Realise() does that read ahead of use.
// Relies on bounds.h, the math types and platform/assets/asset.h.
#pragma once

#include "platform/assets/asset.h"
#include "platform/math/rgba.h"
#include "platform/math/vec2.h"
#include "platform/math/vec3.h"
#include "platform/math/vec4.h"
#include "platform/mesh/bounds.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

class AssetRegistry;
class Mesh;

// A run of vertices: indices [first, first + count).
struct VertexRange {
    std::size_t first = 0;
    std::size_t count = 0;

    bool operator==(const VertexRange&) const = default;
};

// Where a pending mesh's data comes from.
class MeshSource {
public:
    virtual ~MeshSource() = default;
    // Gives `mesh` its data, through Mesh::AdoptData; `mesh` is no longer pending while this
    // runs. A source that cannot read its file reports it and leaves the mesh empty.
    virtual void Fill(Mesh& mesh) = 0;
    // Starts reading ahead of use, where the source can (another thread, the network).
    virtual void Prefetch() {}

protected:
    MeshSource() = default;
    MeshSource(const MeshSource&) = default;
    MeshSource& operator=(const MeshSource&) = default;
};

class Mesh final : public Asset {
public:
    Mesh() = default;
    explicit Mesh(std::string name) { SetName(std::move(name)); }

    std::string_view KindName() const override { return "Mesh"; }

    // --- pending data ----------------------------------------------------------------------------
    // Makes the mesh pending on `source` (a null source: no longer pending).
    void SetSource(std::shared_ptr<MeshSource> source) { m_source = std::move(source); }
    bool IsPending() const { return m_source != nullptr; }
    // Reads a pending mesh's data now; nothing for a mesh that is not pending.
    void Realise() const {
        if (m_source) [[unlikely]] {
            const_cast<Mesh*>(this)->ReadFromSource();
        }
    }
    // Asks a pending mesh's source to start reading it ahead of use, so that its first use soon
    // after does not wait; nothing for a mesh that is not pending.
    void Prefetch() const {
        if (m_source) {
            m_source->Prefetch();
        }
    }
    // Takes `loaded`'s data, attributes, bounds, flags and change counters as they are (the name
    // stays): how a source hands over what it read, so that the mesh ends exactly as one read
    // at once.
    void AdoptData(Mesh&& loaded);

    // --- data ------------------------------------------------------------------------------------
    const std::vector<Vec3>& Vertices() const {
        Realise();
        return m_vertices;
    }
    // Copies into the kept buffer (no allocation when it is large enough).
    void SetVertices(std::span<const Vec3> vertices);
    void SetVertices(const std::vector<Vec3>& vertices) { SetVertices(std::span(vertices)); }
    void SetVertices(std::vector<Vec3>&& vertices);
    // A deformation that touched only some vertices: `vertices` holds every position (the same
    // count as now) and only the runs in `changed` are copied from it - the caller vouches that the
    // rest equal what the mesh holds. Nothing changes, and no counter bumps, when `changed` is
    // empty. A run past the end is refused with std::invalid_argument and nothing changed; a
    // different count is a whole SetVertices.
    void SetVertices(std::span<const Vec3> vertices, std::span<const VertexRange> changed);
    // The vertex runs rewritten after VertexVersion() was `version`, sorted and merged, into `out`.
    // False when that is not known - a whole rewrite since, or changes older than the mesh keeps
    // track of - and the caller treats every vertex as changed.
    bool ChangedVerticesSince(std::uint64_t version, std::vector<VertexRange>& out) const;
    std::size_t VertexCount() const {
        Realise();
        return m_vertices.size();
    }

    const std::vector<int>& Triangles() const {
        Realise();
        return m_triangles;
    }
    // Refuses a length that is not a multiple of 3 (std::invalid_argument) and an index outside
    // [0, VertexCount()) (IndexOutOfRangeError); either way nothing changes.
    void SetTriangles(std::vector<int> triangles);
    std::size_t TriangleCount() const {
        Realise();
        return m_triangles.size() / 3;
    }

    // First texture coordinates.
    const std::vector<Vec2>& Uv() const {
        Realise();
        return m_uv;
    }
    void SetUv(std::vector<Vec2> uv);
    const std::vector<Vec3>& Normals() const {
        Realise();
        return m_normals;
    }
    void SetNormals(std::vector<Vec3> normals);
    // xyz along increasing u, w = +1 or -1: the sign of the bitangent (Cross(normal, tangent) * w).
    const std::vector<Vec4>& Tangents() const {
        Realise();
        return m_tangents;
    }
    void SetTangents(std::vector<Vec4> tangents);
    const std::vector<Rgba>& Colors() const {
        Realise();
        return m_colors;
    }
    void SetColors(std::vector<Rgba> colors);

    // Each vertex normal is the sum of the unnormalised face normals of the triangles that use it
    // (so larger faces weigh more), normalised. A vertex no triangle uses gets zero.
    void RecalculateNormals();
    // Bounds() becomes the axis-aligned box of the vertices (a point at the origin when empty).
    void RecalculateBounds();
    // Tangents from the triangles, uv and normals, perpendicular to the normal. Missing normals are
    // computed for the purpose (not stored); where the uv give no direction (no uv, or a
    // degenerate mapping) any unit vector perpendicular to the normal is taken, with w = +1.
    void RecalculateTangents();

    const Bounds& GetBounds() const {
        Realise();
        return m_bounds;
    }
    void SetBounds(const Bounds& bounds) {
        Realise();
        m_bounds = bounds;
    }

    // A hint to a renderer that this mesh is rewritten often; changes nothing here.
    void MarkDynamic() {
        Realise();
        m_dynamic = true;
    }
    bool IsDynamic() const {
        Realise();
        return m_dynamic;
    }

    // Empties vertices, triangles, attributes and bounds.
    void Clear();

    // Bumps on SetVertices (positions only).
    std::uint64_t VertexVersion() const {
        Realise();
        return m_vertexVersion;
    }
    // Bumps on SetTriangles, Clear and any change of vertex count.
    std::uint64_t TopologyVersion() const {
        Realise();
        return m_topologyVersion;
    }
    // Bumps on uv, normals, tangents and colours (set, recalculated or dropped).
    std::uint64_t AttributeVersion() const {
        Realise();
        return m_attributeVersion;
    }

    // Replaces this mesh's data (geometry, attributes, bounds, the dynamic flag) with a copy of
    // `source`'s; the name stays. Every counter that applies bumps.
    void CopyDataFrom(const Mesh& source);
    // A new mesh in `assets` holding a copy of this one's data, named Name() + " (Instance)",
    // made for `owner` (it goes when the owner does).
    Mesh& CreateInstance(AssetRegistry& assets, EngineObject& owner) const;

private:
    void ReadFromSource();
    void CheckAttributeLength(std::size_t length, const char* what) const;
    void OnVertexCountChange(std::size_t newCount);
    // Every vertex may have changed at the current VertexVersion(): the runs kept so far say
    // nothing any more.
    void ForgetChangedRuns();

    // The runs of partial rewrites, oldest first, each with the version it made. At most this many
    // are kept: a reader so far behind re-reads everything.
    static constexpr std::size_t kKeptRuns = 1024;
    struct ChangedRun {
        std::uint64_t version = 0;
        VertexRange range;
    };

    std::vector<Vec3> m_vertices;
    std::vector<int> m_triangles;
    std::vector<Vec2> m_uv;
    std::vector<Vec3> m_normals;
    std::vector<Vec4> m_tangents;
    std::vector<Rgba> m_colors;
    Bounds m_bounds;
    bool m_dynamic = false;
    std::uint64_t m_vertexVersion = 0;
    std::uint64_t m_topologyVersion = 0;
    std::uint64_t m_attributeVersion = 0;
    std::vector<ChangedRun> m_changedRuns;
    // ChangedVerticesSince answers for any version from this one on.
    std::uint64_t m_runsKnownFrom = 0;
    std::shared_ptr<MeshSource> m_source;
};

} // namespace platform
