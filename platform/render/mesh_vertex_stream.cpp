// Deriving the lit shader's vertex data, whole or for the patch a deformation moved; see
// mesh_vertex_stream.h. The whole pass and the per-vertex one share every expression and sum the
// same terms in the same order: that is what makes an update equal to a rebuild.
#include "platform/render/mesh_vertex_stream.h"

#include <algorithm>

namespace platform::render {

namespace {

// A vertex without faces, or whose face normals cancel out, keeps a zero normal instead of
// dividing by zero.
Vec3 UnitOrZero(Vec3 n) {
    const float length = n.Magnitude();
    return length > 0.0f ? n / length : Vec3{};
}

// The cross product's length is twice the triangle's area, which gives the weighting by area. Its
// direction follows the winding, so callers pass the corners in stored order.
Vec3 FaceNormal(const std::vector<Vec3>& v, std::size_t a, std::size_t b, std::size_t c) {
    return Vec3::Cross(v[b] - v[a], v[c] - v[a]);
}

// A count of zero means the vertex is in no triangle, and an edge sum of zero means all its
// neighbours coincide with it; both would otherwise divide by zero.
float CavityFrom(Vec3 neighbourSum, float edgeSum, float count, Vec3 position, Vec3 normal) {
    if (count == 0.0f || edgeSum <= 0.0f) {
        return 0.0f;
    }
    const Vec3 mean = neighbourSum / count;
    const float meanEdge = edgeSum / count;
    // Positive when the neighbours rise above this vertex: a hollow, which sky light reaches
    // less. Bumps (negative) get no extra light.
    const float depth = Vec3::Dot(mean - position, normal) / meanEdge;
    // With the mean 0.2 above the vertex and a mean edge of 0.5, depth is 0.4 and the result 0.6.
    // From a depth of about 0.67 upwards the result stays at 1.
    return std::clamp(depth * 1.5f, 0.0f, 1.0f);
}

// Each vertex normal the sum of its faces' unnormalised normals (larger faces weigh more).
void AreaWeightedNormals(const Mesh& mesh, std::vector<Vec3>& out) {
    const auto& v = mesh.Vertices();
    const auto& t = mesh.Triangles();
    out.assign(v.size(), Vec3{});
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        const auto a = static_cast<std::size_t>(t[i]);
        const auto b = static_cast<std::size_t>(t[i + 1]);
        const auto c = static_cast<std::size_t>(t[i + 2]);
        const Vec3 n = FaceNormal(v, a, b, c);
        out[a] += n;
        out[b] += n;
        out[c] += n;
    }
    for (Vec3& n : out) {
        n = UnitOrZero(n);
    }
}

} // namespace

// Gathers neighbour sums in one pass over the triangles, then turns them into one term per vertex.
// A neighbour is counted once per shared triangle, so an edge between two triangles weighs twice
// as much as a border edge; CavityAt has to count the same way. `normals` needs an entry for each
// vertex.
void MeshVertexStream::ComputeCavity(const Mesh& mesh, const std::vector<Vec3>& normals,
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
    // The bound skips an incomplete triangle at the end of the index list.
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
        out[i] = CavityFrom(sum[i], edges[i], count[i], v[i], normals[i]);
    }
}

// Overwrites one vertex's slot in m_data, which Build has already sized. A uv or colour list whose
// length differs from the vertex count is ignored as a whole, giving zero uv or white.
void MeshVertexStream::WriteVertex(const Mesh& mesh, std::size_t i, Vec3 n, float cavity) {
    const Vec3 p = mesh.Vertices()[i];
    const std::size_t count = mesh.VertexCount();
    const Vec2 uv = mesh.Uv().size() == count ? mesh.Uv()[i] : Vec2{};
    const Rgba c = mesh.Colors().size() == count ? mesh.Colors()[i] : Rgba::White;
    const float values[kFloatsPerVertex] = {p.x,  p.y, p.z, n.x, n.y, n.z,   uv.x,
                                            uv.y, c.r, c.g, c.b, c.a, cavity};
    std::copy(std::begin(values), std::end(values),
              m_data.begin() + static_cast<std::ptrdiff_t>(i * kFloatsPerVertex));
}

