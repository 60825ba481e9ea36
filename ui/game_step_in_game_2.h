// GameStepInGame_2: as GameStepInGame_1 (the cube moves with each selection of the accompanying
// scroller step's row and comes back when the step is hidden), and the cube turns green when the
// step is shown.
// Relies on GameScreenStep, UIScreenStepScroller (its row) and HorizontalScroller.
#pragma once

#include "platform/core/engine_object.h"
#include "platform/math/rgba.h"
#include "platform/math/vec3.h"
#include "platform/scene/scene_node.h"
#include "ui/game_screen_step.h"
#include "ui/horizontal_scroller.h"

namespace ui {

class GameStepInGame_2 : public GameScreenStep {
    TUFT_SCRIPT(GameStepInGame_2)
public:
    static constexpr platform::Rgba kCubeColor{0.0f, 1.0f, 0.0f, 1.0f};

    // Authored: the cube node of the scene.
    platform::Handle<platform::SceneNode> cube;
    // The cube's world position at start-up.
    platform::Vec3 m_v3InitPositionCube;

    void InitStep() override;
    // The node shown, the cube green, then the row listened to.
    void ShowStep() override;
    void HideStep() override;

    void OnDestroyed() override;

    void VisitFields(platform::FieldVisitor& visitor) override;

private:
    void OnItemSelected(int index);

    platform::Handle<HorizontalScroller> m_listenedRow;
};

} // namespace ui
