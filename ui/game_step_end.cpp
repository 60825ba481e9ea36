/*
 * Adds a recolouring of the cube to the base showing; hiding stays the base's, so the colour
 * remains afterwards.
 */
#include "ui/game_step_end.h"

#include "platform/serialization/field_visitor.h"

namespace ui {

void GameStepEnd::ShowStep() {
    GameScreenStep::ShowStep();
    SetCubeColor(*cube, kCubeColor);
}

void GameStepEnd::VisitFields(platform::FieldVisitor& visitor) {
    GameScreenStep::VisitFields(visitor);
    platform::Field(visitor, "cube", cube);
}

} // namespace ui