void MeshVertexStream::Build(const Mesh& mesh, bool forUpdates) {
    const std::size_t count = mesh.VertexCount();
    // Normals supplied by the mesh are taken as they are, without normalising. They have to be
    // settled before the cavity, which is measured along them.
    if (mesh.Normals().size() == count) {
        m_normals.assign(mesh.Normals().begin(), mesh.Normals().end());
    } else {
        AreaWeightedNormals(mesh, m_normals);
    }
    ComputeCavity(mesh, m_normals, m_cavity, m_cavityScratch);
    m_data.resize(count * kFloatsPerVertex);
    for (std::size_t i = 0; i < count; ++i) {
        WriteVertex(mesh, i, m_normals[i], m_cavity[i]);
    }
    m_dirty.assign(1, VertexRange{0, count});
    m_dirtyVertices = count;

    m_forUpdates = forUpdates;
    // Without the table CanUpdate() is false, and MeshCache then sends the next change whole.
    if (!forUpdates) {
        m_firstTriangle.clear();
        m_triangleOf.clear();
        m_stamp.clear();
        return;
    }
    // The vertex-to-triangle table, by counting then filling; triangles go in ascending order, a
    // triangle that names a vertex twice once.
    const auto& t = mesh.Triangles();
    // One slot more than there are vertices, so that the last vertex also has an end at [i + 1].
    m_firstTriangle.assign(count + 1, 0);
    auto eachDistinct = [&t](std::size_t i, auto&& use) {
        const auto a = static_cast<std::size_t>(t[i]);
        const auto b = static_cast<std::size_t>(t[i + 1]);
        const auto c = static_cast<std::size_t>(t[i + 2]);
        use(a);
        if (b != a) {
            use(b);
        }
        if (c != a && c != b) {
            use(c);
        }
    };
    // Counts go one slot further on, so the running sum below turns them into start positions. For
    // triangles (0,1,2) and (0,2,3) the counts 2, 1, 2, 1 become 0, 2, 3, 5, 6, and vertex 2 owns
    // slots 3 and 4.
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        eachDistinct(i, [this](std::size_t k) { ++m_firstTriangle[k + 1]; });
    }
    for (std::size_t k = 0; k < count; ++k) {
        m_firstTriangle[k + 1] += m_firstTriangle[k];
    }
    m_triangleOf.resize(m_firstTriangle[count]);
    std::vector<std::uint32_t>& next = m_touched; // borrowed as the fill cursors
    // The cursors are a copy, since filling advances them while m_firstTriangle must keep the
    // starts.
    next.assign(m_firstTriangle.begin(), m_firstTriangle.end() - 1);
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        const auto triangle = static_cast<std::uint32_t>(i / 3);
        eachDistinct(i, [&](std::size_t k) { m_triangleOf[next[k]++] = triangle; });
    }
    next.clear();
    // Update raises the stamp before using it, so zero here means that no vertex is marked.
    m_stamp.assign(count, 0);
    m_currentStamp = 0;
}

// Visits the vertex's triangles in ascending order, the order in which AreaWeightedNormals meets
// them. Float addition depends on order, so another order could change the last bits.
Vec3 MeshVertexStream::NormalAt(const Mesh& mesh, std::size_t i) const {
    const auto& v = mesh.Vertices();
    const auto& t = mesh.Triangles();
    Vec3 sum{};
    for (std::uint32_t k = m_firstTriangle[i]; k < m_firstTriangle[i + 1]; ++k) {
        const std::size_t first = static_cast<std::size_t>(m_triangleOf[k]) * 3;
        const auto a = static_cast<std::size_t>(t[first]);
        const auto b = static_cast<std::size_t>(t[first + 1]);
        const auto c = static_cast<std::size_t>(t[first + 2]);
        const Vec3 n = FaceNormal(v, a, b, c);
        // As often as the triangle names the vertex, like the whole pass.
        for (const std::size_t corner : {a, b, c}) {
            if (corner == i) {
                sum += n;
            }
        }
    }
    return UnitOrZero(sum);
}

