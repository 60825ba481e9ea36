// Moving the cube with the accompanying row's selections.
#include "ui/game_step_in_game_2.h"

#include "platform/serialization/field_visitor.h"
#include "ui/cube_selection_move.h"

namespace ui {

void GameStepInGame_2::InitStep() {
    // Taken once, when the manager prepares its steps; the moves and the return on hiding both
    // start from it.
    m_v3InitPositionCube = cube->Position();
}

void GameStepInGame_2::ShowStep() {
    GameScreenStep::ShowStep();
    SetCubeColor(*cube, kCubeColor);
    // Throws when the UI step has no row; m_listenedRow is then not set by this showing.
    HorizontalScroller& row = RowOfScrollerStep(uiStep.Get());
    row.OnItemIsSelected.Add<&GameStepInGame_2::OnItemSelected>(this);
    m_listenedRow = &row;
}

void GameStepInGame_2::HideStep() {
    // Only the position is put back; the cube keeps its green.
    cube->SetPosition(m_v3InitPositionCube);
    if (HorizontalScroller* row = m_listenedRow.Get()) {
        row->OnItemIsSelected.Remove<&GameStepInGame_2::OnItemSelected>(this);
    }
    m_listenedRow = nullptr;
    GameScreenStep::HideStep();
}

void GameStepInGame_2::OnDestroyed() {
    // A row that outlives this step would otherwise still hold a listener to a destroyed object.
    if (HorizontalScroller* row = m_listenedRow.Get()) {
        row->OnItemIsSelected.Remove<&GameStepInGame_2::OnItemSelected>(this);
    }
}

void GameStepInGame_2::OnItemSelected(int index) {
    // Moves do not add up: selecting 0 and then 2 leaves the cube two to the right, not also two
    // up.
    MoveCubeForSelection(*cube, m_v3InitPositionCube, index);
}

void GameStepInGame_2::VisitFields(platform::FieldVisitor& visitor) {
    GameScreenStep::VisitFields(visitor);
    platform::Field(visitor, "cube", cube);
    platform::Field(visitor, "m_v3InitPositionCube", m_v3InitPositionCube);
}

} // namespace ui
