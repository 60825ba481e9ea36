// Mesh data rules: validation of indices and attribute lengths, change counters, and the
// normal, tangent and bounds computations.
#include "platform/mesh/mesh.h"

#include "platform/assets/asset_registry.h"
#include "platform/core/errors.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace platform {

namespace {
// An empty list fits any count, even zero. SetTriangles refuses a list that fails here;
// OnVertexCountChange drops one.
bool IndicesFit(const std::vector<int>& triangles, std::size_t vertexCount) {
    for (const int index : triangles) {
        if (index < 0 || static_cast<std::size_t>(index) >= vertexCount) {
            return false;
        }
    }
    return true;
}
} // namespace

void Mesh::ReadFromSource() {
    // Taken first: whatever the source calls on this mesh finds it no longer pending.
    const std::shared_ptr<MeshSource> source = std::move(m_source);
    m_source.reset();
    // The local pointer keeps the source alive while Fill runs, since the mesh no longer holds it.
    source->Fill(*this);
}

void Mesh::AdoptData(Mesh&& loaded) {
    m_source.reset();
    // `loaded` may itself be pending; its members are read directly below, so its data has to be
    // in place first.
    loaded.Realise();
    m_vertices = std::move(loaded.m_vertices);
    m_triangles = std::move(loaded.m_triangles);
    m_uv = std::move(loaded.m_uv);
    m_normals = std::move(loaded.m_normals);
    m_tangents = std::move(loaded.m_tangents);
    m_colors = std::move(loaded.m_colors);
    m_bounds = loaded.m_bounds;
    m_dynamic = loaded.m_dynamic;
    m_vertexVersion = loaded.m_vertexVersion;
    m_topologyVersion = loaded.m_topologyVersion;
    m_attributeVersion = loaded.m_attributeVersion;
    // The runs kept by `loaded` are not taken over, so a reader at any version before the adopted
    // one is told that everything may have changed.
    ForgetChangedRuns();
}

void Mesh::ForgetChangedRuns() {
    m_changedRuns.clear();
    // From here only a reader already at the current version gets a run list; an older one gets
    // false from ChangedVerticesSince.
    m_runsKnownFrom = m_vertexVersion;
}

// Must run before m_vertices is replaced, because it compares the new count with the old size.
// Going from 4 vertices to 3 keeps triangles {0, 1, 2} but drops the whole list if any index is 3.
void Mesh::OnVertexCountChange(std::size_t newCount) {
    if (newCount == m_vertices.size()) {
        return;
    }
    // Triangles that name vertices which are gone describe nothing: they go, and the caller's
    // next SetTriangles (the usual order when rebuilding a shape) supplies the new ones.
    if (!IndicesFit(m_triangles, newCount)) {
        m_triangles.clear();
    }
    // Bumps even when the triangles survive: a buffer sized for the old count no longer matches.
    ++m_topologyVersion;
    if (!m_uv.empty() || !m_normals.empty() || !m_tangents.empty() || !m_colors.empty()) {
        m_uv.clear();
        m_normals.clear();
        m_tangents.clear();
        m_colors.clear();
        ++m_attributeVersion;
    }
}

void Mesh::SetVertices(std::span<const Vec3> vertices) {
    // A pending mesh is read first; otherwise the count would be compared with an empty buffer,
    // and a later read would overwrite the new positions.
    Realise();
    const Vec3* own = m_vertices.data();
    if (!vertices.empty() && vertices.data() >= own && vertices.data() < own + m_vertices.size()) {
        // A view of this mesh's own positions: copy before the buffer changes under it.
        SetVertices(std::vector<Vec3>(vertices.begin(), vertices.end()));
        return;
    }
    OnVertexCountChange(vertices.size());
    m_vertices.assign(vertices.begin(), vertices.end());
    ++m_vertexVersion;
    ForgetChangedRuns();
}

void Mesh::SetVertices(std::vector<Vec3>&& vertices) {
    Realise();
    OnVertexCountChange(vertices.size());
    m_vertices = std::move(vertices);
    ++m_vertexVersion;
    ForgetChangedRuns();
}