float MeshVertexStream::CavityAt(const Mesh& mesh, std::size_t i, Vec3 normal) const {
    const auto& v = mesh.Vertices();
    const auto& t = mesh.Triangles();
    Vec3 sum{};
    float edges = 0.0f;
    float count = 0.0f;
    // The six links below are those of ComputeCavity in the same sequence; the filter keeps the
    // ones that start at this vertex, so the terms and their order match the whole pass.
    auto link = [&](std::size_t from, std::size_t to) {
        if (from == i) {
            sum += v[to];
            edges += Vec3::Distance(v[from], v[to]);
            count += 1.0f;
        }
    };
    for (std::uint32_t k = m_firstTriangle[i]; k < m_firstTriangle[i + 1]; ++k) {
        const std::size_t first = static_cast<std::size_t>(m_triangleOf[k]) * 3;
        const auto a = static_cast<std::size_t>(t[first]);
        const auto b = static_cast<std::size_t>(t[first + 1]);
        const auto c = static_cast<std::size_t>(t[first + 2]);
        link(a, b);
        link(a, c);
        link(b, a);
        link(b, c);
        link(c, a);
        link(c, b);
    }
    return CavityFrom(sum, edges, count, v[i], normal);
}

// Lists a vertex once per Update however many triangles reach it. Comparing stamps avoids clearing
// a flag per vertex on each call.
void MeshVertexStream::Touch(std::size_t i) {
    if (m_stamp[i] != m_currentStamp) {
        m_stamp[i] = m_currentStamp;
        m_touched.push_back(static_cast<std::uint32_t>(i));
    }
}

void MeshVertexStream::Update(const Mesh& mesh, std::span<const VertexRange> changed) {
    // When the counter wraps to zero, old stamps could equal new ones, so all are cleared and
    // counting restarts at 1.
    if (++m_currentStamp == 0) {
        std::fill(m_stamp.begin(), m_stamp.end(), 0);
        m_currentStamp = 1;
    }
    m_touched.clear();
    const auto& t = mesh.Triangles();
    for (const VertexRange& run : changed) {
        for (std::size_t i = run.first; i < run.first + run.count; ++i) {
            // Touched directly because a vertex in no triangle would not be reached through the
            // table, yet its position has to be rewritten.
            Touch(i);
            // One ring of neighbours is enough: a computed normal reads the corners of the
            // vertex's own triangles, and the cavity reads those same positions plus the vertex's
            // own normal, not its neighbours' normals.
            for (std::uint32_t k = m_firstTriangle[i]; k < m_firstTriangle[i + 1]; ++k) {
                const std::size_t first = static_cast<std::size_t>(m_triangleOf[k]) * 3;
                Touch(static_cast<std::size_t>(t[first]));
                Touch(static_cast<std::size_t>(t[first + 1]));
                Touch(static_cast<std::size_t>(t[first + 2]));
            }
        }
    }
    // The run building below extends the last run or starts a new one, so it needs ascending
    // indices.
    std::sort(m_touched.begin(), m_touched.end());
    const bool hasNormals = mesh.Normals().size() == mesh.VertexCount();
    for (const std::uint32_t i : m_touched) {
        // The normal is derived before the cavity, which takes it as input. Both read positions
        // from the mesh rather than from m_data, so the order in which vertices are rewritten does
        // not matter.
        const Vec3 n = hasNormals ? mesh.Normals()[i] : NormalAt(mesh, i);
        WriteVertex(mesh, i, n, CavityAt(mesh, i, n));
    }
    // Runs of touched vertices; a short gap joins two, since the vertices between hold their
    // right values already and one longer write beats two calls.
    constexpr std::size_t kJoinGap = 32;
    m_dirty.clear();
    m_dirtyVertices = 0;
    for (const std::uint32_t i : m_touched) {
        // After run {10, 1}, vertex 43 still joins and makes it {10, 34}, while vertex 44 would
        // start a new run.
        if (!m_dirty.empty() && i <= m_dirty.back().first + m_dirty.back().count + kJoinGap) {
            m_dirty.back().count = i + 1 - m_dirty.back().first;
        } else {
            m_dirty.push_back({i, 1});
        }
    }
    // Counts the vertices in the joined gaps too, since they are sent as well.
    for (const VertexRange& run : m_dirty) {
        m_dirtyVertices += run.count;
    }
}

} // namespace platform::render
