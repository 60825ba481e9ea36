// GeneratorGallery: the generators' demo: spins each exhibit about its own vertical axis, and
// gives the generators' on-demand entry points a button each - a new GenerateSphere mesh, a new
// planet (placed at the planet slot, spinning with it), and one more push of MeshPushOutward.
// Buttons and generators are authored references; a button without its generator does nothing.
// Relies on the generators and the UI push button.
#pragma once

#include "crafting/mesh_generators/generate_planet.h"
#include "crafting/mesh_generators/generate_sphere.h"
#include "crafting/mesh_generators/mesh_push_outward.h"
#include "platform/scene/node_script.h"
#include "platform/scene/scene_node.h"
#include "platform/ui/push_button.h"

#include <vector>

namespace crafting {

class GeneratorGallery : public platform::NodeScript {
    TUFT_SCRIPT(GeneratorGallery)
public:
    // Degrees per second of game time.
    float turnSpeed = 30.0f;
    std::vector<platform::Handle<platform::SceneNode>> exhibits;

    platform::Handle<GenerateSphere> sphere;
    platform::Handle<GeneratePlanet> planet;
    platform::Handle<platform::SceneNode> planetSlot;
    platform::Handle<MeshPushOutward> pushOut;
    platform::Handle<platform::PushButton> sphereButton;
    platform::Handle<platform::PushButton> planetButton;
    platform::Handle<platform::PushButton> pushButton;

    void GenerateSphereNow();
    void CreatePlanetNow();
    void PushNow();
    // The planets made so far, placed in the slot.
    std::size_t PlacedPlanets() const { return m_placed; }

    // The sphere is generated once at the start, so that every exhibit shows from the first frame.
    void OnBeforeFirstFrame() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    void VisitFields(platform::FieldVisitor& visitor) override;

private:
    void PlaceNewPlanet();
    std::size_t m_placed = 0;
};

} // namespace crafting
