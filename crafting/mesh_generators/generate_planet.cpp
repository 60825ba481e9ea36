/*
 * Builds a new node with a sphere mesh, then derives the mesh's bounds, tangents and normals.
 * CreatePlanet runs these two stages in that order, because the second works through the
 * planetMesh handle that the first sets. The handles refer to the newest planet only; an earlier
 * one is not removed here.
 */
#include "crafting/mesh_generators/generate_planet.h"

#include "crafting/mesh_generators/ico_sphere.h"
#include "platform/scene/engine.h"
#include "platform/serialization/field_visitor.h"

namespace crafting {

void GeneratePlanet::OnBeforeFirstFrame() {
    CreatePlanet();
}

void GeneratePlanet::CreatePlanet() {
    CreatePlanetGameObject();
    RecalculateMesh();
}

void GeneratePlanet::CreatePlanetGameObject() {
    platform::SceneNode& node = GetEngine().CreateNode("Planet");
    planet = &node;
    planetMeshFilter = &node.AddScript<platform::MeshHolder>();
    planetMesh = planetMeshFilter->OwnMesh();
    planetMeshRenderer = &node.AddScript<platform::MeshRenderer>();
    // The size is applied to the node and not to the vertices, equally on the three axes, so a
    // planetSize of 3 shows the mesh at three times its own size.
    node.SetLocalScale({planetSize, planetSize, planetSize});
    IcoSphere::Create(node);
}

void GeneratePlanet::RecalculateMesh() {
    platform::Mesh& mesh = *planetMesh;
    mesh.RecalculateBounds();
    mesh.RecalculateTangents();
    mesh.RecalculateNormals();
}

void GeneratePlanet::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    platform::Field(visitor, "planetSize", planetSize);
    platform::Field(visitor, "planet", planet, platform::FieldStore::Transient);
    platform::Field(visitor, "planetMesh", planetMesh, platform::FieldStore::Transient);
    platform::Field(visitor, "planetMeshRenderer", planetMeshRenderer,
                    platform::FieldStore::Transient);
    platform::Field(visitor, "planetMeshFilter", planetMeshFilter, platform::FieldStore::Transient);
}

} // namespace crafting
