// GameScreenStep: a scene-side step of the menu flow, shown beside a UI step (its node active
// while it is the current step of GameStepManager). The kinds (GameStepIntro, GameStepInGame_1,
// GameStepInGame_2, GameStepUnlock, GameStepEnd) colour or move a cube of the scene.
// Relies on UIScreenStep and the engine's scene nodes.
#pragma once

#include "platform/core/engine_object.h"
#include "platform/math/rgba.h"
#include "platform/scene/node_script.h"
#include "platform/scene/scene_node.h"
#include "ui/ui_screen_step.h"

namespace ui {

class GameScreenStep : public platform::NodeScript {
    TUFT_SCRIPT(GameScreenStep)
public:
    // The UI step this step is shown with; set on every showing.
    platform::Handle<UIScreenStep> uiStep;
    // Position in GameStepManager.steps, set at start-up.
    int stepIndex = 0;

    // Called once by the manager at start-up; the base has nothing to prepare.
    virtual void InitStep();
    // Activates the step's node.
    virtual void ShowStep();
    // Deactivates it.
    virtual void HideStep();

    void VisitFields(platform::FieldVisitor& visitor) override;

protected:
    // The cube renderer's own material instance takes the colour as its main colour and stays the
    // renderer's, so only this cube changes. A cube without a renderer is the engine's
    // missing-reference error.
    static void SetCubeColor(platform::SceneNode& cube, platform::Rgba color);
};

} // namespace ui
