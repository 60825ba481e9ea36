// TrimSurface: the felted creature's surface as the trimming step samples it. When enabled, this
// node takes the world placement of `m_Source`'s node and holds its current mesh (the felted
// instance) in its own mesh holder and mesh collider, so that the step's mowing manager, on this
// node and on a layer of its own, samples and scores exactly the shape the player felted. Attach
// it before the manager, whose markers are built when it is enabled. Relies on the mesh holder
// and the mesh collider.
#pragma once

#include "platform/mesh/mesh_holder.h"
#include "platform/scene/node_script.h"

namespace crafting {

class TrimSurface : public platform::NodeScript {
    TUFT_SCRIPT(TrimSurface)
public:
    platform::Handle<platform::MeshHolder> m_Source;

    void OnEnabled() override;
    void VisitFields(platform::FieldVisitor& visitor) override;
};

} // namespace crafting
