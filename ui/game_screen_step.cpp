#include "ui/game_screen_step.h"

#include "platform/core/errors.h"
#include "platform/media/renderer.h"
#include "platform/serialization/field_visitor.h"

namespace ui {

void GameScreenStep::InitStep() {}

void GameScreenStep::ShowStep() {
    Node().SetActive(true);
}

void GameScreenStep::HideStep() {
    Node().SetActive(false);
}

void GameScreenStep::SetCubeColor(platform::SceneNode& cube, platform::Rgba color) {
    platform::Renderer* renderer = cube.GetScript<platform::Renderer>();
    if (renderer == nullptr) {
        throw platform::MissingReferenceError("the cube '" + cube.Name() + "' has no renderer");
    }
    // The instance stays in the renderer's slot, which is what giving it back to the renderer
    // means; setting it again would count as another material and copy it on every showing.
    const platform::Handle<platform::Material> material = renderer->OwnMaterial();
    material->SetMainColor(color);
}

void GameScreenStep::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    platform::Field(visitor, "uiStep", uiStep, platform::FieldStore::Transient);
    platform::Field(visitor, "stepIndex", stepIndex);
}

} // namespace ui
