// A mesh renderer's bounds come from the holder on its node.
#include "platform/media/mesh_renderer.h"

#include "platform/mesh/mesh_holder.h"
#include "platform/scene/scene_node.h"

namespace platform {

Bounds MeshRenderer::LocalBounds() const {
    const MeshHolder* holder = Node().GetScript<MeshHolder>();
    const Mesh* mesh = holder != nullptr ? holder->SharedMesh().Get() : nullptr;
    return mesh != nullptr ? mesh->GetBounds() : Bounds();
}

} // namespace platform
