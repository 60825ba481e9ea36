/*
 * Extends the base showing with a recolouring of the cube, repeated on every showing and not
 * undone on hiding.
 */
#include "ui/game_step_intro.h"

#include "platform/serialization/field_visitor.h"

namespace ui {

void GameStepIntro::ShowStep() {
    GameScreenStep::ShowStep();
    SetCubeColor(*cube, kCubeColor);
}

void GameStepIntro::VisitFields(platform::FieldVisitor& visitor) {
    GameScreenStep::VisitFields(visitor);
    platform::Field(visitor, "cube", cube);
}

} // namespace ui
