// The mesh collider's lazy upkeep of its hierarchy and its ray test in mesh-local space.
#include "platform/physics/mesh_collider.h"

#include "platform/log/log.h"
#include "platform/mesh/mesh_holder.h"
#include "platform/scene/scene_node.h"
#include "platform/serialization/field_visitor.h"

namespace platform {

// Picks the collision mesh, keeps a triangle hierarchy in step with it and answers world-space
// rays from that hierarchy. CastRay calls Refresh first, which compares the mesh and its two
// version numbers with those last built from and then rebuilds, refits or does nothing. Changes
// made between two casts therefore cost one update, at the later cast.
Mesh* MeshCollider::CollisionMesh() const {
    if (Mesh* mesh = m_mesh.Get()) {
        return mesh;
    }
    const MeshHolder* holder = Node().GetScript<MeshHolder>();
    return holder != nullptr ? holder->SharedMesh().Get() : nullptr;
}

const Mesh* MeshCollider::Refresh() {
    Mesh* mesh = CollisionMesh();
    if (mesh == nullptr) {
        // Forgetting the source along with the hierarchy makes a mesh that comes back later count
        // as new and be rebuilt.
        m_builtFrom.Reset();
        m_bvh.Clear();
        return nullptr;
    }
    // A destroyed mesh reads as none here, so a new mesh at the same address still rebuilds.
    const bool sameMesh = m_builtFrom.Get() == mesh;
    // Topology is tested before vertices because a rebuild takes in moved vertices too; both
    // versions are recorded, so no refit follows it.
    if (!sameMesh || mesh->TopologyVersion() != m_builtTopology) {
        m_builtFrom.Reset(mesh);
        m_builtTopology = mesh->TopologyVersion();
        m_builtVertices = mesh->VertexVersion();
        const std::string problem =
            TriangleBvh::CheckTriangles(mesh->VertexCount(), mesh->Triangles());
        // The versions are already stored at this point, so a refused mesh is neither checked nor
        // logged again until its topology changes or another mesh takes its place.
        m_unusable = !problem.empty();
        if (m_unusable) {
            m_bvh.Clear();
            Log::Error("MeshCollider on '" + Node().Path() + "': mesh '" + mesh->Name() +
                       "' cannot collide: " + problem);
            return nullptr;
        }
        m_bvh.Build(mesh->Vertices(), mesh->Triangles());
        ++m_buildCount;
    } else if (mesh->VertexVersion() != m_builtVertices) {
        // Noted for an unusable mesh as well, though there is no hierarchy to refit: moving
        // vertices cannot mend bad triangles.
        m_builtVertices = mesh->VertexVersion();
        if (!m_unusable) {
            m_bvh.Refit(mesh->Vertices(), mesh->Triangles());
            ++m_refitCount;
        }
    }
    return m_unusable ? nullptr : mesh;
}

bool MeshCollider::CastRay(const Ray& ray, float maxDistance, RaycastHit& hit) {
    const Mesh* mesh = Refresh();
    if (mesh == nullptr || m_bvh.Empty()) {
        return false;
    }
    // The local direction keeps the world length per unit of the ray parameter, so the hierarchy's
    // distances are world distances.
    const Mat4 toLocal = Node().WorldToLocalMatrix();
    // On a node scaled evenly by 2, a unit world direction becomes 0.5 long locally; a face 3
    // local units away is met at parameter 3 / 0.5 = 6, its world distance. Normalising here would
    // break that.
    const Ray local{toLocal.MultiplyPoint3x4(ray.origin), toLocal.MultiplyVector(ray.direction)};
    TriangleHit found;
    if (!m_bvh.Raycast(local, maxDistance, found)) {
        return false;
    }
    hit.distance = found.distance;
    // Taken on the world ray, which shares its parameter with the local one, so the point needs no
    // transform back.
    hit.point = ray.GetPoint(found.distance);
    hit.normal = NormalToWorld(toLocal, found.normal, ray.direction);
    hit.triangleIndex = found.triangle;
    hit.barycentricCoordinate = found.barycentric;
    hit.textureCoord = Vec2::Zero;
    const std::vector<Vec2>& uv = mesh->Uv();
    if (!uv.empty()) {
        const std::vector<int>& triangles = mesh->Triangles();
        // Three indices per triangle: triangle 4 has its corners at entries 12, 13 and 14.
        const auto first = static_cast<std::size_t>(found.triangle) * 3;
        const Vec2 a = uv[static_cast<std::size_t>(triangles[first])];
        const Vec2 b = uv[static_cast<std::size_t>(triangles[first + 1])];
        const Vec2 c = uv[static_cast<std::size_t>(triangles[first + 2])];
        hit.textureCoord =
            a * found.barycentric.x + b * found.barycentric.y + c * found.barycentric.z;
    }
    return true;
}

void MeshCollider::VisitFields(FieldVisitor& visitor) {
    Collider::VisitFields(visitor);
    Field(visitor, "sharedMesh", m_mesh);
}

} // namespace platform
