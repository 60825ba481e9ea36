// `MeshHolder`: the component that gives a node its mesh, read by the node's mesh renderer and
// mesh collider.
//
// A holder has a shared mesh - an asset other holders may use too, so changing it shows on every
// node that holds it - and, once asked for, an own instance: OwnMesh() copies the shared mesh into
// a new asset named "<name> (Instance)" and holds that from then on, so changes to it show on this
// node only. Asking again returns the same instance until another shared mesh is set. A holder
// with no mesh at all gets a new empty instance, which is how procedural builders start.
//
// The instance is an asset of the engine's registry made for the holder's node: it outlives the
// holder (a collider may still use it) and goes with the node. Relies on mesh.h and the scene's
// NodeScript.
#pragma once

#include "platform/core/engine_object.h"
#include "platform/mesh/mesh.h"
#include "platform/scene/node_script.h"

namespace platform {

class MeshHolder final : public NodeScript {
    TUFT_SCRIPT(MeshHolder)
public:
    // The mesh this holder shows: the shared one, or the own instance once it exists.
    Handle<Mesh> SharedMesh() const { return m_mesh; }
    // Holds `mesh` (none clears); a previous own instance is no longer this holder's.
    void SetSharedMesh(Handle<Mesh> mesh);

    // This holder's own instance, made on first use (see above). Never none after the call.
    Handle<Mesh> OwnMesh();
    // Holds `mesh` as this holder's own instance: OwnMesh() returns it without copying. For meshes
    // a script built for this node alone.
    void SetOwnMesh(Handle<Mesh> mesh);
    // Whether the held mesh is this holder's own instance.
    bool HasOwnMesh() const { return m_mesh && m_mesh == m_instance; }

    // Bumps whenever the held mesh is replaced, so a renderer or collider notices a new mesh as
    // well as changes inside one.
    std::uint64_t MeshVersion() const { return m_meshVersion; }

    // "sharedMesh". The own instance is made at run time and never stored.
    void VisitFields(FieldVisitor& visitor) override;

private:
    Handle<Mesh> m_mesh;
    Handle<Mesh> m_instance;
    std::uint64_t m_meshVersion = 0;
};

} // namespace platform
