// MeshPushOutward: Push() moves every vertex of the node's own mesh along its stored normal by
// pushDistance, recomputes normals and bounds and gives the result to the node's mesh collider,
// so ray casts hit the pushed shape. Each call pushes again from the current shape; the
// generators' demo scene has a button for it. Relies on the node's MeshHolder and MeshCollider.
#pragma once

#include "platform/mesh/mesh.h"
#include "platform/physics/mesh_collider.h"
#include "platform/scene/node_script.h"

namespace crafting {

class MeshPushOutward : public platform::NodeScript {
    TUFT_SCRIPT(MeshPushOutward)
public:
    float pushDistance = 0.1f;
    platform::Handle<platform::Mesh> mesh;
    platform::Handle<platform::MeshCollider> collider;

    // A node without a mesh collider fails with the engine's missing-reference error after the
    // mesh was pushed.
    void Push();

    void OnCreate() override;
    // "pushDistance".
    void VisitFields(platform::FieldVisitor& visitor) override;
};

} // namespace crafting
