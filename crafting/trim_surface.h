// TrimSurface: the felted creature's surface as the trimming step samples it. When enabled, this
// node takes the world placement of `m_Source`'s node and holds a copy of its current mesh (the
// felted instance) in its own mesh holder and mesh collider, so that the step's mowing manager, on
// this node and on a layer of its own, samples and scores exactly the shape the player felted.
// The copy's vertex colours mark the letter: green on the level's listed vertices (the tufts the
// felting shaped), none elsewhere, which is the grass mask the manager reads when its material
// sets "_UseVP" - so only the creature's wool is scored, not the bare pad around it. Without a
// level (a scene with no game manager) the copy carries no colours. Attach it before the manager,
// whose markers are built when it is enabled. Relies on the mesh holder, the mesh collider and the
// game manager's current level.
#pragma once

#include "platform/mesh/mesh.h"
#include "platform/mesh/mesh_holder.h"
#include "platform/scene/node_script.h"

namespace crafting {

class TrimSurface : public platform::NodeScript {
    TUFT_SCRIPT(TrimSurface)
public:
    platform::Handle<platform::MeshHolder> m_Source;

    void OnEnabled() override;
    void VisitFields(platform::FieldVisitor& visitor) override;

    // The surface as last sampled (the copy), once enabled.
    platform::Handle<platform::Mesh> Surface() const { return m_Surface; }

private:
    platform::Handle<platform::Mesh> m_Surface;
};

} // namespace crafting
