// The planet script makes its first planet before its first frame; the gallery places it (and
// every later one) in the slot on the next frame it sees an unplaced one.
#include "crafting/mesh_generators/generator_gallery.h"

#include "platform/math/quat.h"
#include "platform/scene/engine.h"
#include "platform/serialization/field_visitor.h"

namespace crafting {

// Each button handle may be unset and is then skipped. The listeners added here are the ones
// OnDisabled removes, so both lists must change together, or a disabled gallery would go on
// reacting to a button.
void GeneratorGallery::OnEnabled() {
    if (sphereButton) {
        sphereButton->AddListener<&GeneratorGallery::GenerateSphereNow>(this);
    }
    if (planetButton) {
        planetButton->AddListener<&GeneratorGallery::CreatePlanetNow>(this);
    }
    if (pushButton) {
        pushButton->AddListener<&GeneratorGallery::PushNow>(this);
    }
}

void GeneratorGallery::OnDisabled() {
    if (sphereButton) {
        sphereButton->RemoveListener<&GeneratorGallery::GenerateSphereNow>(this);
    }
    if (planetButton) {
        planetButton->RemoveListener<&GeneratorGallery::CreatePlanetNow>(this);
    }
    if (pushButton) {
        pushButton->RemoveListener<&GeneratorGallery::PushNow>(this);
    }
}

void GeneratorGallery::OnBeforeFirstFrame() {
    if (GenerateSphere* generator = sphere.Get()) {
        generator->Generate();
    }
}

void GeneratorGallery::GenerateSphereNow() {
    if (GenerateSphere* generator = sphere.Get()) {
        // The count doubles until it has reached 400, then drops back to 25: 25, 50, 100, 200,
        // 400, 25, which is 5, 7, 10, 14 and 20 bands. The test comes before the doubling, so 399
        // still becomes 798. Doubling needs a positive authored count to start from.
        generator->numVertices = generator->numVertices >= 400 ? 25 : generator->numVertices * 2;
        generator->Generate();
    }
}

void GeneratorGallery::CreatePlanetNow() {
    if (GeneratePlanet* generator = planet.Get()) {
        generator->CreatePlanet();
        // Placing at once spares a new planet the wait for the next OnFrame, which makes the same
        // call.
        PlaceNewPlanet();
    }
}

void GeneratorGallery::PushNow() {
    if (MeshPushOutward* push = pushOut.Get()) {
        push->Push();
    }
}

void GeneratorGallery::PlaceNewPlanet() {
    GeneratePlanet* generator = planet.Get();
    platform::SceneNode* slot = planetSlot.Get();
    if (generator == nullptr || slot == nullptr || !generator->planet) {
        return;
    }
    platform::SceneNode& made = *generator->planet;
    // Being a child of the slot is the mark of a placed planet. OnFrame calls this every frame,
    // and without the test the same planet would be counted and lifted again each time.
    if (made.Parent() == slot) {
        return;
    }
    made.SetParent(slot, false);
    // Each new planet a little above the last, so that the pile shows.
    made.SetLocalPosition({0.0f, 0.35f * static_cast<float>(m_placed), 0.0f});
    // Counted after the height was taken, so the first planet sits at 0, the second at 0.35 and
    // the third at 0.7.
    ++m_placed;
}

void GeneratorGallery::OnFrame() {
    PlaceNewPlanet();
    // At 30 degrees per second a frame of 0.02 s turns each exhibit by 0.6 degrees, so the speed
    // does not depend on the frame rate.
    const float step = turnSpeed * GetEngine().Time().DeltaTime();
    const platform::Quat turn = platform::Quat::Euler({0.0f, step, 0.0f});
    for (const auto& exhibit : exhibits) {
        if (platform::SceneNode* node = exhibit.Get()) {
            // The turn is multiplied on the right, which makes it a turn about the exhibit's own
            // axis even when the exhibit is tilted.
            node->SetLocalRotation(node->LocalRotation() * turn);
        }
    }
}

// m_placed is not visited, so the height of the pile is run-time state and not part of the stored
// fields.
void GeneratorGallery::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    platform::Field(visitor, "turnSpeed", turnSpeed);
    platform::Field(visitor, "exhibits", exhibits);
    platform::Field(visitor, "sphere", sphere);
    platform::Field(visitor, "planet", planet);
    platform::Field(visitor, "planetSlot", planetSlot);
    platform::Field(visitor, "pushOut", pushOut);
    platform::Field(visitor, "sphereButton", sphereButton);
    platform::Field(visitor, "planetButton", planetButton);
    platform::Field(visitor, "pushButton", pushButton);
}

} // namespace crafting