// Works in passes: check every run, then see whether any vertex is named, then copy and record. A
// refused run is therefore found before anything is written.
void Mesh::SetVertices(std::span<const Vec3> vertices, std::span<const VertexRange> changed) {
    Realise();
    if (vertices.size() != m_vertices.size()) {
        SetVertices(vertices);
        return;
    }
    for (const VertexRange& run : changed) {
        // Subtracting instead of adding first and count avoids overflow, and the first test keeps
        // the subtraction from wrapping. With 10 vertices, a run at 8 may hold up to 2, and an
        // empty run at 10 passes.
        if (run.first > vertices.size() || run.count > vertices.size() - run.first) {
            throw std::invalid_argument(
                "mesh '" + Name() + "': vertices " + std::to_string(run.first) + " to " +
                std::to_string(run.first + run.count) + " are outside the " +
                std::to_string(vertices.size()) + " vertices");
        }
    }
    std::size_t rewritten = 0;
    for (const VertexRange& run : changed) {
        rewritten += run.count;
    }
    if (rewritten == 0) {
        return;
    }
    // One bump for the whole call, made before the runs are recorded, so they all carry the new
    // version and a reader at the previous one finds them all.
    ++m_vertexVersion;
    for (const VertexRange& run : changed) {
        if (run.count == 0) {
            continue;
        }
        // The mesh's own positions handed back need no copy.
        if (vertices.data() != m_vertices.data()) {
            std::copy(vertices.begin() + static_cast<std::ptrdiff_t>(run.first),
                      vertices.begin() + static_cast<std::ptrdiff_t>(run.first + run.count),
                      m_vertices.begin() + static_cast<std::ptrdiff_t>(run.first));
        }
        m_changedRuns.push_back({m_vertexVersion, run});
    }
    if (m_changedRuns.size() > kKeptRuns) {
        // Drop the older half, whole versions at a time, so the kept runs stay complete for
        // every version they answer for.
        auto keep = m_changedRuns.begin() + static_cast<std::ptrdiff_t>(m_changedRuns.size() / 2);
        // With 1025 runs of versions 1 to 1025, the first 512 go and `dropped` is 512. A reader at
        // 512 has already seen those changes, so answers stay complete from that version on. If
        // one call's runs span the midpoint and reach the end, all runs go and older readers
        // re-read everything.
        const std::uint64_t dropped = (keep - 1)->version;
        keep = std::find_if(keep, m_changedRuns.end(),
                            [dropped](const ChangedRun& r) { return r.version > dropped; });
        m_changedRuns.erase(m_changedRuns.begin(), keep);
        m_runsKnownFrom = dropped;
    }
}

bool Mesh::ChangedVerticesSince(std::uint64_t version, std::vector<VertexRange>& out) const {
    Realise();
    out.clear();
    // The current version itself passes and gives true with an empty list: nothing changed. A
    // version above the current one was not reached by this mesh, so it gets false.
    if (version < m_runsKnownFrom || version > m_vertexVersion) {
        return false;
    }
    // Runs are appended with growing versions, so a binary search works. For versions 3, 4, 4, 5
    // and a reader at 4, it lands on the 5.
    const auto first =
        std::upper_bound(m_changedRuns.begin(), m_changedRuns.end(), version,
                         [](std::uint64_t v, const ChangedRun& run) { return v < run.version; });
    for (auto it = first; it != m_changedRuns.end(); ++it) {
        out.push_back(it->range);
    }
    std::sort(out.begin(), out.end(),
              [](const VertexRange& a, const VertexRange& b) { return a.first < b.first; });
    // Overlapping or touching runs become one.
    std::size_t merged = 0;
    // Merges in place: `merged` never passes i, so no unread run is overwritten. {0, 4}, {4, 2},
    // {10, 3} (first, count) become {0, 6}, {10, 3}. Taking the larger end keeps a long run from
    // shrinking when a later one lies inside it.
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (merged > 0 && out[i].first <= out[merged - 1].first + out[merged - 1].count) {
            VertexRange& last = out[merged - 1];
            last.count =
                std::max(last.first + last.count, out[i].first + out[i].count) - last.first;
        } else {
            out[merged++] = out[i];
        }
    }
    out.resize(merged);
    return true;
}

