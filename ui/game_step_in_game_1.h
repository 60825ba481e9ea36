// GameStepInGame_1: a scene-side step shown beside a scroller step: each selection of that
// step's row moves the cube from where it stood when the flow started - up, down or right by two
// of its own axes - and hiding the step puts it back there.
// Relies on GameScreenStep, UIScreenStepScroller (its row) and HorizontalScroller.
#pragma once

#include "platform/core/engine_object.h"
#include "platform/math/vec3.h"
#include "platform/scene/scene_node.h"
#include "ui/game_screen_step.h"
#include "ui/horizontal_scroller.h"

namespace ui {

class GameStepInGame_1 : public GameScreenStep {
    TUFT_SCRIPT(GameStepInGame_1)
public:
    // Authored: the cube node of the scene.
    platform::Handle<platform::SceneNode> cube;
    // The cube's world position at start-up.
    platform::Vec3 m_v3InitPositionCube;

    // Remembers the cube's world position.
    void InitStep() override;
    // The node shown, then the row of the accompanying scroller step listened to.
    void ShowStep() override;
    // The cube back, the row left, then the node hidden.
    void HideStep() override;

    void OnDestroyed() override;

    void VisitFields(platform::FieldVisitor& visitor) override;

private:
    void OnItemSelected(int index);

    // The row listened to since the last showing.
    platform::Handle<HorizontalScroller> m_listenedRow;
};

} // namespace ui
