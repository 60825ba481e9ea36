// Grid: a flat grid of xSize by ySize quads in the node's XY plane, one unit each, built when the
// node is created into a new mesh "Procedural Grid" given to the node's mesh holder (added when
// the node has none). Relies on the mesh components.
#pragma once

#include "platform/math/vec3.h"
#include "platform/mesh/mesh.h"
#include "platform/scene/node_script.h"

#include <vector>

namespace crafting {

class Grid : public platform::NodeScript {
    TUFT_SCRIPT(Grid)
public:
    static constexpr const char* kMeshName = "Procedural Grid";

    int xSize = 0;
    int ySize = 0;
    platform::Handle<platform::Mesh> mesh;
    std::vector<platform::Vec3> vertices;

    void Generate();

    void OnCreate() override;
    // "xSize", "ySize"; the mesh and its vertices are made at run time and never stored.
    void VisitFields(platform::FieldVisitor& visitor) override;
};

} // namespace crafting