// An empty list passes both checks and removes all triangles. The checks come before the move, so
// a refusal leaves the old list in place.
void Mesh::SetTriangles(std::vector<int> triangles) {
    Realise();
    if (triangles.size() % 3 != 0) {
        throw std::invalid_argument("mesh '" + Name() + "': " + std::to_string(triangles.size()) +
                                    " triangle indices is not a multiple of 3");
    }
    if (!IndicesFit(triangles, m_vertices.size())) {
        throw IndexOutOfRangeError("mesh '" + Name() + "': a triangle index is outside the " +
                                   std::to_string(m_vertices.size()) + " vertices");
    }
    m_triangles = std::move(triangles);
    ++m_topologyVersion;
    // Covers every vertex, used by a triangle or not, and replaces whatever SetBounds stored
    // earlier.
    RecalculateBounds();
}

// Zero passes because an empty list removes the attribute. The setters call this before moving the
// new list in, so a throw keeps the old one.
void Mesh::CheckAttributeLength(std::size_t length, const char* what) const {
    if (length != 0 && length != m_vertices.size()) {
        throw std::invalid_argument("mesh '" + Name() + "': " + std::to_string(length) + " " +
                                    what + " for " + std::to_string(m_vertices.size()) +
                                    " vertices");
    }
}

void Mesh::SetUv(std::vector<Vec2> uv) {
    Realise();
    CheckAttributeLength(uv.size(), "uv");
    m_uv = std::move(uv);
    ++m_attributeVersion;
}

void Mesh::SetNormals(std::vector<Vec3> normals) {
    Realise();
    CheckAttributeLength(normals.size(), "normals");
    m_normals = std::move(normals);
    ++m_attributeVersion;
}

void Mesh::SetTangents(std::vector<Vec4> tangents) {
    Realise();
    CheckAttributeLength(tangents.size(), "tangents");
    m_tangents = std::move(tangents);
    ++m_attributeVersion;
}

void Mesh::SetColors(std::vector<Rgba> colors) {
    Realise();
    CheckAttributeLength(colors.size(), "colours");
    m_colors = std::move(colors);
    ++m_attributeVersion;
}

void Mesh::RecalculateNormals() {
    Realise();
    // Starts every sum at zero and gives the list its valid length, whatever was stored before.
    m_normals.assign(m_vertices.size(), Vec3::Zero);
    // Adding 2 to i, instead of subtracting from the size, keeps the unsigned test right for an
    // empty list.
    for (std::size_t i = 0; i + 2 < m_triangles.size(); i += 3) {
        const auto a = static_cast<std::size_t>(m_triangles[i]);
        const auto b = static_cast<std::size_t>(m_triangles[i + 1]);
        const auto c = static_cast<std::size_t>(m_triangles[i + 2]);
        // The cross product's length is twice the triangle's area: that is the weighting.
        const Vec3 face = Vec3::Cross(m_vertices[b] - m_vertices[a], m_vertices[c] - m_vertices[a]);
        m_normals[a] += face;
        m_normals[b] += face;
        m_normals[c] += face;
    }
    for (Vec3& n : m_normals) {
        n = n.Normalized();
    }
    ++m_attributeVersion;
}

void Mesh::RecalculateBounds() {
    Realise();
    m_bounds = Bounds::Of(m_vertices);
}

