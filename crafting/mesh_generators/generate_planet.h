// GeneratePlanet: makes a planet node - a new root node holding an icosphere (ico_sphere.h)
// scaled by planetSize, with a mesh renderer and no material - before its first frame and on each
// CreatePlanet(); every call makes another planet. Relies on IcoSphere and the mesh components.
#pragma once

#include "platform/media/mesh_renderer.h"
#include "platform/mesh/mesh.h"
#include "platform/mesh/mesh_holder.h"
#include "platform/scene/node_script.h"
#include "platform/scene/scene_node.h"

namespace crafting {

class GeneratePlanet : public platform::NodeScript {
    TUFT_SCRIPT(GeneratePlanet)
public:
    float planetSize = 1.0f;
    platform::Handle<platform::SceneNode> planet;
    platform::Handle<platform::Mesh> planetMesh;
    platform::Handle<platform::MeshRenderer> planetMeshRenderer;
    platform::Handle<platform::MeshHolder> planetMeshFilter;

    void CreatePlanet();
    void CreatePlanetGameObject();
    void RecalculateMesh();

    void OnBeforeFirstFrame() override;
    // "planetSize"; the made objects are the script's own and never stored.
    void VisitFields(platform::FieldVisitor& visitor) override;
};

} // namespace crafting
