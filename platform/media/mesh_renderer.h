// `MeshRenderer`: draws the mesh of the node's MeshHolder with its materials (one slot per
// sub-mesh). Its bounds are that mesh's bounds, as last recalculated; a node without a holder or
// mesh draws nothing and reports a point at its origin. Relies on renderer.h and mesh_holder.h.
#pragma once

#include "platform/media/renderer.h"

namespace platform {

class MeshRenderer final : public Renderer {
    TUFT_SCRIPT(MeshRenderer)
public:
    Bounds LocalBounds() const override;
};

} // namespace platform
