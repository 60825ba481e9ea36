/*
 * Finds the row that a scroller step carries, and turns a selection index into a cube position
 * measured from a fixed starting point.
 */
#include "ui/cube_selection_move.h"

#include "platform/core/errors.h"
#include "ui/ui_screen_step_scroller.h"

namespace ui {

HorizontalScroller& RowOfScrollerStep(UIScreenStep* uiStep) {
    // The cast yields null for a null step as well as for another kind of step, so one test covers
    // both.
    auto* scrollerStep = dynamic_cast<UIScreenStepScroller*>(uiStep);
    if (scrollerStep == nullptr) {
        throw platform::MissingReferenceError(
            "a moving scene-side step is shown with a UI step that is not a scroller step");
    }
    return *scrollerStep->scroller;
}

void MoveCubeForSelection(platform::SceneNode& cube, platform::Vec3 initial, int index) {
    switch (index) {
    case 0:
        // With initial (1, 0, 0) and up (0, 1, 0) the cube lands at (1, 2, 0), wherever it stood
        // before.
        cube.SetPosition(initial + 2.0f * cube.Up());
        break;
    case 1:
        cube.SetPosition(initial - 2.0f * cube.Up());
        break;
    case 2:
        cube.SetPosition(initial + 2.0f * cube.Right());
        break;
    default:
        break;
    }
}

} // namespace ui
