// What the moving scene-side steps (GameStepInGame_1, GameStepInGame_2) share: which row their
// UI step listens to, and where a selection sends the cube.
// Relies on UIScreenStepScroller and the scene graph.
#pragma once

#include "platform/math/vec3.h"
#include "platform/scene/scene_node.h"
#include "ui/horizontal_scroller.h"
#include "ui/ui_screen_step.h"

namespace ui {

// The row of a scroller step; the engine's missing-reference error when the step is none or
// another kind.
HorizontalScroller& RowOfScrollerStep(UIScreenStep* uiStep);

// Selection 0 puts the cube at initial + 2 × up, 1 at initial − 2 × up, 2 at initial + 2 × right
// (the cube's current world axes); any other selection leaves it where it is.
void MoveCubeForSelection(platform::SceneNode& cube, platform::Vec3 initial, int index);

} // namespace ui
