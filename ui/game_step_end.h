// GameStepEnd: the end screen's scene-side step: the cube turns yellow when the step is shown.
// Relies on GameScreenStep and the cube's renderer.
#pragma once

#include "platform/core/engine_object.h"
#include "platform/math/rgba.h"
#include "platform/scene/scene_node.h"
#include "ui/game_screen_step.h"

namespace ui {

class GameStepEnd : public GameScreenStep {
    TUFT_SCRIPT(GameStepEnd)
public:
    static constexpr platform::Rgba kCubeColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};

    // Authored: the cube node of the scene.
    platform::Handle<platform::SceneNode> cube;

    // The node shown, then the cube yellow.
    void ShowStep() override;

    void VisitFields(platform::FieldVisitor& visitor) override;
};

} // namespace ui