void Mesh::RecalculateTangents() {
    Realise();
    const std::size_t count = m_vertices.size();
    // Normals are needed for the frame; without stored ones the computed ones serve, unstored.
    std::vector<Vec3> computedNormals;
    const std::vector<Vec3>* normals = &m_normals;
    if (m_normals.size() != count) {
        // RecalculateNormals writes only to m_normals, so the stored list is parked in the local,
        // the result computed, and the two swapped back. Both that call and this method bump the
        // attribute version.
        std::swap(computedNormals, m_normals);
        RecalculateNormals();
        std::swap(computedNormals, m_normals);
        normals = &computedNormals;
    }
    const bool hasUv = m_uv.size() == count;
    std::vector<Vec3> uDirs(count, Vec3::Zero);
    std::vector<Vec3> vDirs(count, Vec3::Zero);
    for (std::size_t i = 0; hasUv && i + 2 < m_triangles.size(); i += 3) {
        const auto a = static_cast<std::size_t>(m_triangles[i]);
        const auto b = static_cast<std::size_t>(m_triangles[i + 1]);
        const auto c = static_cast<std::size_t>(m_triangles[i + 2]);
        const Vec3 e1 = m_vertices[b] - m_vertices[a];
        const Vec3 e2 = m_vertices[c] - m_vertices[a];
        const Vec2 d1 = m_uv[b] - m_uv[a];
        const Vec2 d2 = m_uv[c] - m_uv[a];
        // Twice the signed area of the triangle in uv space; negative when the uv winding is
        // reversed, near zero when the uv points are in line or coincide.
        const float det = d1.x * d2.y - d2.x * d1.y;
        if (std::fabs(det) < 1e-12f) {
            continue; // degenerate uv mapping: no direction to take from this face
        }
        const float r = 1.0f / det;
        // Solves e1 = u * d1.x + v * d1.y and the same for e2, giving the change in position per
        // unit of u and v. With e1 = (0, 1, 0), d1 = (0, 1), e2 = (1, 0, 0), d2 = (1, 0), det is
        // -1, u is (1, 0, 0) and v is (0, 1, 0).
        const Vec3 u = (e1 * d2.y - e2 * d1.y) * r;
        const Vec3 v = (e2 * d1.x - e1 * d2.x) * r;
        for (const std::size_t k : {a, b, c}) {
            uDirs[k] += u;
            vDirs[k] += v;
        }
    }
    m_tangents.resize(count);
    for (std::size_t k = 0; k < count; ++k) {
        const Vec3 n = (*normals)[k];
        // Gram-Schmidt: keep the tangent perpendicular to the normal.
        Vec3 t = (uDirs[k] - n * Vec3::Dot(n, uDirs[k])).Normalized();
        if (t == Vec3::Zero) {
            // No usable uv direction (no uv, or a degenerate mapping): any perpendicular will do.
            const Vec3 axis = std::fabs(n.y) < 0.9f ? Vec3::Up : Vec3::Right;
            t = Vec3::Cross(axis, n).Normalized();
        }
        // Compares the rebuilt bitangent with the summed v direction, so mirrored uv get the
        // opposite sign. Normal (0, 0, -1) and tangent (1, 0, 0) cross to (0, -1, 0); against v =
        // (0, 1, 0) that gives w = -1. Without a v direction the dot product is 0 and w is +1.
        const float w = Vec3::Dot(Vec3::Cross(n, t), vDirs[k]) < 0.0f ? -1.0f : 1.0f;
        m_tangents[k] = Vec4(t, w);
    }
    ++m_attributeVersion;
}

void Mesh::Clear() {
    // Cleared is what it ends as, whatever its file holds.
    m_source.reset();
    m_vertices.clear();
    m_triangles.clear();
    m_uv.clear();
    m_normals.clear();
    m_tangents.clear();
    m_colors.clear();
    m_bounds = {};
    // All counters advance, even if the mesh was already empty. The dynamic flag is left as it
    // was.
    ++m_vertexVersion;
    ++m_topologyVersion;
    ++m_attributeVersion;
    ForgetChangedRuns();
}

void Mesh::CopyDataFrom(const Mesh& source) {
    // Without this return, a pending mesh copied onto itself would drop its source below before
    // reading it.
    if (&source == this) {
        return;
    }
    // Replaced whole: this one's file need not be read, the source's must.
    m_source.reset();
    source.Realise();
    m_vertices = source.m_vertices;
    m_triangles = source.m_triangles;
    m_uv = source.m_uv;
    m_normals = source.m_normals;
    m_tangents = source.m_tangents;
    m_colors = source.m_colors;
    m_bounds = source.m_bounds;
    m_dynamic = source.m_dynamic;
    // This mesh's own counters advance instead of taking the source's values, as AdoptData does,
    // so a reader that has seen this mesh before notices the replacement.
    ++m_vertexVersion;
    ++m_topologyVersion;
    ++m_attributeVersion;
    ForgetChangedRuns();
}

Mesh& Mesh::CreateInstance(AssetRegistry& assets, EngineObject& owner) const {
    Mesh& copy = assets.CreateFor<Mesh>(owner, Name() + " (Instance)");
    // Reads this mesh first if it is pending, so the instance starts with real data; the lists are
    // copied, so later edits to one do not reach the other.
    copy.CopyDataFrom(*this);
    return copy;
}

} // namespace platform
