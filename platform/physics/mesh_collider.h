// `MeshCollider`: a triangle mesh as a collider, queried through a bounding-volume hierarchy over
// the collision mesh.
//
// The collision mesh is the one set with SetSharedMesh, or, when none is set, the mesh of the
// node's MeshHolder. The hierarchy is brought up to date lazily, at the next ray cast: rebuilt when
// the mesh is another one or its topology changed, refitted (much cheaper) when only its vertices
// moved, and left alone otherwise - so a script that assigns the same deformed mesh every frame
// pays a refit per change and nothing more. Faces are hit from either side; the reported normal
// faces the ray. Rays are moved into the mesh's local space, and distances come back in world
// units. Relies on collider.h, triangle_bvh.h and the mesh module.
#pragma once

#include "platform/core/engine_object.h"
#include "platform/mesh/mesh.h"
#include "platform/physics/collider.h"
#include "platform/physics/triangle_bvh.h"

#include <cstdint>

namespace platform {

class MeshCollider final : public Collider {
    TUFT_SCRIPT(MeshCollider)
public:
    Handle<Mesh> SharedMesh() const { return m_mesh; }
    // Assigns the collision mesh (none: fall back to the node's MeshHolder). Assigning the mesh
    // already held costs nothing.
    void SetSharedMesh(Handle<Mesh> mesh) { m_mesh = std::move(mesh); }

    // How often the hierarchy was built and refitted, for tests and profiling.
    std::uint64_t BuildCount() const { return m_buildCount; }
    std::uint64_t RefitCount() const { return m_refitCount; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    bool CastRay(const Ray& ray, float maxDistance, RaycastHit& hit) override;

private:
    Mesh* CollisionMesh() const;
    // Brings the hierarchy up to date with the collision mesh; returns it (nullptr: nothing to
    // hit).
    const Mesh* Refresh();

    Handle<Mesh> m_mesh;
    TriangleBvh m_bvh;
    // What the hierarchy was last made from.
    Handle<Mesh> m_builtFrom;
    std::uint64_t m_builtTopology = 0;
    std::uint64_t m_builtVertices = 0;
    // A mesh whose triangles cannot be built over is reported once per topology.
    bool m_unusable = false;
    std::uint64_t m_buildCount = 0;
    std::uint64_t m_refitCount = 0;
};

} // namespace platform
