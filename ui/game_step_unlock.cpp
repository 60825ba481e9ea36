/*
 * Puts a recolouring of the cube after the base showing; no hiding of its own, so the colour
 * outlasts the step.
 */
#include "ui/game_step_unlock.h"

#include "platform/serialization/field_visitor.h"

namespace ui {

void GameStepUnlock::ShowStep() {
    GameScreenStep::ShowStep();
    SetCubeColor(*cube, kCubeColor);
}

void GameStepUnlock::VisitFields(platform::FieldVisitor& visitor) {
    GameScreenStep::VisitFields(visitor);
    platform::Field(visitor, "cube", cube);
}

} // namespace ui
